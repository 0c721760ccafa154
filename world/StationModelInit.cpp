// StationModelInit: waits for the station ids, then shows the station's own model.
#include "world/StationModelInit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "world/StationEntity.h"
#include "world/StationManager.h"

// Start hands over to a coroutine, which sleeps until the registry holds at least one station and
// then switches the models a single time. An id that changes later is not followed.
void StationModelInit::Start() {
    StartCoroutine(ShowOwnModel());
}

engine::Sequence StationModelInit::ShowOwnModel() {
    co_await engine::WaitUntil{[] { return StationManager::Instance()->StationCount() > 0; }};
    Apply();
}

void StationModelInit::Apply() {
    auto* station = GetComponentInParent<StationEntity>(true);
    if (!station) return;
    int id = station->StationId();
    // The child's position is its id: with id 2, child 2 goes on and the others off. An id outside
    // the child range hides them all.
    for (int i = 0; i < transform()->childCount(); ++i)
        transform()->GetChild(i)->gameObject()->SetActive(i == id);
}

ENGINE_REGISTER_COMPONENT(StationModelInit)

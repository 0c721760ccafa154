// PatrolStart: waits for the world manager's start-up, then calls the mode's set-up in order.
#include "police/PatrolStart.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "police/Agent_Police.h"
#include "police/CriminalSystem.h"
#include "police/StationSystem.h"
#include "world/TaskSystem.h"
#include "world/WorldManager.h"

void PatrolStart::Start() {
    StartCoroutine(AfterWorldStart());
}

engine::Sequence PatrolStart::AfterWorldStart() {
    // The world manager starts in the same frame in no fixed order: wait for its flag.
    WorldManager* world = engine::FindObjectOfType<WorldManager>(true);
    if (world && !world->IsGameStart)
        co_await engine::WaitUntil{[world] { return world->IsGameStart; }};
    StartPatrol();
}

void PatrolStart::StartPatrol() {
    if (started_) return;
    started_ = true;
    CriminalSystem::Instance()->Init();
    CriminalSystem::Instance()->SpawnFirstCriminal();
    StationSystem::Instance()->Init();
    for (Agent_Police* car : engine::FindObjectsOfType<Agent_Police>())
        StationSystem::Instance()->AddPolice(car);
    if (TaskSystem::IsInitialized())
        TaskSystem::Instance()->Init();
    else
        engine::Log::Error("PatrolStart: the scene has no TaskSystem; the task slots stay empty");
}

ENGINE_REGISTER_COMPONENT(PatrolStart)

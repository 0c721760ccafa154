// StationSystem: registration, assignment and the sleep limit of the police cars.
#include "police/StationSystem.h"

#include <algorithm>
#include <limits>

#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Text.h"
#include "police/Agent_Criminal.h"
#include "police/Agent_Police.h"
#include "police/CriminalSystem.h"

// Holds the registered police cars and pairs them with criminals from both sides. AddPolice
// registers a car and AssignCriminalToPolice looks up a criminal for it, while
// StartArrestingCriminal starts from a new criminal and looks for a car. The searches and the
// sleep count dereference the list entries, so Prune has to run before them.
void StationSystem::Reflect(engine::Fields<StationSystem>& f) {
    f("MaxSleepCount", &StationSystem::MaxSleepCount);
    f("PresidentConsumeBuff", &StationSystem::PresidentConsumeBuff);
    f("PresidentCapacityBuff", &StationSystem::PresidentCapacityBuff);
    f("PresidentConvertBuff", &StationSystem::PresidentConvertBuff);
    f("DepartmentPeopleBuff", &StationSystem::DepartmentPeopleBuff);
    f("MoneyPopupFx", &StationSystem::MoneyPopupFx);
}

void StationSystem::Init() {
    PresidentConsumeBuff = 1;
    PresidentCapacityBuff = 1;
    PresidentConvertBuff = 1;
}

void StationSystem::AddPolice(Agent_Police* police) {
    if (!police) return;
    // A car that is already registered returns here, before the assignment, so its present target
    // is left alone.
    if (std::find_if(policeList.begin(), policeList.end(),
                     [&](const auto& r) { return r.get() == police; }) != policeList.end())
        return;
    // The two lists describe the same cars, as objects and as components, and must be filled
    // together: ThiefController reads the objects, the searches here read the components.
    polices.emplace_back(police->gameObject());
    policeList.emplace_back(police);
    AssignCriminalToPolice(police);
}

void StationSystem::AssignCriminalToPolice(Agent_Police* police) {
    if (!police) return;
    Agent_Criminal* criminal = CriminalSystem::Instance()->GetClosestCriminal(police);
    if (!criminal) {
        police->Target(nullptr);
        return;
    }
    police->Target(criminal->gameObject());
    // From now on GetClosestCriminal passes this criminal over for other cars while a free one
    // exists.
    criminal->police = police->gameObject();
    // A car that waits without a chase drives off; one that is arresting or asleep does not.
    if (police->state == VehicleState::Idle && !police->IsArresting())
        police->AssignCriminal(criminal);
}

void StationSystem::StartArrestingCriminal(Agent_Criminal* criminal) {
    if (!criminal) return;
    Prune();
    Agent_Police* best = nullptr;
    float bestD = std::numeric_limits<float>::infinity();
    const engine::Vector3 at = criminal->transform()->position();
    for (const auto& car : policeList) {
        // An arresting car is tested for by itself, so it is passed over even if it has no target
        // at that moment.
        if (car->Target() || car->state == VehicleState::Sleeping || car->IsArresting()) continue;
        float d = (car->transform()->position() - at).sqrMagnitude();
        if (d < bestD) {
            bestD = d;
            best = car.get();
        }
    }
    // With cars at distances 3 and 4, the nearer one already chasing, the car at 4 is sent. With
    // none free nothing happens and the criminal keeps waiting in CriminalSystem's list.
    if (best) best->AssignCriminal(criminal);
}

bool StationSystem::IsAbleSleep() {
    Prune();
    int sleeping =
        static_cast<int>(std::count_if(policeList.begin(), policeList.end(),
                                       [](auto& c) { return c->state == VehicleState::Sleeping; }));
    // With a limit of 5, four sleeping cars give true and five give false. A limit of 0 lets no
    // car sleep.
    return sleeping < MaxSleepCount;
}

void StationSystem::ShowMoneyPopup(engine::Vector3 position, const std::string& text) const {
    const engine::GameObject* tmpl = engine::Templates::Get(MoneyPopupFx);
    if (!tmpl) return;
    engine::GameObject* popup = engine::Instantiate(tmpl, position, engine::Quaternion::identity());
    // A template without a text label still appears, just without the amount.
    if (engine::Text* label = popup->GetComponentInChildren<engine::Text>(true))
        label->SetText(text);
}

void StationSystem::Prune() {
    std::erase_if(policeList, [](const engine::Ref<Agent_Police>& c) { return !c; });
    std::erase_if(polices, [](const engine::Ref<engine::GameObject>& c) { return !c; });
}

ENGINE_REGISTER_COMPONENT(StationSystem)

// CriminalSystem: the spawn sequence, the arrest count and the choice of criminal for a car.
#include "police/CriminalSystem.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneLoader.h"
#include "framework/event/EventSystem.h"
#include "police/Agent_Criminal.h"
#include "police/Agent_Police.h"
#include "police/StationSystem.h"
#include "police/WaypointsManager.h"
#include "state/GameData.h"
#include "world/WorldManager.h"

// Keeps the criminals at large in one list and refills it from a coroutine that Init starts. Each
// round of the coroutine drops dead entries and, below the maximum, lets SpawnOne create a
// criminal and offer it to StationSystem for a car. SpawnFirstCriminal creates one through the
// same Create but leaves it without a car. BeenArrested takes a criminal off the list, which opens
// a place for a later round. Police cars get their next target from GetClosestCriminal, which
// reads the same list.
void CriminalSystem::Reflect(engine::Fields<CriminalSystem>& f) {
    f("waypointRoot", &CriminalSystem::waypointRoot);
    f("criminalPrefab", &CriminalSystem::criminalPrefab);
    f("spawnInterval", &CriminalSystem::spawnInterval);
    f("maxCount", &CriminalSystem::maxCount);
}

void CriminalSystem::Init() {
    if (initialized_) return;
    // Set before the coroutine starts: a second loop beside the first would spawn at twice the
    // rate.
    initialized_ = true;
    // Read from the scene's world manager when there is one, else from the base numbers.
    ::BaseData base = ::BaseData::Asset();
    if (WorldManager* world = engine::FindObjectOfType<WorldManager>(true)) base = world->BaseData;
    // Replaces whatever the scene or the setters gave before this call. Values set afterwards do
    // count, as the loop reads both fields again each round.
    maxCount = base.criminal_base_count;
    spawnInterval = base.criminal_spawn_interval;
    StartCoroutine(SpawnCriminal());
}

engine::Sequence CriminalSystem::SpawnCriminal() {
    while (!GameData::IsGuideCompleted()) co_await engine::NextFrame{};
    // At most one criminal per round. From an empty list with a maximum of 2 and an interval of
    // 0.5, one comes at once and one about half a second later; then the rounds add none until a
    // place opens.
    for (;;) {
        Prune();
        if (currentCount < maxCount) SpawnOne();
        co_await engine::WaitForSeconds{spawnInterval};
    }
}

Agent_Criminal* CriminalSystem::SpawnOne() {
    engine::Transform* group = nullptr;
    if (waypointRoot && waypointRoot->transform()->childCount() > 0)
        group = waypointRoot->transform()->GetChild(0);
    if (!group || group->childCount() == 0 || criminalPrefab.empty()) {
        // The loop comes back here after every interval, so the message is logged once instead of
        // each time.
        if (!spawnProblemLogged_)
            engine::Log::Error(
                "CriminalSystem: no criminal can spawn: the scene gives no spawn point under the "
                "waypoint root's first child, or no criminal template");
        spawnProblemLogged_ = true;
        return nullptr;
    }
    // Relies on Range leaving out its upper bound for integers: childCount itself would be no
    // valid index.
    engine::Transform* point = group->GetChild(engine::Random::Range(0, group->childCount()));
    const std::string& name = criminalPrefab[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(criminalPrefab.size())))];
    Agent_Criminal* criminal = Create(name, point->position());
    // When no car is free the criminal simply stays in the list, where a car can still find it
    // through GetClosestCriminal.
    if (criminal) StationSystem::Instance()->StartArrestingCriminal(criminal);
    return criminal;
}

Agent_Criminal* CriminalSystem::SpawnFirstCriminal() {
    engine::GameObject* guide = WaypointsManager::Instance()->Waypoints_Guide.get();
    if (!guide || guide->transform()->childCount() == 0 || criminalPrefab.empty()) {
        engine::Log::Error(
            "CriminalSystem: the first criminal needs the waypoints manager's Waypoints_Guide "
            "with a first child and at least one criminal template");
        return nullptr;
    }
    return Create(criminalPrefab[0], guide->transform()->GetChild(0)->position());
}

Agent_Criminal* CriminalSystem::Create(const std::string& templateName, engine::Vector3 position) {
    const engine::GameObject* tmpl = engine::Templates::Get(templateName);
    if (!tmpl) return nullptr;
    engine::GameObject* go = engine::Instantiate(tmpl, position, engine::Quaternion::identity());
    Agent_Criminal* criminal = go->GetComponent<Agent_Criminal>();
    if (!criminal) {
        engine::Log::Error(
            fmt::format("CriminalSystem: the template '{}' has no Agent_Criminal", templateName));
        // The object is already in the scene at this point; left there it would be in no list and
        // count towards no maximum.
        engine::GameObject::DestroyObject(go);
        return nullptr;
    }
    criminals.emplace_back(criminal);
    // Both ways of spawning pass here, so the guide's first criminal takes up one of the maxCount
    // places too.
    currentCount += 1;
    return criminal;
}

bool CriminalSystem::BeenArrested(Agent_Criminal* criminal) {
    auto it = std::find_if(criminals.begin(), criminals.end(),
                           [&](const auto& r) { return r.get() == criminal; });
    // The null test is needed besides the search: an entry whose criminal is gone also yields null
    // and would match.
    if (!criminal || it == criminals.end()) return false;
    criminals.erase(it);
    Prune();
    // The list and the count are already up to date when the event goes out, and a listener that
    // reports the same criminal again gets false.
    GameData::SetArrestedCriminalCount(GameData::ArrestedCriminalCount() + 1);
    Kelvo::Event::EventSystem::Dispatch("OnCriminalArrested");
    return true;
}

bool CriminalSystem::IsAtLarge(const Agent_Criminal* criminal) const {
    if (!criminal) return false;
    return std::find_if(criminals.begin(), criminals.end(),
                        [&](const auto& r) { return r.get() == criminal; }) != criminals.end();
}

void CriminalSystem::Prune() {
    std::erase_if(criminals, [](const engine::Ref<Agent_Criminal>& c) { return !c; });
    currentCount = static_cast<int>(criminals.size());
}

// Prunes first because the search below dereferences every entry. A free criminal wins over a
// nearer one that has a car: with one at distance 5 already chased and one at 20 free, the one at
// 20 is returned. The chased one comes back only when no free one is left, so two cars can be sent
// after the same criminal.
Agent_Criminal* CriminalSystem::GetClosestCriminal(const Agent_Police* police) {
    Prune();
    if (!police) return nullptr;
    const engine::Vector3 from = police->transform()->position();
    auto closest = [&](bool freeOnly) -> Agent_Criminal* {
        Agent_Criminal* best = nullptr;
        float bestD = std::numeric_limits<float>::infinity();
        for (const auto& c : criminals) {
            if (freeOnly && c->police) continue;
            float d = (c->transform()->position() - from).sqrMagnitude();
            // Squared distances give the same order without a root; on a tie the criminal spawned
            // earlier stays.
            if (d < bestD) {
                bestD = d;
                best = c.get();
            }
        }
        return best;
    };
    if (Agent_Criminal* free = closest(true)) return free;
    return closest(false);
}

ENGINE_REGISTER_COMPONENT(CriminalSystem)

// CriminalSystem: the criminals at large. Spawns new ones at the spawn points up to a maximum
// (from the moment the first-run guide is completed), counts and announces arrests, and tells a
// police car which criminal to chase. Nothing happens unless the scene calls Init or
// SpawnFirstCriminal: the office game's start-up calls neither.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "framework/common/SingletonMono.h"

class Agent_Criminal;
class Agent_Police;

class CriminalSystem : public Kelvo::Common::SingletonMono<CriminalSystem> {
public:
    static void Reflect(engine::Fields<CriminalSystem>& f);

    engine::Ref<engine::GameObject> waypointRoot;  // its first child groups the spawn points
    std::vector<std::string> criminalPrefab;       // templates, one drawn per spawn
    float spawnInterval = 0.5f;
    int maxCount = 2;
    int currentCount = 0;
    std::vector<engine::Ref<Agent_Criminal>> criminals;  // at large, in spawn order

    int MaxCount() const { return maxCount; }
    void MaxCount(int value) { maxCount = value; }
    float SpawnInterval() const { return spawnInterval; }
    void SpawnInterval(float value) { spawnInterval = value; }
    engine::GameObject* WaypointRoot() const { return waypointRoot.get(); }

    // Takes the maximum and the interval from the base numbers and starts spawning; a second
    // call changes nothing.
    void Init();
    // The first template at the guide route's first point; null (and a message) when the scene
    // lacks either. It assigns no car.
    Agent_Criminal* SpawnFirstCriminal();
    // The criminal leaves the list and the arrest is counted and announced. A criminal that is
    // not in the list (already arrested, or never spawned) counts nothing: false.
    bool BeenArrested(Agent_Criminal* criminal);
    // The nearest criminal at large without a car, else the nearest at large; null when none is.
    Agent_Criminal* GetClosestCriminal(const Agent_Police* police);
    // Whether the criminal is still at large: alive and in the list.
    bool IsAtLarge(const Agent_Criminal* criminal) const;
    bool Initialized() const { return initialized_; }

    // Creates one criminal at a drawn spawn point and hands it to the nearest free car; null
    // when the scene gives no spawn point or template.
    Agent_Criminal* SpawnOne();

private:
    engine::Sequence SpawnCriminal();
    // Drops the entries whose criminal is gone; the count follows the list.
    void Prune();
    Agent_Criminal* Create(const std::string& templateName, engine::Vector3 position);
    bool initialized_ = false;
    bool spawnProblemLogged_ = false;
};

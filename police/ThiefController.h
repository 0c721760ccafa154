// ThiefController: moves a criminal from waypoint to waypoint over the navigation mesh. After
// the first-run guide it scores the nearest waypoints (near, ahead of its heading, away from
// police cars, with a random term) and picks among the near-best; during the guide it walks the
// guide route in order. It speeds up and shows its escape effect while a registered car is
// near, and stops steering once its navigation agent is switched off (as a caught criminal's
// is).
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class Fields;
class GameObject;
class NavMeshAgent;
}  // namespace engine

class ThiefController : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<ThiefController>& f);

    float escapeSpeed = 4;
    engine::Ref<engine::GameObject> escapeFx;
    float wanderSpeed = 2;
    float reachThreshold = 0.2f;
    float speedSmoothTime = 1;
    float currentSpeed = 0;
    float weightDistance = 1;
    float weightDanger = 1;
    float weightAlignment = 15;
    float randomFactor = 3;
    float maxPoliceInfluenceDistance = 30;
    float alertDistance = 30;
    float maxTurnAngle = 60;
    int maxCandidateCount = 10;
    float selectionTolerance = 5;
    float angleThreshold = 30;
    float extraAnglePenalty = 2;
    float maxTargetDistance = 10;
    float extraDistancePenalty = 50;
    float directionSmoothing = 5;
    std::vector<engine::Ref<engine::GameObject>> waypoints;
    std::vector<engine::Ref<engine::GameObject>> policeArray;
    engine::Ref<engine::GameObject> currentTarget;
    engine::Vector3 lastMovementDir;
    engine::Vector3 previousPosition;
    engine::Ref<engine::NavMeshAgent> agent;
    int currenWaypoint = 0;

    engine::GameObject* ChooseBestWaypoint();
    engine::GameObject* ChooseNextWaypoint();
    float ScoreWaypoint(const engine::GameObject* wp) const;

protected:
    void Start() override;
    void Update() override;

private:
    bool Escaping() const;
    std::vector<engine::Vector3> CarPositions() const;
    // The score of a waypoint at `to` for a thief at `at` with cars at `cars`.
    float Score(engine::Vector3 to, engine::Vector3 at,
                const std::vector<engine::Vector3>& cars) const;
};

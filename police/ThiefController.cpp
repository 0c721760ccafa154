// ThiefController: heading, escape, speed and the choice of the next waypoint.
#include "police/ThiefController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/MeshRenderer.h"
#include "framework/common/TagLayer.h"
#include "police/StationSystem.h"
#include "police/WaypointsManager.h"
#include "state/GameData.h"

namespace {
// Steers its object from waypoint to waypoint and speeds it up while a police car is near. Start
// gathers the waypoints and picks the first target; Update then refreshes the heading, the list of
// cars and the speed, sends the agent on and picks a new target on arrival. During the guide the
// waypoints are taken in list order, afterwards they are scored by distance, danger and direction.
// The scoring reads the heading and the cars, so Update refreshes both before it chooses.
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
// A vector of almost no length becomes zero instead of being divided by a tiny number. Score
// counts on this for a waypoint right at the object's position.
engine::Vector3 Normalised(engine::Vector3 v) {
    float m = v.magnitude();
    return m > 1e-5f ? v / m : engine::Vector3();
}
}  // namespace

void ThiefController::Reflect(engine::Fields<ThiefController>& f) {
    f("escapeSpeed", &ThiefController::escapeSpeed);
    f("escapeFx", &ThiefController::escapeFx);
    f("wanderSpeed", &ThiefController::wanderSpeed);
    f("reachThreshold", &ThiefController::reachThreshold);
    f("speedSmoothTime", &ThiefController::speedSmoothTime);
    f("weightDistance", &ThiefController::weightDistance);
    f("weightDanger", &ThiefController::weightDanger);
    f("weightAlignment", &ThiefController::weightAlignment);
    f("randomFactor", &ThiefController::randomFactor);
    f("maxPoliceInfluenceDistance", &ThiefController::maxPoliceInfluenceDistance);
    f("alertDistance", &ThiefController::alertDistance);
    f("maxTurnAngle", &ThiefController::maxTurnAngle);
    f("maxCandidateCount", &ThiefController::maxCandidateCount);
    f("selectionTolerance", &ThiefController::selectionTolerance);
    f("angleThreshold", &ThiefController::angleThreshold);
    f("extraAnglePenalty", &ThiefController::extraAnglePenalty);
    f("maxTargetDistance", &ThiefController::maxTargetDistance);
    f("extraDistancePenalty", &ThiefController::extraDistancePenalty);
    f("directionSmoothing", &ThiefController::directionSmoothing);
}

void ThiefController::Start() {
    agent = gameObject()->GetComponent<engine::NavMeshAgent>();
    previousPosition = transform()->position();
    // Gives the first choice a direction to judge by, since Score rejects waypoints behind the
    // heading and nothing has moved yet.
    lastMovementDir = transform()->forward();
    currentSpeed = wanderSpeed;
    waypoints.clear();
    // The list is gathered once. A thief that starts during the guide keeps the guide's markers,
    // even after the choice in Update switches to scoring.
    if (GameData::IsGuideCompleted()) {
        for (engine::GameObject* wp :
             engine::GameObject::FindGameObjectsWithTag(Kelvo::Common::TagLayer::tag_Waypoint))
            waypoints.emplace_back(wp);
        if (waypoints.empty()) return;
        currentTarget = ChooseBestWaypoint();
    } else {
        engine::GameObject* guide = WaypointsManager::Instance()->Waypoints_Guide.get();
        if (guide)
            for (engine::MeshRenderer* r :
                 guide->GetComponentsInChildren<engine::MeshRenderer>(true))
                waypoints.emplace_back(r->gameObject());
        if (waypoints.empty()) return;
        currentTarget = ChooseNextWaypoint();
    }
}

// One car within the alert distance is enough, the distance itself included. Cars that are gone
// are skipped.
bool ThiefController::Escaping() const {
    const engine::Vector3 at = transform()->position();
    for (const auto& car : policeArray)
        if (car && engine::Vector3::Distance(car->transform()->position(), at) <= alertDistance)
            return true;
    return false;
}

void ThiefController::Update() {
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 at = transform()->position();
    engine::Vector3 moved = at - previousPosition;
    // Steps of 0.01 units or less leave the heading as it is, so a thief that stands still keeps
    // its last direction.
    if (moved.sqrMagnitude() > 0.0001f) {
        engine::Vector3 d = Normalised(moved);
        // Turns the heading part of the way towards the new direction: with a smoothing of 5 and a
        // frame of 0.02 s, a tenth of it. The clamp stops a long frame from overshooting.
        lastMovementDir =
            Normalised(lastMovementDir + (d - lastMovementDir) * Clamp01(dt * directionSmoothing));
    }
    previousPosition = at;
    // Read again each frame so that cars registered later count, and before Escaping and the
    // choice of waypoint, which both use it.
    policeArray = StationSystem::Instance()->polices;
    const bool escaping = Escaping();
    if (escapeFx)
        for (int i = 0; i < std::min(2, escapeFx->transform()->childCount()); ++i)
            escapeFx->transform()->GetChild(i)->gameObject()->SetActive(escaping);
    const float goal = escaping ? escapeSpeed : wanderSpeed;
    // A smoothing time of 0 or less follows the goal at once.
    const float follow = speedSmoothTime > 0 ? Clamp01(dt / speedSmoothTime) : 1.0f;
    // Closes a share of the gap each frame: from 2 towards 6 with a frame of 0.02 s and a
    // smoothing time of 0.2, the speed becomes 2.4, then 2.76.
    currentSpeed += (goal - currentSpeed) * follow;
    if (agent) agent->speed = currentSpeed;
    if (!currentTarget || !agent || !agent->isActiveAndEnabled() || !agent->isOnNavMesh()) return;
    agent->SetDestination(currentTarget->transform()->position());
    // The distance includes height, so a marker placed above the ground must still lie within the
    // threshold or it is not reached.
    if (engine::Vector3::Distance(at, currentTarget->transform()->position()) < reachThreshold)
        currentTarget = GameData::IsGuideCompleted() ? ChooseBestWaypoint() : ChooseNextWaypoint();
}

engine::GameObject* ThiefController::ChooseNextWaypoint() {
    if (waypoints.empty()) return nullptr;
    currenWaypoint += 1;
    if (currenWaypoint >= static_cast<int>(waypoints.size())) currenWaypoint = 0;
    return waypoints[static_cast<size_t>(currenWaypoint)].get();
}

// Contains the random part of Score, so two calls for the same waypoint can differ.
float ThiefController::ScoreWaypoint(const engine::GameObject* wp) const {
    return Score(wp->transform()->position(), transform()->position(), CarPositions());
}

std::vector<engine::Vector3> ThiefController::CarPositions() const {
    std::vector<engine::Vector3> cars;
    cars.reserve(policeArray.size());
    for (const auto& car : policeArray)
        if (car) cars.push_back(car->transform()->position());
    return cars;
}

// Higher is better. A waypoint 10 units straight ahead, with weights of 1 for distance and 5 for
// alignment and no car near, scores -10 + 5 = -5 before the random part.
float ThiefController::Score(engine::Vector3 to, engine::Vector3 at,
                             const std::vector<engine::Vector3>& cars) const {
    engine::Vector3 dir = Normalised(to - at);
    float lengths = dir.magnitude() * lastMovementDir.magnitude();
    float dot = engine::Vector3::Dot(dir, lastMovementDir);
    float angle = 0;
    // Without a direction or a heading the angle stays 0 and the waypoint passes the turn test.
    // The clamp keeps rounding from pushing the value outside what acos accepts.
    if (lengths >= 1e-15f)
        angle = std::acos(std::clamp(dot / lengths, -1.0f, 1.0f)) * 180.0f / 3.14159265358979f;
    // A negative dot already means more than 90 degrees, so a larger maxTurnAngle allows nothing
    // extra.
    if (dot < 0 || angle > maxTurnAngle) return -std::numeric_limits<float>::infinity();
    float score = -weightDistance * engine::Vector3::Distance(at, to);
    float danger = 0;
    // Which cars count depends on their distance to the thief, but how much they count depends on
    // their distance to the waypoint: 2 units away adds 0.5. The floor of 0.1 limits one car to
    // 10.
    for (const engine::Vector3& c : cars)
        if (engine::Vector3::Distance(c, at) <= alertDistance)
            danger += 1.0f / std::max(engine::Vector3::Distance(to, c), 0.1f);
    score = score - weightDanger * danger + weightAlignment * dot;
    // With a threshold of 45 and a penalty of 0.1, an angle of 60 costs 1.5.
    if (angle > angleThreshold) score -= (angle - angleThreshold) * extraAnglePenalty;
    return score + engine::Random::Range(-randomFactor, randomFactor);
}

engine::GameObject* ThiefController::ChooseBestWaypoint() {
    struct Candidate {
        engine::GameObject* wp;
        engine::Vector3 position;
        float sqrDistance;
    };
    const engine::Vector3 at = transform()->position();
    std::vector<Candidate> candidates;
    candidates.reserve(waypoints.size());
    for (const auto& wp : waypoints)
        if (wp && wp != currentTarget) {
            engine::Vector3 p = wp->transform()->position();
            candidates.push_back({wp.get(), p, (p - at).sqrMagnitude()});
        }
    // A single waypoint that is already the target stays the target.
    if (candidates.empty()) return currentTarget.get();
    // At least one candidate is kept, even when the setting is 0 or negative.
    const size_t keep = static_cast<size_t>(std::max(maxCandidateCount, 1));
    auto nearer = [](const Candidate& a, const Candidate& b) {
        return a.sqrDistance < b.sqrDistance;
    };
    // Only the nearest candidates go on to scoring, so a far waypoint is not considered however
    // well it lies.
    if (candidates.size() > keep) {
        std::partial_sort(candidates.begin(), candidates.begin() + static_cast<long>(keep),
                          candidates.end(), nearer);
        candidates.resize(keep);
    } else {
        std::sort(candidates.begin(), candidates.end(), nearer);
    }
    const std::vector<engine::Vector3> cars = CarPositions();
    float best = -std::numeric_limits<float>::infinity();
    for (const Candidate& c : candidates) best = std::max(best, Score(c.position, at, cars));
    // Any waypoint close enough to the best may be drawn, which varies the route: with a best of
    // -5 and a tolerance of 2, scores from -7 up qualify. If every candidate is rejected, the best
    // is minus infinity and all of them qualify, so the thief can still turn back from a dead end.
    std::vector<engine::GameObject*> good;
    for (const Candidate& c : candidates)
        if (Score(c.position, at, cars) >= best - selectionTolerance) good.push_back(c.wp);
    // Score draws a new random part in the second pass, so all scores can fall below the limit.
    // Taking every candidate then keeps the draw below from an empty list.
    if (good.empty())
        for (const Candidate& c : candidates) good.push_back(c.wp);
    return good[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(good.size())))];
}

ENGINE_REGISTER_COMPONENT(ThiefController)

// NavMeshAgent: a walker on the navigation mesh, stepped by the crowd once per frame on scaled
// time. A destination is planned on the next navigation step (pathPending until then); the
// agent walks the route with crowd steering, brakes on the last straight stretch and ends
// standing exactly on the destination (as projected onto the mesh), or stoppingDistance short
// of it when that is set. An agent that avoids no one (avoidAgents false) walks the shortest
// path through the route itself, speeding up and braking the same way, and is only an obstacle
// to the crowd's steering. A new destination keeps the agent's current velocity, so one set
// again every frame (a chase) walks and brakes as one set once.
//
// remainingDistance: +infinity while a path is pending, the distance along the route while one
// is walked, and 0 once arrived or with no path.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/nav/NavPathFollower.h"

namespace engine {

template <class T>
class Fields;

enum class ObstacleAvoidanceType {
    NoObstacleAvoidance = 0,
    LowQualityObstacleAvoidance = 1,
    MedQualityObstacleAvoidance = 2,
    GoodQualityObstacleAvoidance = 3,
    HighQualityObstacleAvoidance = 4,
};

class NavMeshAgent : public Component {
public:
    static void Reflect(Fields<NavMeshAgent>& f);
    ~NavMeshAgent() override;

    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;  // degrees per second
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    bool updateRotation = true;
    bool isStopped = false;  // holds the agent where it is; the path is kept
    int areaMask = -1;       // NavMesh::AllAreas
    ObstacleAvoidanceType obstacleAvoidanceType =
        ObstacleAvoidanceType::LowQualityObstacleAvoidance;
    // False: the agent neither steers round other agents nor is pushed apart from them, so
    // several agents bound for one point all reach it (others still steer round this one). Such
    // an agent walks its path without the crowd's steering, which is much cheaper.
    bool avoidAgents = true;

    // False (and an error in the log) when the agent is not on the mesh.
    bool SetDestination(Vector3 target);
    Vector3 destination() const { return destination_; }
    bool pathPending() const { return requestPending_ || repathPending_; }
    float remainingDistance() const;
    bool hasPath() const { return hasPath_; }
    NavMeshPathStatus pathStatus() const { return status_; }
    Vector3 velocity() const { return velocity_; }
    bool isOnNavMesh() const;
    // Moves the agent to the mesh point nearest to position and clears its path.
    bool Warp(Vector3 position);
    // A route from the agent to target at once, on the agent's areas.
    bool CalculatePath(Vector3 target, NavMeshPath& path) const;
    void ResetPath();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavCrowd;
    friend class NavCrowdSteps;

    int crowdIndex_ = -1;
    Vector3 destination_;
    bool requestPending_ = false;
    bool repathPending_ = false;  // the mesh changed under a walked route
    bool hasPath_ = false;
    bool truncated_ = false;  // route longer than the crowd corridor; continued when near its end
    bool approaching_ = false;
    bool pinned_ = true;  // held at pinPoint_ (no path, stopped or arrived)
    bool wasStopped_ = false;
    bool following_ = false;  // the route is walked by follower_, not by the crowd's steering
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
    float approachSpeed_ = 0;
    Vector3 meshTarget_;   // end of the route on the mesh
    Vector3 finalPoint_;   // where the transform stands on arrival
    Vector3 pinPoint_;     // mesh point held while pinned
    Vector3 standPoint_;   // transform position while pinned
    Vector3 lastWritten_;  // transform position the crowd last wrote
    bool untouched_ = false;  // the transform stood exactly there when this step began
    Vector3 velocity_;
    NavPathFollower follower_;  // the route of an agent that avoids no one

    // The last route searched for this agent (by CalculatePath or a plan) and what it was
    // searched from. A plan from the same point and polygon to the same target, with the same
    // areas on an unchanged mesh, takes it as it is: a walk checked first is searched once.
    struct SearchedRoute {
        bool valid = false;
        Vector3 from;
        unsigned int fromPolygon = 0;
        Vector3 target;
        int areaMask = 0;
        unsigned long long meshVersion = 0;
        NavPolyPath route;

        bool Matches(const float* start, unsigned int startPolygon, Vector3 to, int mask) const;
        void Keep(const float* start, unsigned int startPolygon, Vector3 to, int mask);
    };
    mutable SearchedRoute searched_;
};

}  // namespace engine

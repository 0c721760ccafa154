// NavMeshAgent: requests to the crowd and the agent's read-outs.
#include "engine/nav/NavMeshAgent.h"

#include <DetourNavMeshQuery.h>
#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"

namespace engine {

// Hands an agent's requests to the crowd and answers questions about its path. Enabling registers
// the agent with NavCrowd; SetDestination then only stores the target and raises requestPending_,
// leaving the route to a later crowd step, while Warp and ResetPath act at once through
// NavCrowd::Hold. CalculatePath searches immediately and leaves its result in searched_, keyed by
// start, target, areas and mesh version, for a plan with the same inputs to reuse.
void NavMeshAgent::Reflect(Fields<NavMeshAgent>& f) {
    f("speed", &NavMeshAgent::speed);
    f("acceleration", &NavMeshAgent::acceleration);
    f("angularSpeed", &NavMeshAgent::angularSpeed);
    f("stoppingDistance", &NavMeshAgent::stoppingDistance);
    f("radius", &NavMeshAgent::radius);
    f("height", &NavMeshAgent::height);
    f("updateRotation", &NavMeshAgent::updateRotation);
    f("isStopped", &NavMeshAgent::isStopped);
    f("areaMask", &NavMeshAgent::areaMask);
    f("obstacleAvoidanceType", &NavMeshAgent::obstacleAvoidanceType);
    f("avoidAgents", &NavMeshAgent::avoidAgents);
}

// OnDisable may have done this already, so Unregister has to accept an agent it no longer holds.
NavMeshAgent::~NavMeshAgent() {
    NavCrowd::Unregister(this);
}

void NavMeshAgent::OnEnable() {
    NavCrowd::Register(this);
}
void NavMeshAgent::OnDisable() {
    NavCrowd::Unregister(this);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!isActiveAndEnabled() || !NavCrowd::IsOnMesh(this)) {
        Log::Error(
            fmt::format("NavMeshAgent '{}': SetDestination needs an active agent placed "
                        "on the navigation mesh",
                        name()));
        return false;
    }
    // A second call before the crowd plans simply overwrites the first target. The point is stored
    // as given, not projected onto the mesh.
    destination_ = target;
    requestPending_ = true;
    return true;
}

float NavMeshAgent::remainingDistance() const {
    return NavCrowd::RemainingDistance(this);
}

bool NavMeshAgent::isOnNavMesh() const {
    return isActiveAndEnabled() && NavCrowd::IsOnMesh(this);
}

bool NavMeshAgent::Warp(Vector3 position) {
    if (!isActiveAndEnabled() || !NavMesh::HasMesh()) return false;
    NavMeshHit hit;
    // The search radius is twice the agent's radius but at least 1: radius 0.5 gives 1, radius 0.8
    // gives 1.6. Hold comes after this test, so a position with no mesh in reach leaves the
    // current path alone.
    if (!NavMesh::SamplePosition(position, hit, std::max(2.0f * radius, 1.0f), areaMask))
        return false;
    NavCrowd::Hold(this);
    float pos[3] = {position.x, position.y, position.z};
    if (!NavCrowd::Place(this, pos)) return false;
    transform()->SetPosition(standPoint_);
    lastWritten_ = transform()->position();
    velocity_ = {};
    return true;
}

bool NavMeshAgent::CalculatePath(Vector3 target, NavMeshPath& path) const {
    path.ClearCorners();
    // Queued tile rebuilds go first, so that the search and the version stored by Keep refer to
    // the same mesh.
    NavMesh::FlushDirtyTiles();
    float pos[3];
    unsigned int ref = 0;
    if (!NavCrowd::AgentPosition(this, pos, ref))
        return NavMesh::CalculatePath(transform()->position(), target, areaMask, path);
    dtQueryFilter filter;
    NavMesh::FillFilter(areaMask, filter);
    // The search writes straight into the kept route, so the old key no longer describes it until
    // Keep runs. Keep precedes the status test, so a failed search is remembered too.
    NavPolyPath& route = searched_.route;
    NavMesh::FindPolyPath(pos, ref, target, filter, route);
    searched_.Keep(pos, ref, target, areaMask);
    if (route.status == NavMeshPathStatus::PathInvalid) return false;
    NavMesh::StraightPath(pos, route, path.corners);
    path.status = route.status;
    return !path.corners.empty();
}

void NavMeshAgent::ResetPath() {
    NavCrowd::Hold(this);
}

bool NavMeshAgent::SearchedRoute::Matches(const float* start, unsigned int startPolygon,
                                          Vector3 to, int mask) const {
    return valid && fromPolygon == startPolygon && from == Vector3{start[0], start[1], start[2]} &&
           target == to && areaMask == mask && meshVersion == NavMesh::version();
}

void NavMeshAgent::SearchedRoute::Keep(const float* start, unsigned int startPolygon, Vector3 to,
                                       int mask) {
    valid = true;
    from = {start[0], start[1], start[2]};
    fromPolygon = startPolygon;
    target = to;
    areaMask = mask;
    meshVersion = NavMesh::version();
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::NavMeshAgent, NavMeshAgent)

// NavCrowd: planning, crowd sub-steps, the braked final approach and pinning of idle agents.
#include "engine/nav/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathQueue.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavPathFollower.h"

namespace engine {
namespace {

// The crowd's corridors hold 256 polygons; longer routes are walked in pieces.
constexpr int kCorridorPolys = 250;
constexpr int kContinueBelow = 16;
// An agent this close to where it stops has arrived.
constexpr float kArrivalSlack = 1e-4f;
// A step that ends further than this (horizontally) from where it was aimed was cut short.
constexpr float kStepTolerance = 1e-3f;
// How far past its aim a step cut short is taken again.
constexpr float kPastSeam = 1e-3f;

struct CrowdState {
    dtCrowd* crowd = nullptr;
    std::vector<NavMeshAgent*> agents;
    std::vector<int> filterMasks{NavMesh::AllAreas};  // crowd filter slot -> area mask
    std::vector<dtCrowdAgent*> unsteered;  // agents that avoid no one, out of the crowd's step
    std::vector<Vector3> stepFrom = std::vector<Vector3>(NavCrowd::MaxAgents);  // by crowd index
};

CrowdState& C() {
    static CrowdState c;
    return c;
}

void Set(float* out, Vector3 v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
Vector3 V(const float* v) {
    return {v[0], v[1], v[2]};
}

float DistXZ(Vector3 a, Vector3 b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

void ZeroVelocity(dtCrowdAgent* ag) {
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
}

dtCrowdAgentParams ParamsFor(NavMeshAgent* a, bool moving) {
    dtCrowdAgentParams p{};
    p.radius = std::max(a->radius, 0.01f);
    p.height = std::max(a->height, 0.01f);
    p.maxAcceleration = std::max(a->acceleration, 0.0f);
    p.maxSpeed = moving ? std::max(a->speed, 0.0f) : 0.0f;
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    int type = static_cast<int>(a->obstacleAvoidanceType);
    if (!a->avoidAgents) {
        // The crowd's collision step pushes an agent only from the neighbours its own query
        // range finds; with no range it finds none, and steering has nothing to avoid.
        p.collisionQueryRange = 0;
        type = 0;
    }
    if (type > 0) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        p.obstacleAvoidanceType = static_cast<unsigned char>(std::min(type, 4) - 1);
    }
    p.queryFilterType = static_cast<unsigned char>(NavCrowd::FilterIndex(a->areaMask));
    p.userData = a;
    return p;
}

void SetupAvoidance(dtCrowd* crowd) {
    // Low, medium, good and high quality, as the Detour samples tune them.
    const unsigned char divs[4] = {5, 5, 7, 7}, rings[4] = {2, 2, 2, 3}, depth[4] = {1, 2, 3, 3};
    for (int i = 0; i < 4; ++i) {
        dtObstacleAvoidanceParams p;
        std::memcpy(&p, crowd->getObstacleAvoidanceParams(0), sizeof(p));
        p.velBias = 0.5f;
        p.adaptiveDivs = divs[i];
        p.adaptiveRings = rings[i];
        p.adaptiveDepth = depth[i];
        crowd->setObstacleAvoidanceParams(i, &p);
    }
}

void RefillFilters() {
    CrowdState& c = C();
    if (!c.crowd) return;
    for (size_t i = 0; i < c.filterMasks.size(); ++i)
        NavMesh::FillFilter(c.filterMasks[i], *c.crowd->getEditableFilter(static_cast<int>(i)));
}

}  // namespace

// Access to the agent's private state goes through this class only.
class NavCrowdSteps {
public:
    static dtCrowdAgent* AgentOf(const NavMeshAgent* a) {
        CrowdState& c = C();
        if (!c.crowd || a->crowdIndex_ < 0) return nullptr;
        dtCrowdAgent* ag = c.crowd->getEditableAgent(a->crowdIndex_);
        return ag && ag->active ? ag : nullptr;
    }

    static void ClearRoute(NavMeshAgent* a) {
        a->requestPending_ = a->repathPending_ = false;
        a->hasPath_ = a->approaching_ = a->truncated_ = a->following_ = false;
    }

    static void PinHere(NavMeshAgent* a, dtCrowdAgent* ag) {
        a->pinned_ = true;
        a->pinPoint_ = V(ag->npos);
        a->standPoint_ = a->lastWritten_;
        if (DistXZ(a->standPoint_, a->pinPoint_) > NavMesh::OnMeshTolerance)
            a->standPoint_ = a->pinPoint_;
    }

    // The route to the agent's destination. A moving agent keeps its velocity: a destination
    // set again every frame (a chase) neither restarts it from rest nor ends its braking.
    static void Plan(NavMeshAgent* a, float h) {
        CrowdState& c = C();
        a->requestPending_ = a->repathPending_ = false;
        dtCrowdAgent* ag = NavCrowdSteps::AgentOf(a);
        if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING) {
            a->hasPath_ = false;
            a->status_ = NavMeshPathStatus::PathInvalid;
            return;
        }
        int fi = NavCrowd::FilterIndex(a->areaMask);
        ag->params.queryFilterType = static_cast<unsigned char>(fi);
        const dtQueryFilter* filter = c.crowd->getFilter(fi);
        const dtPolyRef start = StartPoly(ag, filter);
        const Vector3 velocity = CurrentVelocity(a, ag);
        const bool wasApproaching = a->approaching_;
        const NavPolyPath& route = RouteFor(a, ag, start, fi, *filter);
        a->approaching_ = false;
        a->approachSpeed_ = 0;
        if (route.status == NavMeshPathStatus::PathInvalid ||
            !(a->avoidAgents ? SetRoute(a, ag, route) : SetFollowedRoute(a, ag, route, velocity))) {
            a->hasPath_ = a->truncated_ = a->following_ = false;
            a->status_ = NavMeshPathStatus::PathInvalid;
            c.crowd->resetMoveTarget(a->crowdIndex_);
            if (!a->pinned_) PinHere(a, ag);
            return;
        }
        if (a->isStopped) {
            if (!a->pinned_) PinHere(a, ag);
            return;
        }
        a->pinned_ = false;
        if (wasApproaching && !a->following_) KeepMoving(a, ag, velocity, h);
    }

    // The route from the agent's start to its destination: the one last searched from there,
    // or a new search.
    static const NavPolyPath& RouteFor(NavMeshAgent* a, const dtCrowdAgent* ag, dtPolyRef start,
                                       int filterIndex, const dtQueryFilter& filter) {
        NavMeshAgent::SearchedRoute& searched = a->searched_;
        const int mask = C().filterMasks[static_cast<size_t>(filterIndex)];
        if (!searched.Matches(ag->npos, start, a->destination_, mask)) {
            NavMesh::FindPolyPath(ag->npos, start, a->destination_, filter, searched.route);
            searched.Keep(ag->npos, start, a->destination_, mask);
        }
        return searched.route;
    }

    // The polygon the agent stands on: the corridor's, or the nearest one when a change of the
    // mesh (a door's obstacle carving its tile) made that stale; 0 when there is none. `at`
    // gets the agent's point on it.
    static dtPolyRef CurrentPoly(const dtCrowdAgent* ag, const dtQueryFilter* filter, float* at) {
        dtNavMeshQuery* q = NavMesh::Query();
        dtVcopy(at, ag->npos);
        dtPolyRef ref = ag->corridor.getFirstPoly();
        if (ref && q->isValidPolyRef(ref, filter)) return ref;
        const float ext[3] = {2, 4, 2};
        float nearest[3];
        ref = 0;
        q->findNearestPoly(ag->npos, ext, filter, &ref, nearest);
        if (ref) dtVcopy(at, nearest);
        return ref;
    }

    // The start polygon of a route; a stale corridor starts again from the nearest polygon.
    static dtPolyRef StartPoly(dtCrowdAgent* ag, const dtQueryFilter* filter) {
        float at[3];
        const dtPolyRef start = CurrentPoly(ag, filter, at);
        if (start && start != ag->corridor.getFirstPoly()) {
            ag->corridor.reset(start, at);
            dtVcopy(ag->npos, at);
        }
        return start;
    }

    // The agent's velocity on the mesh: its own path's, the braked approach's, or the crowd's.
    static Vector3 CurrentVelocity(const NavMeshAgent* a, const dtCrowdAgent* ag) {
        if (a->pinned_) return {};
        if (a->following_) return a->follower_.heading() * a->follower_.speed;
        if (!a->approaching_) return V(ag->vel);
        Vector3 p = V(ag->npos);
        float d = DistXZ(p, a->meshTarget_);
        if (d <= 1e-6f) return {};
        float k = a->approachSpeed_ / d;
        return {(a->meshTarget_.x - p.x) * k, 0, (a->meshTarget_.z - p.z) * k};
    }

    // What every planned route sets on the agent.
    static void TakeRoute(NavMeshAgent* a, const NavPolyPath& route) {
        a->hasPath_ = true;
        a->status_ = route.status;
        a->meshTarget_ = route.end;
        a->finalPoint_ = NavMesh::StandingPoint(route.end, a->destination_);
    }

    // Hands a planned route to the crowd agent.
    static bool SetRoute(NavMeshAgent* a, dtCrowdAgent* ag, const NavPolyPath& route) {
        const int n = std::min(static_cast<int>(route.polys.size()), kCorridorPolys);
        a->truncated_ = static_cast<int>(route.polys.size()) > kCorridorPolys;
        float end[3];
        Set(end, route.end);
        if (a->truncated_) {
            float want[3];
            Set(want, a->destination_);
            NavMesh::Query()->closestPointOnPoly(route.polys[static_cast<size_t>(n - 1)], want, end,
                                                 nullptr);
        }
        ag->corridor.setCorridor(end, route.polys.data(), n);
        ag->boundary.reset();
        ag->partial = route.status == NavMeshPathStatus::PathPartial;
        ag->targetRef = route.polys[static_cast<size_t>(n - 1)];
        dtVcopy(ag->targetPos, end);
        ag->targetState = DT_CROWDAGENT_TARGET_VALID;
        ag->targetReplan = false;
        ag->targetPathqRef = DT_PATHQ_INVALID;
        ag->targetReplanTime = 0;
        a->following_ = false;
        TakeRoute(a, route);
        return true;
    }

    // Gives the route to the agent's own follower (an agent that avoids no one) and takes it out
    // of the crowd's steering. It keeps its speed in the direction of the new path. False when
    // no path runs through the route.
    static bool SetFollowedRoute(NavMeshAgent* a, dtCrowdAgent* ag, const NavPolyPath& route,
                                 Vector3 velocity) {
        NavPathFollower& path = a->follower_;
        if (!path.Follow(ag->npos, route, *NavMesh::Query())) return false;
        C().crowd->resetMoveTarget(a->crowdIndex_);
        ag->corridor.reset(path.polygon(), ag->npos);
        const Vector3 heading = path.heading();
        path.speed = std::max(velocity.x * heading.x + velocity.z * heading.z, 0.0f);
        a->following_ = true;
        a->truncated_ = a->approaching_ = false;
        TakeRoute(a, route);
        return true;
    }

    // A braking agent given a new route: it brakes on towards the new end when that lies
    // straight ahead within its braking distance, at its speed towards that end; otherwise the
    // crowd takes it on at its current velocity.
    static void KeepMoving(NavMeshAgent* a, dtCrowdAgent* ag, Vector3 velocity, float h) {
        float verts[3];
        unsigned char flags = 0;
        dtPolyRef poly = 0;
        int n = ag->corridor.findCorners(&verts[0], &flags, &poly, 1, NavMesh::Query(),
                                         C().crowd->getFilter(ag->params.queryFilterType));
        bool lastLeg = n == 0 || (flags & DT_STRAIGHTPATH_END);
        Vector3 p = V(ag->npos);
        float d = DistXZ(p, a->meshTarget_);
        float speed = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
        if (lastLeg && InBrakingZone(a, d, speed, h)) {
            float along = d > 1e-6f ? (velocity.x * (a->meshTarget_.x - p.x) +
                                       velocity.z * (a->meshTarget_.z - p.z)) /
                                          d
                                    : 0.0f;
            a->approaching_ = true;
            a->approachSpeed_ = std::max(along, 0.0f);
            return;
        }
        Set(ag->vel, velocity);
        Set(ag->nvel, velocity);
        Set(ag->dvel, velocity);
    }

    // Whether an agent d from the end of its last straight stretch, at speed v, brakes now.
    static bool InBrakingZone(const NavMeshAgent* a, float d, float v, float h) {
        float accel = std::max(a->acceleration, 0.01f);
        float zone = std::max(2.0f * a->radius, v * v / (2.0f * accel)) +
                     std::max(a->stoppingDistance, 0.0f);
        return d <= std::max(zone, a->speed * h);
    }

    static void Arrive(NavMeshAgent* a, dtCrowdAgent* ag, Vector3 point, bool exact) {
        float p[3];
        Set(p, point);
        if (a->following_)
            ag->corridor.reset(a->follower_.polygon(), p);
        else
            ag->corridor.movePosition(p, NavMesh::Query(),
                                      C().crowd->getFilter(ag->params.queryFilterType));
        dtVcopy(ag->npos, p);
        ZeroVelocity(ag);
        C().crowd->resetMoveTarget(a->crowdIndex_);
        a->hasPath_ = a->approaching_ = a->truncated_ = a->following_ = false;
        a->pinned_ = true;
        a->pinPoint_ = point;
        a->standPoint_ = exact ? a->finalPoint_ : point;
    }

    static void Approach(NavMeshAgent* a, dtCrowdAgent* ag, float h) {
        Vector3 p = V(ag->npos), t = a->meshTarget_;
        float d = DistXZ(p, t);
        float rem = d - std::max(a->stoppingDistance, 0.0f);
        bool exact = a->stoppingDistance <= 0;
        Vector3 dir = d > 1e-6f ? Vector3{(t.x - p.x) / d, 0, (t.z - p.z) / d} : Vector3{};
        if (rem <= kArrivalSlack) {
            Arrive(a, ag, exact ? t : p, exact);
            return;
        }
        // Brake so that the agent stops on the point instead of creeping towards it.
        float accel = std::max(a->acceleration, 0.01f);
        float vmax = std::min(std::max(a->speed, 0.0f), std::sqrt(2.0f * accel * rem));
        a->approachSpeed_ = std::min(vmax, a->approachSpeed_ + accel * h);
        float step = a->approachSpeed_ * h;
        if (step >= rem - kArrivalSlack) {
            Vector3 stop = exact ? t : Vector3{p.x + dir.x * rem, p.y, p.z + dir.z * rem};
            Arrive(a, ag, stop, exact);
            return;
        }
        float f = step / d;
        Vector3 np{p.x + dir.x * step, p.y + (t.y - p.y) * f, p.z + dir.z * step};
        MoveAlongSurface(ag, np);
        RetakeStepCutShort(ag, p, np);
        ZeroVelocity(ag);
    }

    static void MoveAlongSurface(dtCrowdAgent* ag, Vector3 to) {
        float p[3];
        Set(p, to);
        ag->corridor.movePosition(p, NavMesh::Query(),
                                  C().crowd->getFilter(ag->params.queryFilterType));
        dtVcopy(ag->npos, ag->corridor.getPos());
    }

    // Two polygons that share an edge each test a point against it on their own: polygons of two
    // tiles keep the edge's vertices rounded from their own tile's origin, and even in one tile
    // the two work out the edge's line from opposite ends. The two sides of the seam may thus lie
    // a float step apart, and a point between them is in neither polygon. Detour's move along the
    // surface to such a point keeps the agent where it was (or puts it on the nearest wall edge of
    // the polygons it looked at, metres away), and a walker at full speed, whose next step is the
    // same, would be kept there for ever. A step that ended away from where it was aimed (`aim`,
    // from `from`) is taken again to a point a millimetre further, past the seam; one stopped by a
    // wall only slides along it as before.
    static void RetakeStepCutShort(dtCrowdAgent* ag, Vector3 from, Vector3 aim) {
        const float length = DistXZ(from, aim);
        if (length <= 1e-6f || DistXZ(V(ag->npos), aim) <= kStepTolerance) return;
        const float k = 1.0f + kPastSeam / length;
        MoveAlongSurface(ag, {from.x + (aim.x - from.x) * k, aim.y, from.z + (aim.z - from.z) * k});
    }

    // The crowd's step of a walker: its velocity from where it stood. A walker that others
    // pushed went elsewhere on purpose and is left as it is.
    static void CheckCrowdStep(const NavMeshAgent* a, dtCrowdAgent* ag, float h) {
        if (ag->nneis > 0) return;
        const Vector3 from = C().stepFrom[static_cast<size_t>(a->crowdIndex_)];
        RetakeStepCutShort(ag, from, from + V(ag->vel) * h);
    }

    // One sub-step of an agent walking its own path: it speeds up at its acceleration to its
    // speed and brakes as the approach does, so that it stops on the path's end (or its
    // stopping distance short of it). The crowd sees it where it is, at the velocity it walks.
    static void Follow(NavMeshAgent* a, dtCrowdAgent* ag, float h) {
        NavPathFollower& path = a->follower_;
        const dtNavMeshQuery& query = *NavMesh::Query();
        const float left = path.remaining() - std::max(a->stoppingDistance, 0.0f);
        const bool exact = a->stoppingDistance <= 0;
        const float accel = std::max(a->acceleration, 0.01f);
        const float most =
            std::min(std::max(a->speed, 0.0f), std::sqrt(2.0f * accel * std::max(left, 0.0f)));
        path.speed = std::min(most, path.speed + accel * h);
        const float step = path.speed * h;
        if (left <= kArrivalSlack || step >= left - kArrivalSlack) {
            if (!exact) path.Advance(std::max(left, 0.0f), query);
            Arrive(a, ag, exact ? a->meshTarget_ : path.position(), exact);
            return;
        }
        path.Advance(step, query);
        Set(ag->npos, path.position());
        ag->corridor.reset(path.polygon(), ag->npos);
        const Vector3 velocity = path.heading() * path.speed;
        Set(ag->vel, velocity);
        Set(ag->nvel, velocity);
        Set(ag->dvel, velocity);
    }

    // What the agents do in a sub-step, as its first pass (Pre) finds them.
    struct Walkers {
        bool any = false;        // some agent walks
        bool anySteered = false;  // some agent that avoids others walks
    };

    static void Pre(NavMeshAgent* a, Walkers& walkers) {
        dtCrowdAgent* ag = NavCrowdSteps::AgentOf(a);
        if (!ag) return;
        if (a->isStopped && !a->wasStopped_) {
            a->wasStopped_ = true;
            if (!a->pinned_) PinHere(a, ag);
        } else if (!a->isStopped && a->wasStopped_) {
            a->wasStopped_ = false;
            if (a->hasPath_) {
                a->pinned_ = false;
                a->approachSpeed_ = 0;
                a->follower_.speed = 0;
            }
        }
        bool moving = !a->pinned_ && !a->approaching_;
        dtCrowdAgentParams p = ParamsFor(a, moving);
        C().crowd->updateAgentParameters(a->crowdIndex_, &p);
        if (moving)
            C().stepFrom[static_cast<size_t>(a->crowdIndex_)] = V(ag->npos);
        else
            ZeroVelocity(ag);
        if (!a->pinned_) {
            walkers.any = true;
            walkers.anySteered = walkers.anySteered || a->avoidAgents;
        }
    }

    static void Post(NavMeshAgent* a, float h) {
        dtCrowdAgent* ag = NavCrowdSteps::AgentOf(a);
        if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING) return;
        if (a->pinned_) {
            // Others may have pushed it; a held agent stays put.
            if (dtVdistSqr(ag->npos, &a->pinPoint_.x) > 1e-8f) {
                float p[3];
                Set(p, a->pinPoint_);
                ag->corridor.movePosition(p, NavMesh::Query(),
                                          C().crowd->getFilter(ag->params.queryFilterType));
                dtVcopy(ag->npos, p);
            }
            ZeroVelocity(ag);
            return;
        }
        if (a->following_) {
            Follow(a, ag, h);
            return;
        }
        if (a->approaching_) {
            Approach(a, ag, h);
            return;
        }
        CheckCrowdStep(a, ag, h);
        if (a->truncated_) {
            if (ag->corridor.getPathCount() < kContinueBelow) Plan(a, h);
            return;
        }
        if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return;  // the crowd is replanning
        bool lastLeg = ag->ncorners == 0 || (ag->cornerFlags[0] & DT_STRAIGHTPATH_END);
        if (!lastLeg) return;
        float d = DistXZ(V(ag->npos), a->meshTarget_);
        float v = std::sqrt(ag->vel[0] * ag->vel[0] + ag->vel[2] * ag->vel[2]);
        if (ag->ncorners == 0 || InBrakingZone(a, d, v, h)) {
            a->approaching_ = true;
            a->approachSpeed_ = v;
            Approach(a, ag, 0);  // arrives at once when already there
        }
    }

    static void Write(NavMeshAgent* a, float dt) {
        dtCrowdAgent* ag = NavCrowdSteps::AgentOf(a);
        if (!ag) {
            a->velocity_ = {};
            return;
        }
        Transform* t = a->transform();
        Vector3 old = a->untouched_ ? a->lastWritten_ : t->position();
        Vector3 now = a->pinned_ ? a->standPoint_ : V(ag->npos);
        if (a->pinned_ && now == old) {
            a->velocity_ = {};  // stands where it stood: nothing to move or turn
            return;
        }
        a->velocity_ = dt > 0 ? (now - old) / dt : Vector3{};
        if (a->pinned_) a->velocity_ = a->hasPath_ || dt <= 0 ? Vector3{} : a->velocity_;
        if (now != old) t->SetPosition(now);  // an agent standing still leaves its transform
        a->lastWritten_ = t->position();
        Vector3 flat{a->velocity_.x, 0, a->velocity_.z};
        if (a->updateRotation && dt > 0 && flat.sqrMagnitude() > 1e-4f) {
            Quaternion want = Quaternion::LookRotation(flat.normalized());
            t->SetRotation(Quaternion::RotateTowards(t->rotation(), want, a->angularSpeed * dt));
        }
    }

    static void Sync(NavMeshAgent* a) {
        // An agent that took to avoiding others, or gave it up, walks its route the other way.
        if (a->hasPath_ && a->following_ == a->avoidAgents) a->repathPending_ = true;
        Vector3 p = a->transform()->position();
        a->untouched_ = p == a->lastWritten_;
        if ((p - a->lastWritten_).sqrMagnitude() <= 1e-8f) return;
        // Game code moved the transform: the agent follows, keeping its destination.
        bool hadRoute = a->hasPath_;
        a->lastWritten_ = p;
        a->untouched_ = true;
        float pos[3];
        Set(pos, p);
        if (NavCrowd::Place(a, pos) && hadRoute) a->repathPending_ = true;
    }

    static void Reset(NavMeshAgent* a) {
        a->crowdIndex_ = -1;
        a->pinned_ = true;
        a->approaching_ = false;
    }

    // The crowd's step, for the agents that avoid others; with none of them walking there is
    // nothing to step. The agents that avoid no one walk on their own (Follow) or stand: they
    // stay in the crowd, marked as not walking for the step, so that the others see them where
    // they are and steer round them while the step moves none of them.
    static void SteerCrowd(CrowdState& c, float h, const Walkers& walkers) {
        if (!walkers.anySteered) return;
        c.unsteered.clear();
        for (const NavMeshAgent* a : c.agents) {
            if (a->avoidAgents) continue;
            dtCrowdAgent* ag = AgentOf(a);
            if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING) continue;
            ag->state = DT_CROWDAGENT_STATE_INVALID;
            c.unsteered.push_back(ag);
        }
        c.crowd->update(h, nullptr);
        for (dtCrowdAgent* ag : c.unsteered) ag->state = DT_CROWDAGENT_STATE_WALKING;
    }

    // Whether every polygon the agent's route still crosses is on the mesh: a rebuilt tile
    // replaces its polygons, and only routes across it need planning again.
    static bool RouteIntact(const NavMeshAgent* a, const dtNavMesh& mesh) {
        if (a->following_) return a->follower_.Intact(mesh);
        const dtCrowdAgent* ag = AgentOf(a);
        if (!ag) return false;
        const dtPolyRef* polys = ag->corridor.getPath();
        for (int i = 0; i < ag->corridor.getPathCount(); ++i)
            if (!mesh.isValidPolyRef(polys[i])) return false;
        return true;
    }

    static int Index(const NavMeshAgent* a) { return a->crowdIndex_; }
    static void SetIndex(NavMeshAgent* a, int i) { a->crowdIndex_ = i; }
};

void NavCrowd::Register(NavMeshAgent* agent) {
    CrowdState& c = C();
    if (std::find(c.agents.begin(), c.agents.end(), agent) != c.agents.end()) return;
    c.agents.push_back(agent);
    NavCrowdSteps::ClearRoute(agent);
    NavCrowdSteps::Reset(agent);
    agent->lastWritten_ = agent->transform()->position();
    if (!c.crowd) return;
    float pos[3];
    Set(pos, agent->lastWritten_);
    if (!Place(agent, pos))
        Log::Warning(fmt::format("NavMeshAgent '{}': not close enough to the navigation mesh",
                                 agent->name()));
}

void NavCrowd::Unregister(NavMeshAgent* agent) {
    CrowdState& c = C();
    auto it = std::find(c.agents.begin(), c.agents.end(), agent);
    if (it == c.agents.end()) return;
    c.agents.erase(it);
    if (c.crowd && agent->crowdIndex_ >= 0) c.crowd->removeAgent(agent->crowdIndex_);
    NavCrowdSteps::Reset(agent);
    NavCrowdSteps::ClearRoute(agent);
    agent->velocity_ = {};
}

bool NavCrowd::Place(NavMeshAgent* a, const float* pos) {
    CrowdState& c = C();
    if (!c.crowd) return false;
    if (a->crowdIndex_ >= 0) c.crowd->removeAgent(a->crowdIndex_);
    a->crowdIndex_ = -1;
    dtCrowdAgentParams p = ParamsFor(a, false);
    int idx = c.crowd->addAgent(pos, &p);
    if (idx < 0) {
        Log::Error(
            fmt::format("NavMeshAgent '{}': the crowd is full ({} agents)", a->name(), MaxAgents));
        return false;
    }
    const dtCrowdAgent* ag = c.crowd->getAgent(idx);
    if (ag->state != DT_CROWDAGENT_STATE_WALKING) {
        c.crowd->removeAgent(idx);
        return false;
    }
    a->crowdIndex_ = idx;
    a->approaching_ = false;
    a->pinned_ = true;
    a->pinPoint_ = V(ag->npos);
    a->standPoint_ = NavMesh::StandingPoint(a->pinPoint_, V(pos));
    a->lastWritten_ = V(pos);
    return true;
}

void NavCrowd::Step(float dt) {
    CrowdState& c = C();
    NavMesh::UpdateObstacles(std::max(dt, 0.0f));
    if (!c.crowd) return;
    // A long frame is cut into short steps, so steering never overshoots a corner.
    dt = std::min(dt, Time::maximumDeltaTime);
    const int steps = std::max(1, static_cast<int>(std::ceil(dt / MaxSubStep - 1e-4f)));
    const float h = dt > 0 ? dt / static_cast<float>(steps) : 0.0f;
    for (NavMeshAgent* a : c.agents) NavCrowdSteps::Sync(a);
    for (NavMeshAgent* a : c.agents) {
        if (!a->requestPending_ && !a->repathPending_) continue;
        if (a->crowdIndex_ >= 0) {
            NavCrowdSteps::Plan(a, h);
        } else {
            NavCrowdSteps::ClearRoute(a);
            a->status_ = NavMeshPathStatus::PathInvalid;
        }
    }
    if (dt <= 0) {
        for (NavMeshAgent* a : c.agents) a->velocity_ = {};
        return;
    }
    for (int i = 0; i < steps; ++i) {
        NavCrowdSteps::Walkers walkers;
        for (NavMeshAgent* a : c.agents) NavCrowdSteps::Pre(a, walkers);
        // Agents that stand still are held where they are: with none walking there is no work.
        if (!walkers.any) break;
        NavCrowdSteps::SteerCrowd(c, h, walkers);
        for (NavMeshAgent* a : c.agents) NavCrowdSteps::Post(a, h);
    }
    for (NavMeshAgent* a : c.agents) NavCrowdSteps::Write(a, dt);
}

void NavCrowd::OnMeshBuilt() {
    CrowdState& c = C();
    dtFreeCrowd(c.crowd);
    c.crowd = dtAllocCrowd();
    float maxRadius = std::max(1.0f, NavMesh::settings().agentRadius);
    for (NavMeshAgent* a : c.agents) maxRadius = std::max(maxRadius, a->radius);
    if (!c.crowd || !c.crowd->init(MaxAgents, maxRadius, NavMesh::Detour())) {
        Log::Error("NavCrowd: Detour crowd could not be initialised");
        dtFreeCrowd(c.crowd);
        c.crowd = nullptr;
        return;
    }
    SetupAvoidance(c.crowd);
    RefillFilters();
    for (NavMeshAgent* a : c.agents) {
        bool wanted = a->hasPath_ || a->requestPending_ || a->repathPending_;
        NavCrowdSteps::ClearRoute(a);
        NavCrowdSteps::Reset(a);
        float pos[3];
        Set(pos, a->transform()->position());
        if (Place(a, pos) && wanted) a->requestPending_ = true;
    }
}

void NavCrowd::OnMeshRemoved() {
    CrowdState& c = C();
    for (NavMeshAgent* a : c.agents) {
        NavCrowdSteps::Reset(a);
        NavCrowdSteps::ClearRoute(a);
    }
    dtFreeCrowd(c.crowd);
    c.crowd = nullptr;
}

void NavCrowd::OnTilesChanged() {
    const dtNavMesh* mesh = NavMesh::Detour();
    for (NavMeshAgent* a : C().agents)
        if (a->hasPath_ && (!mesh || !NavCrowdSteps::RouteIntact(a, *mesh)))
            a->repathPending_ = true;
}

void NavCrowd::OnFiltersChanged() {
    RefillFilters();
}

int NavCrowd::FilterIndex(int areaMask) {
    CrowdState& c = C();
    if ((areaMask & 0xffff) == 0xffff) return 0;
    for (size_t i = 0; i < c.filterMasks.size(); ++i)
        if ((c.filterMasks[i] & 0xffff) == (areaMask & 0xffff)) return static_cast<int>(i);
    if (static_cast<int>(c.filterMasks.size()) >= DT_CROWD_MAX_QUERY_FILTER_TYPE) {
        Log::Warning(
            fmt::format("NavCrowd: too many area masks; mask {} walks all areas", areaMask));
        return 0;
    }
    c.filterMasks.push_back(areaMask);
    int slot = static_cast<int>(c.filterMasks.size()) - 1;
    if (c.crowd) NavMesh::FillFilter(areaMask, *c.crowd->getEditableFilter(slot));
    return slot;
}

float NavCrowd::RemainingDistance(const NavMeshAgent* a) {
    if (a->pathPending()) return std::numeric_limits<float>::infinity();
    dtCrowdAgent* ag = NavCrowdSteps::AgentOf(a);
    if (!a->hasPath_ || !ag) return 0;
    if (a->following_) return a->follower_.remaining();
    Vector3 p = V(ag->npos);
    if (a->approaching_) return Vector3::Distance(p, a->meshTarget_);
    constexpr int kMax = 32;
    float verts[kMax * 3];
    unsigned char flags[kMax];
    dtPolyRef polys[kMax];
    int n = ag->corridor.findCorners(verts, flags, polys, kMax, NavMesh::Query(),
                                     C().crowd->getFilter(ag->params.queryFilterType));
    float sum = 0;
    Vector3 prev = p;
    for (int i = 0; i < n; ++i) {
        Vector3 corner = V(&verts[i * 3]);
        sum += Vector3::Distance(prev, corner);
        prev = corner;
    }
    if (a->truncated_ || n == 0 || !(flags[n - 1] & DT_STRAIGHTPATH_END))
        sum += Vector3::Distance(prev, a->meshTarget_);
    return sum;
}

bool NavCrowd::IsOnMesh(const NavMeshAgent* a) {
    dtCrowdAgent* ag = NavCrowdSteps::AgentOf(a);
    return ag && ag->state == DT_CROWDAGENT_STATE_WALKING;
}

bool NavCrowd::AgentPosition(const NavMeshAgent* a, float* pos, unsigned int& ref) {
    dtCrowdAgent* ag = NavCrowdSteps::AgentOf(a);
    if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING) return false;
    ref = NavCrowdSteps::CurrentPoly(ag, C().crowd->getFilter(FilterIndex(a->areaMask)), pos);
    return ref != 0;
}

void NavCrowd::Hold(NavMeshAgent* a) {
    NavCrowdSteps::ClearRoute(a);
    dtCrowdAgent* ag = NavCrowdSteps::AgentOf(a);
    if (!ag) return;
    C().crowd->resetMoveTarget(a->crowdIndex_);
    if (!a->pinned_) NavCrowdSteps::PinHere(a, ag);
}

dtCrowd* NavCrowd::Crowd() {
    return C().crowd;
}
int NavCrowd::agentCount() {
    return static_cast<int>(C().agents.size());
}

namespace {
// Agents step after Update; every scene load bakes the scene's markers.
[[maybe_unused]] const bool navHooked = [] {
    Engine::AddStageHook(FrameStage::Simulation, [] { NavCrowd::Step(Time::deltaTime()); });
    SceneManager::AddSceneLoaded([](Scene& scene) { NavMesh::BakeScene(scene); });
    return true;
}();
}  // namespace

}  // namespace engine

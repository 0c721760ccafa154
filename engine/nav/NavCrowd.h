// NavCrowd: the Detour crowd that moves every enabled NavMeshAgent. It plans requested routes,
// steps the crowd in sub-steps of at most 0.1 s on scaled time during the simulation stage,
// brakes agents onto their exact destinations, and writes positions and rotations back.
#pragma once

class dtCrowd;

namespace engine {

class NavMeshAgent;

class NavCrowd {
public:
    static constexpr int MaxAgents = 1024;
    static constexpr float MaxSubStep = 0.1f;

    static void Register(NavMeshAgent* agent);
    static void Unregister(NavMeshAgent* agent);

    // One navigation step of dt seconds (the simulation stage passes the scaled frame time).
    static void Step(float dt);

    // Mesh life cycle, called by NavMesh.
    static void OnMeshBuilt();
    static void OnMeshRemoved();
    static void OnTilesChanged();
    static void OnFiltersChanged();

    // Agent services.
    static bool Place(NavMeshAgent* agent, const float* pos);
    static float RemainingDistance(const NavMeshAgent* agent);
    static bool IsOnMesh(const NavMeshAgent* agent);
    static bool AgentPosition(const NavMeshAgent* agent, float* pos, unsigned int& ref);
    static void Hold(NavMeshAgent* agent);  // drops the route, stays where it is
    static int FilterIndex(int areaMask);
    static dtCrowd* Crowd();
    static int agentCount();
};

}  // namespace engine

// NavMeshBuildSettings: the agent size and voxel resolution a navigation mesh is baked for.
#pragma once

namespace engine {

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;   // highest step an agent walks up
    float agentSlope = 45.0f;  // steepest walkable slope, degrees
    // A third of the radius keeps the eroded border at the radius itself.
    float cellSize = 0.5f / 3.0f;
    float cellHeight = 0.1f;
    int tileSize = 64;  // cells per tile side; obstacles rebuild only the tiles they touch
};

}  // namespace engine

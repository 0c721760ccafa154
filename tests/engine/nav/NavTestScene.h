// Shared navigation test scenery: a 20 x 20 m floor, and helpers to add walls and agents.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "support/EngineFixture.h"

namespace navtest {

inline engine::NavMeshBuildSource Floor(float sizeX = 20, float sizeZ = 20) {
    engine::NavMeshBuildSource s;
    s.center = {0, -0.1f, 0};
    s.size = {sizeX, 0.2f, sizeZ};
    return s;
}

inline engine::NavMeshBuildSource Wall(engine::Vector3 center, engine::Vector3 size, int area = 1) {
    engine::NavMeshBuildSource s;
    s.kind = engine::NavMeshBuildSource::Kind::Modifier;
    s.center = center;
    s.size = size;
    s.area = area;
    return s;
}

class NavTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::NavMesh::Clear();
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::NavMesh::Clear();
    }

    static engine::NavMeshAgent* MakeAgent(engine::Vector3 at, const char* name = "Agent") {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go->AddComponent<engine::NavMeshAgent>();
    }

    // Steps until the agent has no path (or the time runs out); returns the seconds taken.
    static float WalkUntilArrived(engine::NavMeshAgent* a, float maxSeconds = 20) {
        float t = 0;
        const float dt = 1.0f / 60.0f;
        while (t < maxSeconds) {
            Step(1, dt);
            t += dt;
            if (!a->pathPending() && !a->hasPath()) break;
        }
        return t;
    }
};

}  // namespace navtest

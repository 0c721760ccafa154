// Characters' walks: arrival, and walks over a small navigation mesh (a 20 x 20 m floor
// with a 1 m wall across x = 0) to targets above the floor, inside the wall and off the mesh.
// Target nodes are shared scene points: no walk may move them.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "roles/RoleEntity.h"
#include "tests/engine/nav/NavTestScene.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::NavMesh;
using engine::Transform;
using engine::Vector3;

class RoleWalkTest : public navtest::NavTest {
protected:
    void SetUp() override {
        NavTest::SetUp();
        engine::Random::InitState(7);
        ASSERT_TRUE(NavMesh::Build({navtest::Floor(), navtest::Wall({0, 1, 0}, {1, 2, 8})}));
    }
    // A character standing at `at` with one body model (with its animator) and an agent that
    // walks through other agents, as the shipped templates do.
    static RoleEntity* MakeCharacter(Vector3 at, RoleJob job = RoleJob::Staff) {
        GameObject* go = GameObject::Create("Character");
        go->transform()->SetPosition(at);
        GameObject* models = GameObject::Create("Models", go->transform());
        GameObject::Create("Model_0", models->transform())->AddComponent<engine::Animator>();
        auto* agent = go->AddComponent<engine::NavMeshAgent>();
        agent->radius = 0.4f;
        agent->avoidAgents = false;
        auto* role = go->AddComponent<RoleEntity>();
        role->RoleJob = job;
        role->Agent = agent;
        role->Init(2, 0, 5, Money());
        return role;
    }
    static Transform* Point(Vector3 at, const char* name = "Target") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go->transform();
    }
    // Steps until the character stands on its walk's end, as a state would see it; false when
    // it has not arrived within `seconds`.
    static bool WalkUntilArrived(RoleEntity* role, float seconds = 15) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            Step();
            if (role->IsMoving() && role->IsArrived()) {
                role->StopMove("idle");
                return true;
            }
        }
        return false;
    }
};

TEST_F(RoleWalkTest, ATargetAboveTheFloorIsWalkedToAtFloorLevelAndStaysWhereItIs) {
    engine::LogCapture log;
    RoleEntity* role = MakeCharacter({5, 0, -6});
    Transform* high = Point({5, 0.3f, 3});
    Transform* home = Point({5, 0, -6}, "Home");
    for (int trip = 0; trip < 2; ++trip) {
        role->MoveToDestination(high, false);
        ASSERT_TRUE(WalkUntilArrived(role)) << "trip " << trip;
        EXPECT_NEAR(role->transform()->position().z, 3, 0.1f);
        EXPECT_NEAR(role->transform()->position().y, 0, 0.05f);
        role->MoveToDestination(home, false);
        ASSERT_TRUE(WalkUntilArrived(role));
    }
    EXPECT_EQ(high->position(), (Vector3{5, 0.3f, 3}));
    EXPECT_EQ(log.Count(LogLevel::Error, "高度高于0.1"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(RoleWalkTest, AnUnreachableTargetIsReplacedByANearbyPointForThisWalkOnly) {
    engine::LogCapture log;
    RoleEntity* role = MakeCharacter({-5, 0, -6});
    Transform* inWall = Point({0, 0, -1});
    role->MoveToDestination(inWall, false);
    EXPECT_EQ(log.Count(LogLevel::Error, "无法到达目标点"), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "使用替代点"), 1);
    Vector3 substitute = role->Destination();
    EXPECT_GT(Vector3::Distance(substitute, inWall->position()), 0.1f);
    EXPECT_LT(Vector3::Distance(substitute, inWall->position()), 1.6f);
    ASSERT_TRUE(WalkUntilArrived(role));
    EXPECT_LT(Vector3::Distance(role->transform()->position(), substitute), 0.1f);
    EXPECT_EQ(inWall->position(), (Vector3{0, 0, -1}));
}

TEST_F(RoleWalkTest, WithNoPathAndNoPointNearbyTheCharacterIsPutOnItsTargetWithAWarning) {
    engine::LogCapture log;
    RoleEntity* role = MakeCharacter({-5, 0, -6});
    Transform* far = Point({40, 0, 40});
    role->MoveToDestination(far, true);
    EXPECT_EQ(log.Count(LogLevel::Warning, "no reachable point near it"), 1);
    EXPECT_TRUE(role->IsMoving());
    Step(3);
    EXPECT_TRUE(role->IsArrived()) << "a state waiting for this walk would wait forever";
    EXPECT_EQ(far->position(), (Vector3{40, 0, 40}));
}

TEST_F(RoleWalkTest, ArrivalIsStrictlyWithinATenthOfTheWalksEnd) {
    struct Case {
        float offset;
        bool arrived;
    };
    RoleEntity* role = MakeCharacter({5, 0, -6});
    Transform* target = Point({5, 0, -5});
    role->MoveToDestination(target, false);
    for (Case c : {Case{0.0f, true}, Case{0.0999f, true}, Case{0.1f, false}, Case{0.5f, false}}) {
        role->transform()->SetPosition({5, c.offset, -5});  // straight above: an exact distance
        EXPECT_EQ(role->IsArrived(), c.arrived) << c.offset;
    }
}

TEST_F(RoleWalkTest, TheWalkPlaysAtTheMoveSpeedAndEveryStopAtNormalSpeed) {
    RoleEntity* role = MakeCharacter({5, 0, -6});
    ASSERT_NE(role->Animator, nullptr);
    role->MoveToDestination(Point({5, 0, -2}), true);
    EXPECT_FLOAT_EQ(role->Animator->speed, 3.5f);
    ASSERT_TRUE(WalkUntilArrived(role));
    EXPECT_FLOAT_EQ(role->Animator->speed, 1.0f);
    EXPECT_FALSE(role->IsMoving());
    role->MoveToDestination(Point({5, 0, -4}), false);
    role->StopMoveAndPlayAction();
    EXPECT_FLOAT_EQ(role->Animator->speed, 1.0f);
}

}  // namespace

// The queue in front of the president on a small scene built in code: an office with an
// "ActionNode" and two queue points, and characters without a navigation agent, which step onto
// each point they are sent to, so where they stand shows where they were sent.
#include "world/OvalOfficeEntity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "roles/RoleEntity.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class OvalOfficeTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneManager::CreateEmptyScene("oval office");
    }
    // The office at the origin; "ActionNode" at (0, 0, -1), queue points at z = 1, 2, ...
    // (no "LineUpNode" at all when points < 0).
    static OvalOfficeEntity* MakeOffice(int points) {
        GameObject* office = GameObject::Create("Station_0");
        Node(office->transform(), "ActionNode", {0, 0, -1});
        if (points >= 0) {
            engine::Transform* queue = Node(office->transform(), "LineUpNode", {});
            for (int k = 0; k < points; ++k)
                Node(queue, "Point_" + std::to_string(k), {0, 0, 1.0f + k});
        }
        return office->AddComponent<OvalOfficeEntity>();
    }
    static engine::Transform* Node(engine::Transform* parent, const std::string& name,
                                   Vector3 local) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent, false);
        go->transform()->SetLocalPosition(local);
        return go->transform();
    }
    static RoleEntity* MakeCharacter(int k) {
        GameObject* go = GameObject::Create("Staff_" + std::to_string(k));
        go->transform()->SetPosition({5.0f + k, 0, 5});
        return go->AddComponent<RoleEntity>();
    }
    static float Z(const RoleEntity* role) { return role->transform()->position().z; }
};

TEST_F(OvalOfficeTest, TheFrontIsReceivedOnceAndTheOthersMoveUpAndWait) {
    engine::LogCapture log;
    OvalOfficeEntity* office = MakeOffice(2);
    Step();  // the office starts and finds its nodes
    EXPECT_EQ(office->maxLineUpIndex, 1);
    std::vector<RoleEntity*> queue = {MakeCharacter(0), MakeCharacter(1), MakeCharacter(2)};
    for (RoleEntity* role : queue) office->AddRole(role);
    EXPECT_EQ(Z(queue[1]), 2.0f);
    EXPECT_EQ(Z(queue[2]), 2.0f) << "a place beyond the last point waits on the last point";

    Step(30);
    EXPECT_EQ(office->receivingRole.get(), queue[0]);
    EXPECT_EQ(queue[0]->RoleState, RoleState::Acting);
    EXPECT_EQ(Z(queue[0]), -1.0f) << "the received one stands before the president";
    EXPECT_TRUE(queue[0]->IsMoving());
    ASSERT_EQ(office->lineUpRoles.size(), 2u);
    EXPECT_EQ(Z(queue[1]), 1.0f) << "the next in line moved up to the front point";
    EXPECT_EQ(Z(queue[2]), 2.0f);
    EXPECT_EQ(queue[1]->RoleState, RoleState::Idle) << "nobody releases the received one";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(OvalOfficeTest, AnOfficeWithoutQueuePointsLogsAndItsCharactersQueueWhereTheyStand) {
    engine::LogCapture log;
    OvalOfficeEntity* office = MakeOffice(-1);
    Step();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("LineUpNode"));
    RoleEntity* first = MakeCharacter(0);
    RoleEntity* second = MakeCharacter(1);
    office->AddRole(first);
    office->AddRole(second);
    office->AddRole(nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2) << "a null character is refused";
    EXPECT_EQ(Z(second), 5.0f);
    Step();
    EXPECT_EQ(office->receivingRole.get(), first);
    EXPECT_EQ(Z(first), -1.0f);
    EXPECT_EQ(Z(second), 5.0f);
}

}  // namespace

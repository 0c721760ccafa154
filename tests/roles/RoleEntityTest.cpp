// Characters as their stations spawn them: the body model each job wears, the cycle and income
// they start with, the agent's speed, and the manager that keeps them by job (one president).
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "roles/RoleEntity.h"
#include "roles/RoleFsmManager.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;

// Builds bare characters, runs Init or AddRole on them and reads the result back through the scene
// tree and the getters. Make and Worn share one layout: the model holder is the character's first
// child, and a model's index in it is the number the tests compare. Make leaves Init to the test,
// so agent and speed can be set before it.
class RoleEntityTest : public testsupport::EngineTest {
protected:
    // A character with `models` body models under its first child.
    static RoleEntity* Make(RoleJob job, int models) {
        GameObject* go = GameObject::Create("Character");
        GameObject* holder = GameObject::Create("Models", go->transform());
        for (int i = 0; i < models; ++i) GameObject::Create("Model", holder->transform());
        auto* role = go->AddComponent<RoleEntity>();
        role->RoleJob = job;
        return role;
    }
    // Returns the index of the active model, or -1 when none is active. A second active model
    // fails the test without stopping it, and the later index is returned.
    static int Worn(RoleEntity* role) {
        engine::Transform* holder = role->transform()->GetChild(0);
        int worn = -1;
        for (int i = 0; i < holder->childCount(); ++i)
            if (holder->GetChild(i)->gameObject()->activeSelf()) {
                EXPECT_EQ(worn, -1) << "two body models worn";
                worn = i;
            }
        return worn;
    }
};

TEST_F(RoleEntityTest, SecretariesAlternateTheirTwoModelsAndThePresidentWearsTheFirst) {
    struct Case {
        RoleJob job;
        int station, roleId, models, worn;
    };
    // With two models the secretaries' expected index follows (roleId + 1) % 2: ids 0, 1, 2 give
    // 1, 0, 1. The president's row has three models, yet index 0 is expected.
    const Case cases[] = {
        {RoleJob::Secretary, 1, 0, 2, 1},
        {RoleJob::Secretary, 1, 1, 2, 0},
        {RoleJob::Secretary, 1, 2, 2, 1},
        {RoleJob::President, 0, 0, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roleId);
        // A new character for each case, so no model switched on by an earlier Init can be
        // counted.
        RoleEntity* role = Make(c.job, c.models);
        role->Init(c.station, c.roleId, 5, Money(15, 0));
        EXPECT_EQ(Worn(role), c.worn);
    }
}

TEST_F(RoleEntityTest, InitKeepsIdentityCycleAndIncomeAndSetsTheAgentsSpeed) {
    RoleEntity* role = Make(RoleJob::Staff, 4);
    auto* agent = role->gameObject()->AddComponent<engine::NavMeshAgent>();
    role->Agent = agent;
    // Set before Init, which is the call expected to carry it over to the agent.
    role->moveSpeed = 2.5f;
    role->Init(7, 3, 4.5f, Money(9, 2));
    EXPECT_EQ(role->StationId(), 7);
    EXPECT_EQ(role->RoleId(), 3);
    EXPECT_FLOAT_EQ(role->ArrestTime(), 4.5f);
    EXPECT_EQ(role->IncomeMoney().CompareTo(Money(9, 2)), 0);
    EXPECT_FLOAT_EQ(agent->speed, 2.5f);
    EXPECT_NE(Worn(role), -1) << "staff wear one of their models";
    // Updates replace the values given to Init and do not add to them: 4.5 becomes 3, not 7.5.
    role->UpdateIncome(Money(1, 3));
    role->UpdateWorkTime(3);
    EXPECT_EQ(role->IncomeMoney().CompareTo(Money(1, 3)), 0);
    EXPECT_FLOAT_EQ(role->ArrestTime(), 3.0f);
}

TEST_F(RoleEntityTest, EmptyModelHolderIsLoggedAndTheCharacterKeepsNoAnimator) {
    RoleEntity* role = Make(RoleJob::Staff, 0);
    engine::LogCapture log;
    role->Init(2, 0, 5, Money(1, 0));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no body model"), 1);
    EXPECT_EQ(role->Animator, nullptr);
    // The missing model does not cut Init short: the station is still recorded.
    EXPECT_EQ(role->StationId(), 2);
}

TEST_F(RoleEntityTest, ManagerKeepsCharactersByJobAndRefusesASecondPresident) {
    RoleFsmManager* manager = RoleFsmManager::Instance();
    RoleEntity* president = Make(RoleJob::President, 1);
    RoleEntity* staff = Make(RoleJob::Staff, 1);
    RoleEntity* secretary = Make(RoleJob::Secretary, 2);
    manager->AddRole(president);
    manager->AddRole(staff);
    manager->AddRole(secretary);
    // Capturing starts after the three accepted characters, so the one error counted belongs to
    // the second president.
    engine::LogCapture log;
    manager->AddRole(Make(RoleJob::President, 1));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "second president"), 1);
    EXPECT_EQ(manager->President(), president);
    // One entry in each list also shows that the refused president was not filed under another
    // job.
    ASSERT_EQ(manager->Staff().size(), 1u);
    EXPECT_EQ(manager->Staff()[0].get(), staff);
    ASSERT_EQ(manager->Secretaries().size(), 1u);
    EXPECT_EQ(manager->Secretaries()[0].get(), secretary);
}

}  // namespace

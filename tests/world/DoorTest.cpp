// A door from the game's door template, at the origin, with small bodies moved in and out of its
// two trigger volumes through the trigger system (a body in the doorway touches both, as a
// walking character does): which way it swings, when it closes and what
// it plays, the obstacle's delay, forced openings, bodies that are not characters, and a
// character that was inside when the door was switched on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharacterStandIn.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneLoader.h"
#include "support/EngineFixture.h"
#include "world/Door.h"
#include "world/DoorTrigger.h"

namespace {

using engine::Vector3;
using Status = Door::EDoorStatus;

enum class Place { Inner, Doorway, Outer, Away };

Vector3 PositionOf(Place p) {
    switch (p) {
        case Place::Inner:
            return {0, 1, -1.5f};  // in the inner volume only
        case Place::Doorway:
            return {0, 1, 0};  // in the doorway, touching both volumes
        case Place::Outer:
            return {0, 1, 1.5f};  // in the outer volume only
        case Place::Away:
            return {0, 1, -10};
    }
    return {};
}

class DoorTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const engine::GameObject* tmpl = engine::Templates::Get("door");
        ASSERT_NE(tmpl, nullptr);
        doorObj = engine::Instantiate(tmpl);
        door = doorObj->GetComponent<Door>();
        ASSERT_NE(door, nullptr);
        obstacle = doorObj->GetComponentInChildren<engine::NavMeshObstacle>(true);
        ASSERT_NE(obstacle, nullptr);
    }
    // A small body standing away from the door; a character unless told otherwise.
    engine::GameObject* Body(bool character = true) {
        auto* go = engine::GameObject::Create("Body");
        go->AddComponent<engine::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
        if (character) worldtest::MarkAsCharacter(go);
        go->transform()->SetPosition(PositionOf(Place::Away));
        return go;
    }
    void Move(engine::GameObject* body, Place p) {
        body->transform()->SetPosition(PositionOf(p));
        Step();
    }

    engine::GameObject* doorObj = nullptr;
    Door* door = nullptr;
    engine::NavMeshObstacle* obstacle = nullptr;
};

struct DoorMove {
    int body;
    Place to;
    Status expected;
    const char* lastAni;
};
struct Scenario {
    const char* name;
    Door::EDoorType type;
    std::vector<DoorMove> moves;
};

TEST_F(DoorTest, SwingsAwayFromTheCharacterAndClosesWhenTheVolumesAreEmpty) {
    const std::vector<Scenario> scenarios = {
        {"a walk from the inner side out through a push door",
         Door::EDoorType::Push,
         {{0, Place::Inner, Status::OutOpen, "OutOpen"},
          {0, Place::Doorway, Status::OutOpen, "OutOpen"},
          {0, Place::Outer, Status::OutOpen, "OutOpen"},  // never swings over to the other side
          {0, Place::Away, Status::Close, "OutClose"}}},
        {"a walk from the outer side in through a pull door",
         Door::EDoorType::Pull,
         {{0, Place::Outer, Status::OutOpen, "OutOpen"},
          {0, Place::Doorway, Status::OutOpen, "OutOpen"},
          {0, Place::Inner, Status::OutOpen, "OutOpen"},
          {0, Place::Away, Status::Close, "OutClose"}}},
        {"two on the inner side of a pull door, one leaves, then the other",
         Door::EDoorType::Pull,
         {{0, Place::Inner, Status::InnerOpen, "InnerOpen"},
          {1, Place::Inner, Status::InnerOpen, "InnerOpen"},
          {0, Place::Away, Status::InnerOpen, "InnerOpen"},
          {1, Place::Away, Status::Close, "InnerClose"}}},
        {"two on the inner side of a push door",
         Door::EDoorType::Push,
         {{0, Place::Inner, Status::OutOpen, "OutOpen"},
          {1, Place::Inner, Status::OutOpen, "OutOpen"},
          {1, Place::Away, Status::OutOpen, "OutOpen"},
          {0, Place::Away, Status::Close, "OutClose"}}},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        doorObj->SetActive(false);
        door->_doorType = s.type;
        doorObj->SetActive(true);
        std::vector<engine::GameObject*> bodies = {Body(), Body()};
        Step();
        for (const DoorMove& m : s.moves) {
            Move(bodies[m.body], m.to);
            EXPECT_EQ(door->DoorStatus(), m.expected);
            EXPECT_EQ(door->lastAniName, m.lastAni);
        }
        for (auto* b : bodies) engine::Object::DestroyImmediate(b);
        Step();
    }
}

TEST_F(DoorTest, TheObstacleComesOn07SecondsAfterAnOpeningAndNeverForAShortOne) {
    engine::GameObject* body = Body();
    Step();
    Move(body, Place::Inner);
    bool everOn = false;
    for (int i = 0; i < 18; ++i) {  // 0.3 s
        Step();
        everOn = everOn || obstacle->enabled();
    }
    Move(body, Place::Away);
    StepSeconds(1.0f);
    EXPECT_FALSE(everOn || obstacle->enabled()) << "a door closed 0.3 s after opening";

    Move(body, Place::Inner);
    StepSeconds(0.6f);
    EXPECT_FALSE(obstacle->enabled());
    StepSeconds(0.2f);
    EXPECT_TRUE(obstacle->enabled()) << "open for 0.8 s";
    Move(body, Place::Away);
    EXPECT_FALSE(obstacle->enabled()) << "closing frees the doorway at once";
}

TEST_F(DoorTest, AForcedOpeningHoldsUntilACharacterIsSeenAndThenLeaves) {
    door->ForceOpenDoor(true);  // as if from the outer side: a push door swings inward
    EXPECT_EQ(door->DoorStatus(), Status::InnerOpen);
    StepSeconds(2.0f);
    EXPECT_EQ(door->DoorStatus(), Status::InnerOpen);
    engine::GameObject* body = Body();
    Move(body, Place::Outer);
    EXPECT_EQ(door->outOpenCount, 0);
    Move(body, Place::Away);
    EXPECT_EQ(door->DoorStatus(), Status::Close);
}

TEST_F(DoorTest, BodiesThatAreNotCharactersLeaveTheDoorShut) {
    engine::GameObject* car = Body(/*character=*/false);
    Step();
    Move(car, Place::Inner);
    Move(car, Place::Outer);
    EXPECT_EQ(door->DoorStatus(), Status::Close);
    EXPECT_EQ(door->lastAniName, "IdleClose");
}

// Switching a door on clears its counts; a character already inside then leaves uncounted.
// The count stays at zero, so the next character still opens the door.
TEST_F(DoorTest, ACharacterThatWasInsideWhenTheDoorCameOnDoesNotJamIt) {
    engine::GameObject* first = Body();
    Step();
    Move(first, Place::Inner);
    doorObj->SetActive(false);
    doorObj->SetActive(true);
    EXPECT_EQ(door->lastAniName, "IdleClose");
    Move(first, Place::Away);
    engine::GameObject* second = Body();
    Step();
    Move(second, Place::Inner);
    EXPECT_EQ(door->DoorStatus(), Status::OutOpen);
    Move(second, Place::Away);
    EXPECT_EQ(door->DoorStatus(), Status::Close);
}

// After the door came back on with a character still inside (count 0), a recount finds the
// character and opens the door.
TEST_F(DoorTest, ARecountFindsTheCharactersInsideAndRefreshesTheDoor) {
    engine::GameObject* body = Body();
    Step();
    Move(body, Place::Inner);
    doorObj->SetActive(false);
    doorObj->SetActive(true);
    ASSERT_EQ(door->_innerTrigger->TriggerCount(), 0);
    ASSERT_EQ(door->DoorStatus(), Status::Close);
    door->_innerTrigger->Clear();
    Step(4);
    EXPECT_EQ(door->_innerTrigger->TriggerCount(), 1);
    EXPECT_EQ(door->DoorStatus(), Status::OutOpen);
    Move(body, Place::Away);
    EXPECT_EQ(door->DoorStatus(), Status::Close);
}

}  // namespace

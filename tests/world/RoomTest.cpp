// Rooms on small scenes built in code: a room's spots and queue points as Init finds them, its
// free spot and fullness, and the room manager's lists, visitable kinds and searches.
#include "world/RoomEntity.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "framework/event/EventSystem.h"
#include "state/config/ConfigEnums.h"
#include "support/EngineFixture.h"
#include "world/RoomManager.h"

namespace {

using engine::GameObject;

// Builds rooms from bare game objects and checks what RoomEntity and RoomManager make of them.
// MakeRoom hangs the child nodes on the object first, then calls Init, which reads them, and then
// registers the spots. A room enters the lists of the shared RoomManager through Unlock, so the
// manager tests unlock their rooms before searching. Those lists outlive a room variable, and the
// toilet test therefore resets the world between its cases.
class RoomTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneManager::CreateEmptyScene("rooms");
    }
    // A room object at `position` with `spots` spot nodes under "EntityNode" and `points`
    // queue points under "LineUpNode" (no queue node at all when points < 0).
    static RoomEntity* MakeRoom(RoomType type, engine::Vector3 position, int spots, int points) {
        // The name carries the kind's number, so a lounge is "Room_2" and two lounges share a
        // name; tests tell such rooms apart by pointer or rename them.
        GameObject* go = GameObject::Create("Room_" + std::to_string(static_cast<int>(type)));
        go->transform()->SetPosition(position);
        Child(go, "EntityNode", "Spot", spots);
        // Zero points still makes an empty LineUpNode, which is a different case from having no
        // node.
        if (points >= 0) Child(go, "LineUpNode", "Point", points);
        auto* room = go->AddComponent<RoomEntity>();
        room->Init(type);
        for (int k = 0; k < spots; ++k) room->AddActionSpot(k);
        return room;
    }
    static void Child(GameObject* parent, const char* name, const char* kid, int count) {
        GameObject* node = GameObject::Create(name);
        node->transform()->SetParent(parent->transform(), false);
        for (int k = 0; k < count; ++k)
            GameObject::Create(kid + std::to_string(k))
                ->transform()
                ->SetParent(node->transform(), false);
    }
};

TEST_F(RoomTest, SpotsAndQueuePointsComeFromTheRoomsNodes) {
    engine::LogCapture log;
    RoomEntity* room = MakeRoom(RoomType::Lounge, {}, 3, 4);
    EXPECT_EQ(room->RoomType(), static_cast<int>(RoomType::Lounge));
    ASSERT_EQ(room->ActionTrans().size(), 3u);
    EXPECT_EQ(room->ActionTrans()[2]->gameObject()->name, "Spot2");
    EXPECT_EQ(room->GetLineUpTrans(0)->gameObject()->name, "Point0");
    // Four points end at index 3, so index 7 is held at the last point and a long queue still gets
    // a place to stand.
    EXPECT_EQ(room->GetLineUpTrans(7)->gameObject()->name, "Point3") << "past the last point";

    EXPECT_EQ(room->GetFreeSpot(), 0);
    room->ActionSpots()[0] = true;
    room->ActionSpots()[2] = true;
    EXPECT_EQ(room->GetFreeSpot(), 1);
    EXPECT_FALSE(room->IsFull());
    room->ActionSpots()[1] = true;
    EXPECT_EQ(room->GetFreeSpot(), -1);
    EXPECT_TRUE(room->IsFull());
    // Spot 1 is taken at this moment; resetting its flag here would offer an occupied spot to a
    // second visitor.
    room->AddActionSpot(1);
    EXPECT_TRUE(room->ActionSpots()[1]) << "adding a spot that exists keeps its state";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    RoomEntity* bare = MakeRoom(RoomType::Gym, {}, 0, 2);
    EXPECT_EQ(bare->GetFreeSpot(), -1);
    EXPECT_TRUE(bare->IsFull()) << "a room with no spot is full";
}

TEST_F(RoomTest, APresidentsRoomUsesItsActionNodeAndAQueueWithoutPointsGetsOne) {
    GameObject* go = GameObject::Create("Station_0");
    GameObject::Create("ActionNode")->transform()->SetParent(go->transform(), false);
    // These two points are decoys: a president's room must take its ActionNode and ignore what
    // lies under EntityNode.
    Child(go, "EntityNode", "Point_", 2);
    Child(go, "LineUpNode", "Point_", 0);
    auto* room = go->AddComponent<RoomEntity>();
    // Capturing starts after the nodes are built, so the single error counted below comes from
    // Init.
    engine::LogCapture log;
    room->Init(RoomType::President);
    ASSERT_EQ(room->ActionTrans().size(), 1u);
    EXPECT_EQ(room->ActionTrans()[0]->gameObject()->name, "ActionNode");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Station_0 的 LineUpNode 没有子节点"), 1);
    ASSERT_NE(room->GetLineUpTrans(0), nullptr);
    // Init fills the empty queue node with a point of its own, so the first place in the queue is
    // never null.
    EXPECT_EQ(room->GetLineUpTrans(0)->gameObject()->name, "Point");
    EXPECT_EQ(room->GetLineUpTrans(0)->parent()->gameObject()->name, "LineUpNode");
}

TEST_F(RoomTest, BuiltRoomsAreListedByKindAndOnlyVisitableKindsAreOffered) {
    RoomManager* rooms = RoomManager::Instance();
    RoomEntity* lounge = MakeRoom(RoomType::Lounge, {}, 1, 1);
    lounge->Unlock();
    EXPECT_EQ(rooms->UnlockedRoomTypes, std::vector<int>{2});
    // Unlocking the same lounge again must add nothing; with the second lounge below, the list
    // holds two entries, not three.
    lounge->Unlock();
    MakeRoom(RoomType::Lounge, {}, 1, 1)->Unlock();
    EXPECT_EQ(rooms->Lounges.size(), 2u) << "a room is listed once";
    MakeRoom(RoomType::ReceptionRooom, {}, 1, 1)->Unlock();
    MakeRoom(RoomType::President, {}, 0, 1)->Unlock();
    MakeRoom(RoomType::Canteen, {}, 1, 1)->Unlock();
    EXPECT_EQ(rooms->UnlockedRoomTypes, (std::vector<int>{2, 6}));
    EXPECT_EQ(rooms->FindRoom(static_cast<int>(RoomType::Lounge)), lounge);
    EXPECT_NE(rooms->FindRoom(static_cast<int>(RoomType::ReceptionRooom)), nullptr);
    EXPECT_EQ(rooms->FindRoom(static_cast<int>(RoomType::Toilet)), nullptr);
    EXPECT_EQ(rooms->FindRoom(static_cast<int>(RoomType::Gym)), nullptr) << "no gym built";
    RoomEntity* gym = MakeRoom(RoomType::Gym, {}, 1, 1);
    gym->Unlock();
    EXPECT_EQ(rooms->FindRoom(static_cast<int>(RoomType::Gym)), gym);

    engine::LogCapture log;
    MakeRoom(RoomType::None, {}, 1, 1)->Unlock();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "未识别的房间类型 : None"), 1);
    // Kinds stand in the order they were first unlocked, not sorted: the gym's 4 comes after 6.
    EXPECT_EQ(rooms->UnlockedRoomTypes, (std::vector<int>{2, 6, 4}))
        << "a kind with no room list is never offered to staff";
}

TEST_F(RoomTest, TheClosestToiletCountsOnlyToiletsNearerThanEveryOneBeforeIt) {
    // A full toilet at distance 2 and a free one at distance 3 from the visitor.
    const engine::Vector3 visitor{0, 0, 0};
    struct Case {
        const char* name;
        bool fullFirst;
        const char* expected;
    };
    const Case cases[] = {{"full one first: the nearer, full one", true, "near"},
                          {"free one first: the free one", false, "far"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset, the toilets unlocked in the first case would still be listed ahead of
        // those of the second.
        engine::Engine::ResetWorld();
        engine::SceneManager::CreateEmptyScene("rooms");
        RoomEntity* near = MakeRoom(RoomType::Toilet, {2, 0, 0}, 1, 1);
        near->gameObject()->name = "near";
        near->ActionSpots()[0] = true;
        RoomEntity* far = MakeRoom(RoomType::Toilet, {0, 0, 3}, 1, 1);
        far->gameObject()->name = "far";
        // Unlock order is search order. Near first: 2 is the best distance, the free toilet at 3
        // is not nearer, and the full one remains the answer. Far first: the free toilet at 3 is
        // held, and the nearer one at 2 does not replace it because it is full.
        if (c.fullFirst) {
            near->Unlock();
            far->Unlock();
        } else {
            far->Unlock();
            near->Unlock();
        }
        RoomEntity* found = RoomManager::Instance()->FindClosestToilet(visitor);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->gameObject()->name, c.expected);
        // No lounge stands in this scene; asked for one with a position, FindRoom answers with the
        // same toilet.
        EXPECT_EQ(RoomManager::Instance()->FindRoom(static_cast<int>(RoomType::Lounge), visitor),
                  found);
    }
    engine::Engine::ResetWorld();
    engine::SceneManager::CreateEmptyScene("rooms");
    EXPECT_EQ(RoomManager::Instance()->FindClosestToilet(visitor), nullptr);
}

}  // namespace

// Taps on stations and the ground, routed as real presses: the mouse is injected and the
// physics raycaster of an orthographic camera looking straight down (72 pixels a unit, the
// origin at the screen's centre) delivers them. Station 2 lies at the origin, its collider
// 2 x 2; the ground lies far to the side. Also the station model set that shows its own model.
#include <gtest/gtest.h>

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsRaycaster.h"
#include "engine/render/Camera.h"
#include "framework/event/EventName.h"
#include "framework/event/EventSystem.h"
#include "world/ExpManager.h"
#include "world/PlaneClickHandler.h"
#include "world/StationModelInit.h"
#include "world/WorldFixture.h"

namespace worldtest {
namespace {

using engine::Input;
using engine::Vector2;
using Kelvo::Event::EventName;

// A tap travels from injected mouse input through the event system and the raycaster to the
// handler on the object hit, StationButtonHandler or PlaneClickHandler. The results are read at
// the far ends: levels and money in GameData, calls recorded by the fake panels, and level-up
// events collected in announced. World must run before Tap, since it places the colliders and lets
// the new objects start.
class StationTapTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Input and the event system keep static state, so both are reset before and after each
        // test; a button left down would otherwise reach the next one.
        Input::Reset();
        engine::EventSystem::Reset();
        engine::Camera::SetScreenSize(1280, 720);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 10, 0});
        cam->transform()->SetEulerAngles({90, 0, 0});
        cam->AddComponent<engine::Camera>()->orthographic = true;
        cam->AddComponent<engine::PhysicsRaycaster>();
        Registered<IStationPanels>::Set(&panels);
        // Records every announcement as a pair of id and level, so a test can check the values and
        // also that there was exactly one.
        Kelvo::Event::EventSystem::AddListener(
            EventName::OnStationLevelUp, this, "Record",
            [this](int id, int level) { announced.emplace_back(id, level); });
    }
    void TearDown() override {
        Registered<IStationPanels>::Clear(&panels);
        Input::Reset();
        engine::EventSystem::Reset();
        WorldTest::TearDown();
    }
    // Stations 0..3, station 2 at the origin with a collider; station 3 is the reception room.
    void World(std::vector<std::pair<int, int>> levels, std::vector<std::pair<int, int>> lv = {}) {
        ExcelConfig::SetInstance(Tables(4, {{3, RoomType::ReceptionRooom}}, lv));
        StationManager* manager = MakeWorld(4);
        for (int id = 0; id < 4; ++id) {
            Transform* st = manager->stationRoot->GetChild(id);
            // The others go to x = 100, 200 and 400. Half the screen is 640 / 72, about 8.9 units,
            // so they are out of view and a tap at the centre can hit station 2 alone.
            st->SetPosition({id == 2 ? 0.0f : 100.0f * static_cast<float>(id + 1), 0, 0});
            st->gameObject()->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
        }
        manager->stationRoot->GetChild(3)->gameObject()->AddComponent<FakeRoom>();
        manager->InitDataDic(4);
        SaveLevels(levels, 4);
        GameObject::Create("ExpManager")->AddComponent<ExpManager>()->Init();
        manager->Init();
        // A new object starts in its first frame, so one has to pass before the first tap.
        Step();
    }
    // Press, move and release each get their own frame, because input is looked at once a frame.
    // The move happens with the button held, so the distance between the two points decides
    // whether it was a tap or a drag.
    static void Tap(Vector2 from, Vector2 to) {
        Input::InjectMousePosition(from);
        Input::InjectMouseButton(0, true);
        Step();
        Input::InjectMousePosition(to);
        Step();
        Input::InjectMouseButton(0, false);
        Step();
    }
    static constexpr Vector2 kStation{640, 360};
    FakePanels panels;
    std::vector<std::pair<int, int>> announced;
};

TEST_F(StationTapTest, TapOnAnUnlockableStationBuysItOnceButADragDoesNot) {
    World({{0, 1}, {1, 1}});
    GameData::MoneyIncrease(Money(100, 0));
    Money before = GameData::Money();
    // The limit is 5 pixels inclusive: 5.1 is a drag, 5.0 still a tap. The collider reaches 72
    // pixels from the centre, so both releases are over the station and distance alone makes the
    // difference.
    Tap(kStation, {kStation.x + 5.1f, kStation.y});
    EXPECT_EQ(Station(2)->Level(), 0) << "a drag of 5.1 pixels bought the station";
    Tap(kStation, {kStation.x + 5.0f, kStation.y});
    EXPECT_EQ(Station(2)->Level(), 1);
    EXPECT_EQ(GameData::StationIdLvDic().at(2), 1);
    // The price of 22 is taken once, and the buying tap must not open the panel of the station it
    // has just built.
    EXPECT_EQ(GameData::Money().CompareTo(before - Money(22, 0)), 0);
    EXPECT_EQ(announced, (std::vector<std::pair<int, int>>{{2, 1}}));
    EXPECT_EQ(Station(2)->Staffs().size(), 1u);
    EXPECT_TRUE(panels.opened.empty());
}

TEST_F(StationTapTest, TapThatCannotPayOrIsTooLowChangesNothing) {
    struct Case {
        const char* name;
        int unlockLv;
        bool rich;
    };
    for (const Case& c : {Case{"no money", 1, false}, Case{"level too low", 2, true}}) {
        SCOPED_TRACE(c.name);
        NewGame();
        // NewGame knows nothing of this fixture member, so it is emptied by hand for each case.
        announced.clear();
        World({{0, 1}, {1, 1}}, {{2, c.unlockLv}});
        // One obstacle at a time: the rich case can fail on level alone, while the poor one spends
        // its whole balance and has the lower level demand.
        if (c.rich)
            GameData::MoneyIncrease(Money(100, 0));
        else
            GameData::MoneyConsume(GameData::Money());
        // Forced on so that the tap reaches the click code; a disabled handler would pass this
        // test without its checks ever running.
        Station(2)->GetComponent<StationButtonHandler>()->SetEnabled(true);
        Money before = GameData::Money();
        Tap(kStation, kStation);
        EXPECT_EQ(Station(2)->Level(), 0);
        EXPECT_EQ(GameData::Money().CompareTo(before), 0);
        EXPECT_TRUE(announced.empty());
    }
}

TEST_F(StationTapTest, TapOnABuiltStationOpensItsPanelUnlessItsBubbleIsOpen) {
    World({{0, 1}, {1, 1}, {2, 1}});
    Tap(kStation, kStation);
    EXPECT_EQ(panels.opened, (std::vector<int>{2}));
    // An open bubble blocks the panel of its own station alone: with 2 nothing is added, with 4
    // the tap opens station 2 again.
    panels.bubbleFor = 2;
    Tap(kStation, kStation);
    EXPECT_EQ(panels.opened, (std::vector<int>{2}));
    panels.bubbleFor = 4;
    Tap(kStation, kStation);
    EXPECT_EQ(panels.opened, (std::vector<int>{2, 2}));
}

TEST_F(StationTapTest, ABuiltReceptionRoomNeverOpens) {
    World({{0, 1}, {1, 1}, {3, 1}});
    GameData::MoneyIncrease(Money(100, 0));
    auto* handler = Station(3)->GetComponent<StationButtonHandler>();
    // Station 3 lies off screen, so the handler is called directly. The money makes sure that a
    // wrong purchase or upgrade could be paid for and would show up in announced.
    handler->OnClick();
    EXPECT_TRUE(panels.opened.empty());
    EXPECT_TRUE(announced.empty());
}

TEST_F(StationTapTest, GroundTapClosesTheBubblesOnlyAfterTheGuideAndWhenStill) {
    World({{0, 1}, {1, 1}});
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({-6, 0, 0});  // 432 pixels left of the centre
    // 4 units are 288 pixels, so the ground spans x from 64 to 352 on screen and the longest drag
    // below, 30 pixels from 208, still ends on it.
    ground->AddComponent<engine::BoxCollider>()->size = {4, 0.2f, 4};
    ground->AddComponent<PlaneClickHandler>();
    const Vector2 at{640 - 432, 360};
    Tap(at, at);
    EXPECT_EQ(panels.hidden, 0) << "the first-run guide is still on";
    GameData::CompleteGuide();
    struct Case {
        float moved;
        int hidden;
    };
    // The expected count adds up over the cases: 0 and 0.9 pixels each close the bubbles once,
    // while 1.0 and 30 leave it at 2. The ground accepts less than one pixel, far stricter than a
    // station's 5.
    for (Case c : {Case{0.0f, 1}, Case{0.9f, 2}, Case{1.0f, 2}, Case{30.0f, 2}}) {
        SCOPED_TRACE(c.moved);
        Tap(at, {at.x + c.moved, at.y});
        EXPECT_EQ(panels.hidden, c.hidden);
    }
}

TEST_F(StationTapTest, StationModelSetShowsTheModelOfItsOwnStationOnceIdsAreGiven) {
    ExcelConfig::SetInstance(Tables(4));
    StationManager* manager = MakeWorld(4);
    GameObject* set = Add(manager->stationRoot->GetChild(2)->gameObject(), "Models");
    for (int i = 0; i < 4; ++i) Add(set, fmt::format("Model_{}", i));
    set->AddComponent<StationModelInit>();
    Step(3);  // started before the registry: it waits
    EXPECT_EQ(ShownChildren(set->transform()), 4);
    // Init gives the stations their ids; in the next frame the set finds it belongs to station 2
    // and hides the other three models.
    manager->Init();
    Step();
    EXPECT_EQ(ShownChildren(set->transform()), 1);
    EXPECT_TRUE(set->transform()->GetChild(2)->gameObject()->activeSelf());
}

}  // namespace
}  // namespace worldtest

// A station's levels, prices, income, upgrades, work places and looks, on small worlds built in
// code (WorldFixture.h): three to five stations of three work places each, tables made in code.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "framework/event/EventName.h"
#include "framework/event/EventSystem.h"
#include "roles/RoleFsmManager.h"
#include "world/LayerRootManager.h"
#include "world/RoomEntity.h"
#include "world/RoomManager.h"
#include "world/WorldFixture.h"

namespace worldtest {
namespace {

using engine::LogLevel;

// Takes stations through start-up, upgrades and destruction, and checks that live levels, saved
// maps, workers and visible parts agree. The order of the set-up matters: the tables are
// installed, MakeWorld builds the scene, InitDataDic runs before SaveLevels and the extra GameData
// steps, and manager->Init() then brings the stations up from that save. Tests that need just an
// unbuilt station leave the saving out. Expected amounts follow from the tables made in code, and
// sums of money are compared through CompareTo.
bool SameMoney(Money a, Money b) {
    return a.CompareTo(b) == 0;
}

// The empty subclass gives these tests a suite name of their own, while the set-up stays in
// WorldTest.
class StationEntityTest : public WorldTest {};

TEST_F(StationEntityTest, BuiltOfficeEarnsIncomeTimesCycleAndSeatsOneWorkerPerWorkPlace) {
    ExcelConfig::SetInstance(Tables(3));
    StationManager* manager = MakeWorld(3);
    manager->InitDataDic(3);
    SaveLevels({{2, 1}}, 3);
    GameData::StationPositionUp(2);  // two work places
    engine::LogCapture log;
    manager->Init();
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << Errors(log);

    StationEntity* office = Station(2);
    // Level 1: income 3 a second of cycle, cycle 5 s.
    EXPECT_TRUE(SameMoney(office->IncomeMoney(), Money(15, 0)));
    EXPECT_TRUE(SameMoney(office->LevelUpCost, Money(10, 0)));
    ASSERT_EQ(office->Staffs().size(), 2u);
    // Worker k has role id k and stands on child k of the station's EntityNode, so the order of
    // Staffs() is the order of the work points.
    for (int k = 0; k < 2; ++k) {
        RoleEntity* role = office->Staffs()[k].get();
        EXPECT_EQ(role->RoleId(), k);
        EXPECT_EQ(role->StationId(), 2);
        EXPECT_FLOAT_EQ(role->ArrestTime(), 5.0f);
        EXPECT_EQ(role->transform()->position(),
                  office->transform()->Find("EntityNode")->GetChild(k)->position());
    }
    // This is another EntityNode than the one with the work points: it lies under the art and
    // holds the desks, of which just the two in use are shown.
    EXPECT_EQ(ShownChildren(office->transform()->Find("ArtNode/MMFPlay_BuildLock/EntityNode")), 2);
    EXPECT_TRUE(office->transform()->Find("ArtNode")->gameObject()->activeSelf());
    EXPECT_FALSE(office->transform()->Find("Locked")->gameObject()->activeSelf());
    EXPECT_TRUE(office->GetComponent<StationButtonHandler>()->enabled());
    // The shared manager counts staff across the whole world, so 2 also proves that the unbuilt
    // stations brought nobody.
    EXPECT_EQ(RoleFsmManager::Instance()->Staff().size(), 2u);
    for (const auto& role : office->Staffs())
        EXPECT_EQ(role->transform()->parent(), LayerRootManager::Instance()->RoleParentTrans.get())
            << "a character outside the run-time layer";

    // Unbuilt station 1 waits locked, with its tap handler off.
    StationEntity* locked = Station(1);
    EXPECT_FALSE(locked->GetComponent<StationButtonHandler>()->enabled());
    EXPECT_TRUE(locked->transform()->Find("Locked")->gameObject()->activeSelf());
    EXPECT_TRUE(locked->Staffs().empty());
}

TEST_F(StationEntityTest, UnbuiltPriceTurnsWhiteWhenAffordableAndStopsListeningOnceBuilt) {
    ExcelConfig::SetInstance(Tables(3));
    StationManager* manager = MakeWorld(3);
    // Emptying the purse makes the starting colour certain: the price of 22 cannot be paid,
    // whatever a new game begins with.
    GameData::MoneyConsume(GameData::Money());  // nothing left
    manager->Init();
    StationEntity* office = Station(2);
    auto* price = office->transform()
                      ->Find("Locked/LockUi/Canvas/LockUi/UnLock/RoomNameText (TMP)_1")
                      ->gameObject()
                      ->GetComponent<engine::Text>();
    auto* name = office->transform()
                     ->Find("Locked/LockUi/Canvas/LockUi/UnLock/RoomNameText (TMP)")
                     ->gameObject()
                     ->GetComponent<engine::Text>();
    EXPECT_EQ(name->text(), "Station 2");
    EXPECT_EQ(price->text(), " 22 ");
    EXPECT_EQ(price->color, engine::Color(1, 0, 0, 1));

    // From zero this lands exactly on the price, so it tests the boundary: having just enough
    // counts as affordable. No frame is stepped, so the colour must change within the money event
    // itself.
    GameData::MoneyIncrease(Money(22, 0));
    EXPECT_EQ(price->color, engine::Color(1, 1, 1, 1));

    manager->Unlock(2);
    // Blue is neither the red nor the white the station uses, so any later recolouring would show.
    price->color = engine::Color(0, 0, 1, 1);
    GameData::MoneyIncrease(Money(1, 0));
    EXPECT_EQ(price->color, engine::Color(0, 0, 1, 1))
        << "a built station still recolours its price";
}

// Each row: an upgrade on a built office (level 1, time 5 s, one work place, one worker) and
// what it must change.
struct UpgradeCase {
    const char* name;
    // A pointer to the member function lets one loop run four different upgrades.
    void (StationEntity::*upgrade)();
    // The levels expected after the upgrade; all four start at 1, so the single 2 in a row marks
    // what that upgrade may touch.
    int level, timeLevel, positionLevel, fileLevel;
    Money income;  // per cycle, also on the worker
    float cycle;   // the worker's cycle time
    size_t workers;
};

TEST_F(StationEntityTest, EachUpgradeRaisesItsOwnLevelSavesItAndUpdatesTheWorkers) {
    // Before the upgrade a cycle pays 3 x 5 s = 15. LevelUp keeps the 5 s, so 20 means 4 a second
    // at level 2. PositionUp and FileUp leave the 15 as it is, because the income is counted per
    // worker and not for the whole office.
    const UpgradeCase cases[] = {
        {"LevelUp", &StationEntity::LevelUp, 2, 1, 1, 1, Money(20, 0), 5, 1},
        // A shorter cycle pays per cycle at once: 3 x 4 s.
        {"TimeUp", &StationEntity::TimeUp, 1, 2, 1, 1, Money(12, 0), 4, 1},
        {"PositionUp", &StationEntity::PositionUp, 1, 1, 2, 1, Money(15, 0), 5, 2},
        {"FileUp", &StationEntity::FileUp, 1, 1, 1, 2, Money(15, 0), 5, 1},
    };
    for (const UpgradeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from a fresh game; otherwise the time level 2 saved by the TimeUp row
        // would still be there for the rows after it.
        NewGame();
        ExcelConfig::SetInstance(Tables(3));
        StationManager* manager = MakeWorld(3);
        manager->InitDataDic(3);
        SaveLevels({{2, 1}}, 3);
        manager->Init();
        StationEntity* office = Station(2);
        (office->*c.upgrade)();

        EXPECT_EQ(office->Level(), c.level);
        EXPECT_EQ(office->TimeLevel(), c.timeLevel);
        EXPECT_EQ(office->PositionLevel(), c.positionLevel);
        EXPECT_EQ(office->FileLevel(), c.fileLevel);
        // The saved maps are read with no save call in between, so the upgrade itself has to write
        // them along with the live level.
        EXPECT_EQ(GameData::StationIdLvDic().at(2), c.level);
        EXPECT_EQ(GameData::StationTimeDic().at(2), c.timeLevel);
        EXPECT_EQ(GameData::StationPositionDic().at(2), c.positionLevel);
        EXPECT_EQ(GameData::StationFileDic().at(2), c.fileLevel);
        EXPECT_TRUE(SameMoney(office->IncomeMoney(), c.income));
        ASSERT_EQ(office->Staffs().size(), c.workers);
        // Workers carry their own income and cycle time. An upgrade must reach those already
        // seated, and a worker added by PositionUp must start with the same values.
        for (auto& role : office->Staffs()) {
            EXPECT_TRUE(SameMoney(role->IncomeMoney(), c.income));
            EXPECT_FLOAT_EQ(role->ArrestTime(), c.cycle);
        }
    }
}

TEST_F(StationEntityTest, PositionUpSeatsExactlyTheNewWorkerAndShowsItsDesk) {
    ExcelConfig::SetInstance(Tables(3));
    StationManager* manager = MakeWorld(3);
    manager->InitDataDic(3);
    SaveLevels({{2, 1}}, 3);
    // Starting with two places makes the new worker the third, so an upgrade that seated someone
    // at index 0 or 1 again would be noticed.
    GameData::StationPositionUp(2);
    manager->Init();
    StationEntity* office = Station(2);
    ASSERT_EQ(office->Staffs().size(), 2u);
    office->PositionUp();
    ASSERT_EQ(office->Staffs().size(), 3u);
    RoleEntity* added = office->Staffs()[2].get();
    EXPECT_EQ(added->RoleId(), 2);
    EXPECT_EQ(added->transform()->position(),
              office->transform()->Find("EntityNode/Point_2")->position());
    Transform* desks = office->transform()->Find("ArtNode/MMFPlay_BuildLock/EntityNode");
    EXPECT_EQ(ShownChildren(desks), 3);
    // The feedback is looked up on desk 2, the one just added, so the effect has to play on the
    // new desk.
    EXPECT_TRUE(
        desks->GetChild(2)->gameObject()->GetComponent<engine::FeedbackPlayer>()->IsPlaying());
}

TEST_F(StationEntityTest, RoomGetsActionSpotsInsteadOfWorkers) {
    ExcelConfig::SetInstance(Tables(5, {{4, RoomType::Toilet}}));
    StationManager* manager = MakeWorld(5);
    // The fake must be on the station before Init, because a room station without a room part is
    // given a real RoomEntity. It records the calls the station makes.
    FakeRoom* room = manager->stationRoot->GetChild(4)->gameObject()->AddComponent<FakeRoom>();
    manager->InitDataDic(5);
    SaveLevels({{4, 1}}, 5);
    GameData::StationPositionUp(4);
    manager->Init();
    StationEntity* toilet = Station(4);
    EXPECT_EQ(room->initType, RoomType::Toilet);
    EXPECT_TRUE(room->unlocked);
    EXPECT_EQ(room->spots, (std::vector<int>{0, 1}));
    // Two places gave spots 0 and 1, so the third place asks for spot 2.
    toilet->PositionUp();
    EXPECT_EQ(room->spots, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(toilet->Staffs().empty());
}

// A room station designed without its room part gets one: a built toilet is listed with the
// rooms and takes visitors at its spots.
TEST_F(StationEntityTest, ARoomWithoutItsRoomPartGetsOneAndABuiltOneIsListed) {
    ExcelConfig::SetInstance(Tables(5, {{4, RoomType::Toilet}}));
    StationManager* manager = MakeWorld(5);
    manager->InitDataDic(5);
    SaveLevels({{4, 1}}, 5);
    manager->Init();
    auto* room = Station(4)->GetComponent<RoomEntity>();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->roomType, static_cast<int>(RoomType::Toilet));
    ASSERT_EQ(RoomManager::Instance()->Toilets.size(), 1u);
    EXPECT_EQ(RoomManager::Instance()->Toilets[0].get(), room);
    // No extra place was saved, so the station has its first one alone, and spot 0 is free.
    EXPECT_EQ(room->GetFreeSpot(), 0);
}

TEST_F(StationEntityTest, AStarStepGivesOneGemButNeverOnTheSecretaryStationOrAtStartUp) {
    ExcelConfig::SetInstance(Tables(3));
    StationManager* manager = MakeWorld(3);
    manager->InitDataDic(3);
    // Station 2 starts on star 1; station 1's level 2 would reach star 1 too.
    SaveLevels({{0, 1}, {1, 2}, {2, 2}}, 3);
    manager->Init();
    // Start-up works out the stars of saved stations too; if that paid gems, loading the same game
    // again would pay them again.
    EXPECT_EQ(GameData::Gem(), 0) << "start-up gave a gem";
    Station(0)->LevelUp();  // level 2: star 0 -> 1
    EXPECT_EQ(GameData::Gem(), 1);
    Station(0)->LevelUp();  // level 3: star 2
    EXPECT_EQ(GameData::Gem(), 2);
    // Station 2 was loaded on star 1, so reaching star 2 pays one gem. Had start-up not remembered
    // the loaded star, the step would be measured from 0.
    Station(2)->LevelUp();  // level 3: star 2
    EXPECT_EQ(GameData::Gem(), 3);
    Station(1)->UpdateIncomeAndCost();  // the secretary station never earns one
    EXPECT_EQ(GameData::Gem(), 3);
}

TEST_F(StationEntityTest, CapacityUpIsSavedAsTheSecretaryStationsTimeLevel) {
    ExcelConfig::SetInstance(Tables(3));
    StationManager* manager = MakeWorld(3);
    manager->InitDataDic(3);
    SaveLevels({{0, 1}, {1, 1}}, 3);
    manager->Init();
    StationEntity* secretaries = Station(1);
    // In these tables the capacity is one above the time level: level 1 holds 2 and level 2 holds
    // 3.
    EXPECT_EQ(secretaries->Capacity(), 2);
    secretaries->CapacityUp();
    EXPECT_EQ(secretaries->Capacity(), 3);
    EXPECT_EQ(GameData::StationTimeDic().at(1), 2);
    // The effect is looked for on station 0 although the upgrade was bought on station 1.
    auto* click = Station(0)->ClickFeedback();
    ASSERT_NE(click, nullptr);
    EXPECT_TRUE(click->IsPlaying()) << "the president's office plays the click";
}

// Each row: an upgrade that would pass the table or the work places; it logs and changes
// nothing.
TEST_F(StationEntityTest, UpgradesPastTheTableOrTheWorkPlacesLogAndChangeNothing) {
    struct Case {
        const char* name;
        // Work points the scene is built with, which limit the position level apart from the
        // tables.
        int places;
        std::pair<int, int> saved;  // level map entry for station 2
        // Runs after SaveLevels and before Init, so what it adds is part of the save the station
        // starts from.
        void (*prepare)();
        void (StationEntity::*upgrade)();
        // Text that must appear in exactly one error; it names the level or place that was asked
        // for, not the current one.
        const char* fragment;
    };
    const Case cases[] = {
        {"main level past the last row", 3, {2, 4}, [] {}, &StationEntity::LevelUp, "main level 5"},
        {"time past its last level",
         3,
         {2, 1},
         [] {
             // Two steps take the saved time level from 1 to 3, so the TimeUp under test asks for
             // level 4.
             GameData::StationTimeUp(2);
             GameData::StationTimeUp(2);
         },
         &StationEntity::TimeUp,
         "time level 4"},
        {"more places than work points",
         1,
         {2, 1},
         [] {},
         &StationEntity::PositionUp,
         "needs 2 work places, the station has 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewGame();
        ExcelConfig::SetInstance(Tables(3));
        StationManager* manager = MakeWorld(3, c.places);
        manager->InitDataDic(3);
        SaveLevels({c.saved}, 3);
        c.prepare();
        manager->Init();
        StationEntity* office = Station(2);
        // Live and saved values are taken together, so an upgrade that stopped halfway, with one
        // of them raised and the other not, would show as a difference.
        auto before =
            std::tuple(office->Level(), office->TimeLevel(), office->PositionLevel(),
                       office->Staffs().size(), GameData::StationIdLvDic().at(2),
                       GameData::StationTimeDic().at(2), GameData::StationPositionDic().at(2));
        // Opened after Init, so that errors logged at start-up are not counted against the
        // upgrade.
        engine::LogCapture log;
        (office->*c.upgrade)();
        EXPECT_EQ(log.Count(LogLevel::Error, c.fragment), 1) << Errors(log);
        EXPECT_EQ(before, std::tuple(office->Level(), office->TimeLevel(), office->PositionLevel(),
                                     office->Staffs().size(), GameData::StationIdLvDic().at(2),
                                     GameData::StationTimeDic().at(2),
                                     GameData::StationPositionDic().at(2)));
    }
}

TEST_F(StationEntityTest, SavedPositionBeyondTheWorkPointsFillsOnlyThePointsThereAre) {
    ExcelConfig::SetInstance(Tables(3));
    // The scene offers one work point per station, while the save below asks for three places.
    StationManager* manager = MakeWorld(3, 1);
    manager->InitDataDic(3);
    SaveLevels({{2, 1}}, 3);
    GameData::StationPositionUp(2);
    GameData::StationPositionUp(2);  // three places; the scene has one
    engine::LogCapture log;
    manager->Init();
    EXPECT_EQ(log.Count(LogLevel::Error, "3 work places in use, the station has 1"), 1)
        << Errors(log);
    // Unlike a refused PositionUp, start-up carries on: it logs the shortage once and seats one
    // worker on the one point.
    EXPECT_EQ(Station(2)->Staffs().size(), 1u);
}

TEST_F(StationEntityTest, DestroyedStationNoLongerListensToMoney) {
    ExcelConfig::SetInstance(Tables(3));
    StationManager* manager = MakeWorld(3);
    // Nothing is saved, so station 2 starts unbuilt, the state in which it listens to money to
    // colour its price.
    manager->Init();
    // The immediate form matters: the station has to be gone before the money event below, not at
    // some later point in the frame.
    engine::Object::DestroyImmediate(Station(2)->gameObject());
    engine::LogCapture log;
    GameData::MoneyIncrease(Money(5, 0));  // would reach a freed station if it still listened
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << Errors(log);
}

}  // namespace
}  // namespace worldtest

// The station registry: numbering, seeding of the saved maps, the document timer, the
// secretaries' routing and unlocking, on small worlds built in code (WorldFixture.h).
#include <gtest/gtest.h>

#include "roles/RoleFsmManager.h"
#include "state/SdkWrap.h"
#include "world/IStationPanels.h"
#include "world/WorldFixture.h"

namespace worldtest {
namespace {

using engine::LogLevel;

// The tests follow the manager from Init, which numbers the stations and fills the saved maps, to
// its three jobs afterwards: generating documents as time passes in Step, answering
// GetStationHaveFolders for a secretary, and Unlock. Routing keeps its state in
// SecretaryOfficeDic, where one entry per secretary is both its claim on a pile and its place on
// the route. Some tests therefore write that map directly to put a secretary in mid-trip.
class StationManagerTest : public WorldTest {
protected:
    // The panels object is a member of the fixture, so its registration must end before it is
    // destroyed. Clear also runs after tests that never registered it.
    void TearDown() override {
        Registered<IStationPanels>::Clear(&panels);
        WorldTest::TearDown();
    }
    // A building of 23 stations with the given folders saved on the piles.
    StationManager* Building(const std::vector<std::pair<int, int>>& folders) {
        // Folder counts go in after InitDataDic and before Init, so the stations start with these
        // piles.
        ExcelConfig::SetInstance(Tables(23));
        StationManager* manager = MakeWorld(23, 1);
        manager->InitDataDic(23);
        for (auto [id, count] : folders) GameData::StationFolderChanged(id, count);
        manager->Init();
        return manager;
    }
    // A bare role that belongs to no station's staff; the routing needs just the job, the folder
    // count and the pointer, which is its key in SecretaryOfficeDic.
    RoleEntity* Secretary(const char* name) {
        GameObject* go = GameObject::Create(name);
        auto* role = go->AddComponent<RoleEntity>();
        role->RoleJob = RoleJob::Secretary;
        return role;
    }
    FakePanels panels;
};

TEST_F(StationManagerTest, FirstRunSeedsEverySavedMapWithEveryStation) {
    ExcelConfig::SetInstance(Tables(4));
    StationManager* manager = MakeWorld(4);
    engine::LogCapture log;
    manager->Init();
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << Errors(log);
    EXPECT_EQ(manager->StationCount(), 4);
    for (int id = 0; id < 4; ++id) {
        EXPECT_EQ(Station(id)->StationId(), id);
        EXPECT_EQ(Station(id)->transform()->gameObject()->name, fmt::format("Station_{}", id));
    }
    // Comparing after Restart checks what was written to the save, not what was left in memory.
    // Levels and folders start at 0, while time, position and file levels start at 1.
    Restart();  // what was seeded was saved
    using M = GameData::StationMap;
    EXPECT_EQ(GameData::StationIdLvDic(), (M{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(GameData::StationTimeDic(), (M{{0, 1}, {1, 1}, {2, 1}, {3, 1}}));
    EXPECT_EQ(GameData::StationPositionDic(), (M{{0, 1}, {1, 1}, {2, 1}, {3, 1}}));
    EXPECT_EQ(GameData::StationFileDic(), (M{{0, 1}, {1, 1}, {2, 1}, {3, 1}}));
    EXPECT_EQ(GameData::StationFolderDic(), (M{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
}

TEST_F(StationManagerTest, SaveFromASmallerBuildingGetsTheNewStationsAndKeepsItsOwn) {
    // The two maps are incomplete in different ways: levels lack station 3, folders have station 2
    // alone. Init must fill each map key by key and leave present values as they are, such as
    // level 2 and the 4 folders.
    GameData::InitStationIdLvDic({{0, 1}, {1, 1}, {2, 2}});
    GameData::InitStationFolderDic({{2, 4}});
    ExcelConfig::SetInstance(Tables(4));
    StationManager* manager = MakeWorld(4);
    manager->Init();
    using M = GameData::StationMap;
    EXPECT_EQ(GameData::StationIdLvDic(), (M{{0, 1}, {1, 1}, {2, 2}, {3, 0}}));
    EXPECT_EQ(GameData::StationFolderDic(), (M{{0, 0}, {1, 0}, {2, 4}, {3, 0}}));
    EXPECT_EQ(Station(2)->FolderCount(), 4);
    // Stations 0 to 2 are built and 3 is not, so the current room is the last built one.
    EXPECT_EQ(manager->CurrentRoomId(), 2);
}

TEST_F(StationManagerTest, MissingStationRootLogsAndRegistersNothing) {
    ExcelConfig::SetInstance(Tables(2));
    // stationRoot is left unset on purpose. Init must stop before seeding, so that no map gets
    // entries for stations that were never found.
    auto* manager = GameObject::Create("StationManager")->AddComponent<StationManager>();
    engine::LogCapture log;
    manager->Init();
    EXPECT_EQ(log.Count(LogLevel::Error, "no station root"), 1) << Errors(log);
    EXPECT_EQ(manager->StationCount(), 0);
    EXPECT_TRUE(GameData::StationIdLvDic().empty());
}

TEST_F(StationManagerTest, MoreStationsInTheSceneThanRowsIsReportedAndTheSceneWins) {
    ExcelConfig::SetInstance(Tables(3));
    StationManager* manager = MakeWorld(4);
    engine::LogCapture log;
    manager->Init();
    EXPECT_EQ(log.Count(LogLevel::Error, "和表格中的办公室数量不一样"), 1) << Errors(log);
    // Three rows against four stations: the fourth is still registered, and with no row to read
    // its name stays empty.
    EXPECT_EQ(manager->StationCount(), 4);
    EXPECT_EQ(Station(3)->StationName(), "");
}

TEST_F(StationManagerTest, TimerGeneratesOncePerFrameAfterSixSecondsAndKeepsTheRest) {
    ExcelConfig::SetInstance(Tables(3));
    StationManager* manager = MakeWorld(3);
    manager->InitDataDic(3);
    SaveLevels({{2, 1}}, 3);  // file 1 a minute
    manager->Init();
    StationEntity* office = Station(2);
    Step();  // the first frame of a new object starts it
    // 5.75 and 0.25 are exact in binary, so the sum is exactly 6 and tests the limit itself: the
    // timer must pass 6, not just reach it. The next 0.01 second does that and adds 0.1, a tenth
    // of the rate of 1 a minute.
    manager->time = 5.75f;
    Step(1, 0.25f);  // exactly 6: no generation
    EXPECT_FLOAT_EQ(office->StoredFiles, 0.0f);
    Step(1, 0.01f);
    EXPECT_FLOAT_EQ(office->StoredFiles, 0.1f);
    // 12.7 + 0.3 = 13, which is more than two periods. One generation takes off 6 and leaves 7;
    // the next frame makes it 7.3, generates again and leaves 1.3. Setting the timer to zero
    // instead would lose documents after a slow frame.
    manager->time = 12.7f;  // two periods due: one a frame
    Step(1, 0.3f);
    EXPECT_FLOAT_EQ(office->StoredFiles, 0.2f);
    EXPECT_NEAR(manager->time, 7.0f, 1e-4);
    Step(1, 0.3f);
    EXPECT_NEAR(office->StoredFiles, 0.3f, 1e-6);
    EXPECT_NEAR(manager->time, 1.3f, 1e-4);
    EXPECT_FLOAT_EQ(Station(1)->StoredFiles, 0.0f) << "an unbuilt station made documents";
}

TEST_F(StationManagerTest, IdleSecretaryClaimsTheFullestUnclaimedPileLowerIdOnTies) {
    StationManager* manager = Building({{5, 4}, {9, 4}, {12, 6}});
    RoleEntity* first = Secretary("first");
    RoleEntity* second = Secretary("second");
    RoleEntity* third = Secretary("third");
    RoleEntity* fourth = Secretary("fourth");
    // Station 12 has 6 folders and wins. Then 5 and 9 tie at 4, so the lower id goes first and 9
    // is left for the third; the fourth finds every pile claimed.
    EXPECT_EQ(manager->GetStationHaveFolders(first), 12);
    EXPECT_EQ(manager->GetStationHaveFolders(second), 5) << "claimed 12 again, or lost the tie";
    EXPECT_EQ(manager->GetStationHaveFolders(third), 9);
    EXPECT_EQ(manager->GetStationHaveFolders(fourth), -1);
    EXPECT_EQ(manager->SecretaryOfficeDic.count(fourth), 0u) << "no station, no entry";
    // A secretary's own claim counts too: asked again, it does not get its own pile.
    EXPECT_EQ(manager->GetStationHaveFolders(first), -1);
    // The refused second request leaves the earlier claim in place, so others still keep away from
    // station 12.
    EXPECT_EQ(manager->SecretaryOfficeDic.at(first), 12);
}

// A carrying secretary that has just served `served`: the next station along its take order.
TEST_F(StationManagerTest, CarryingSecretaryWalksItsTakeOrder) {
    struct Case {
        const char* name;
        int served;
        std::vector<std::pair<int, int>> folders;
        int next;
    };
    // Both piles in the first case hold one folder, so 10 comes before 2 by route order, not by
    // size. From 16 the walk goes forward to 18 and never turns back, which is why 3 folders at
    // station 2 still give -1. Station 7 is on neither route, so even a pile next door at 8 is not
    // offered.
    const Case cases[] = {
        {"from the end of route 1 back along it", 18, {{2, 1}, {10, 1}}, 10},
        {"route 1 forward", 16, {{18, 1}, {2, 1}}, 18},
        {"route 1 forward, nothing left ahead", 16, {{2, 3}}, -1},
        {"from the end of route 2 back along it", 22, {{21, 2}}, 21},
        {"route 2 forward skips empty piles", 5, {{12, 1}}, 12},
        {"a station outside both routes ends the trip", 7, {{8, 5}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh save, or piles from the case before would still be on the route.
        NewGame();
        StationManager* manager = Building(c.folders);
        RoleEntity* secretary = Secretary("secretary");
        // Folders in hand switch the choice from the fullest pile to the next one along the route.
        secretary->FolderCount = 2;
        manager->SecretaryOfficeDic[secretary] = c.served;
        EXPECT_EQ(manager->GetStationHaveFolders(secretary), c.next);
        // Success moves the entry to the new station, for example from 18 to 10; with -1 it stays
        // at the station last served.
        EXPECT_EQ(manager->SecretaryOfficeDic.at(secretary), c.next == -1 ? c.served : c.next);
    }
}

TEST_F(StationManagerTest, CarryingSecretaryThatServedNothingGetsNoStation) {
    StationManager* manager = Building({{2, 3}});
    RoleEntity* secretary = Secretary("secretary");
    secretary->FolderCount = 1;  // e.g. folders put in its hands by the guide
    // Without an entry there is no place on a route to go on from, so the 3 folders at station 2
    // are not offered.
    EXPECT_EQ(manager->GetStationHaveFolders(secretary), -1);
    // The lookup must not create an entry by accident: a default int would be 0 and read as a
    // claim on station 0.
    EXPECT_EQ(manager->SecretaryOfficeDic.count(secretary), 0u);
}

TEST_F(StationManagerTest, ClaimedStationIsSkippedOnTheRoute) {
    StationManager* manager = Building({{16, 1}, {15, 1}});
    RoleEntity* walker = Secretary("walker");
    walker->FolderCount = 1;
    manager->SecretaryOfficeDic[walker] = 18;
    // An entry alone makes a claim; the other secretary needs no folders. Walking back from 18,
    // the walker would meet 16 first, but passes over it and gets 15.
    manager->SecretaryOfficeDic[Secretary("other")] = 16;
    EXPECT_EQ(manager->GetStationHaveFolders(walker), 15);
}

TEST_F(StationManagerTest, UnlockingThePresidentsOfficeBuildsTheSecretariatAndSeatsEveryone) {
    ExcelConfig::SetInstance(Tables(4));
    StationManager* manager = MakeWorld(4);
    manager->Init();
    engine::LogCapture log;
    // A single call has to build two stations: 0 itself and station 1, whose secretary then
    // appears in the role manager.
    manager->Unlock(0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << Errors(log);
    EXPECT_EQ(Station(0)->Level(), 1);
    EXPECT_EQ(Station(1)->Level(), 1);
    EXPECT_EQ(GameData::StationIdLvDic().at(1), 1);
    EXPECT_EQ(RoleFsmManager::Instance()->Secretaries().size(), 1u);
    EXPECT_EQ(RoleFsmManager::Instance()->President(), nullptr)
        << "the president comes with the next start or the guide";
    // Station 1 was built along with it, yet the current room stays at the station that was asked
    // for.
    EXPECT_EQ(manager->CurrentRoomId(), 0);
    // Station 2 now offers its unlock marker.
    EXPECT_TRUE(Station(2)->transform()->Find("Locked/LockUi")->gameObject()->activeSelf());
    EXPECT_TRUE(Station(2)->GetComponent<StationButtonHandler>()->enabled());
}

TEST_F(StationManagerTest, WhileTheOfficeIsLockedNoOtherStationOffersItself) {
    ExcelConfig::SetInstance(Tables(4));
    StationManager* manager = MakeWorld(4);
    manager->Init();
    EXPECT_TRUE(Station(0)->transform()->Find("Locked/LockUi")->gameObject()->activeSelf());
    // The marker and the click handler go together, so a station that shows no offer does not
    // react to a tap either. Once station 0 is built, station 2 gets both, as the test above
    // shows.
    for (int id = 1; id < 4; ++id) {
        EXPECT_FALSE(Station(id)->transform()->Find("Locked/LockUi")->gameObject()->activeSelf())
            << id;
        EXPECT_FALSE(Station(id)->GetComponent<StationButtonHandler>()->enabled()) << id;
    }
}

TEST_F(StationManagerTest, UnlockingStationThreeShowsTheDoubleSpeedButtonAndABuiltOneIsRefused) {
    Registered<IStationPanels>::Set(&panels);
    ExcelConfig::SetInstance(Tables(4));
    StationManager* manager = MakeWorld(4);
    manager->InitDataDic(4);
    SaveLevels({{0, 1}, {1, 1}}, 4);
    manager->Init();
    // The checks on the waiting list make sense just while the SDK is not ready, so stop here if
    // it is.
    ASSERT_FALSE(SdkWrap::Ready());
    // The list is static and may still hold events from earlier work; emptying it makes the count
    // of 1 below belong to this unlock.
    SdkWrap::GAEvents.clear();  // until the SDK is ready, events wait in this list
    manager->Unlock(2);
    ASSERT_EQ(SdkWrap::GAEvents.size(), 1u);
    EXPECT_EQ(SdkWrap::GAEvents[0].eventName, "game:Area0:Room2:Unlock:totalTime");
    EXPECT_EQ(SdkWrap::GAEvents[0].value, GameData::TotalPlayTime());
    // Station 2 does not bring up the button; station 3 does, and the refused second unlock below
    // must not do it again.
    EXPECT_EQ(panels.doubleSpeedShown, 0);
    manager->Unlock(3);
    EXPECT_EQ(panels.doubleSpeedShown, 1);
    EXPECT_EQ(Station(3)->Staffs().size(), 1u);

    engine::LogCapture log;
    // A repeated unlock must have no side effects: the level stays 1, no second employee is hired
    // and the button is not shown again.
    manager->Unlock(3);
    EXPECT_EQ(log.Count(LogLevel::Error, "already built"), 1) << Errors(log);
    EXPECT_EQ(Station(3)->Level(), 1);
    EXPECT_EQ(Station(3)->Staffs().size(), 1u);
    EXPECT_EQ(panels.doubleSpeedShown, 1);
}

}  // namespace
}  // namespace worldtest

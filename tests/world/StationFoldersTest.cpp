// A station's documents and folder piles: generation, the visible stacks and the badge, the
// secretaries' stacks, the saved counts (piles and hands) across restarts, and bad counts. Small
// worlds built in code (WorldFixture.h); folder objects stack `folderHeight` apart.
#include <gtest/gtest.h>

#include "world/WorldFixture.h"

namespace worldtest {
namespace {

using engine::LogLevel;

// Each test runs World first, which writes levels and pile counts into GameData before the
// manager's Init turns them into stations. It then moves folders through StationEntity calls and
// compares up to four views that must agree: the entity's count, the objects shown under the pile,
// the badge and the saved map. Restart followed by World stands for quitting and starting again,
// so whatever is still right afterwards came from the save. Entities belong to one world and are
// looked up again through Station after a restart.
class StationFoldersTest : public WorldTest {
protected:
    // Five stations; 0, 1 and 2 built (station 2's file level 3 makes 3 documents a minute).
    StationManager* World(std::vector<std::pair<int, int>> folders = {}) {
        // The saved maps have to be filled before Init, because that is where the stations pick up
        // their counts. World also runs a second time after Restart, so InitDataDic must leave
        // existing entries alone, or the restart tests would find empty piles.
        ExcelConfig::SetInstance(Tables(5));
        StationManager* manager = MakeWorld(5);
        manager->InitDataDic(5);
        SaveLevels({{0, 1}, {1, 1}, {2, 1}}, 5);
        for (auto [id, count] : folders) GameData::StationFolderChanged(id, count);
        manager->Init();
        return manager;
    }
    static Transform* Pile(StationEntity* s) { return s->transform()->Find("FoldersObjRoot"); }
    static std::string Badge(StationEntity* s) {
        return s->transform()
            ->Find("UiNode/Canvas/FolderUi/FolderText")
            ->gameObject()
            ->GetComponent<engine::Text>()
            ->text();
    }
    // Reads the FolderUi object's own flag. The text under it keeps its value while hidden, so
    // Badge and BadgeShown have to be checked separately.
    static bool BadgeShown(StationEntity* s) {
        return s->transform()->Find("UiNode/Canvas/FolderUi")->gameObject()->activeSelf();
    }
    // Needs station 1 built, since front() on an empty staff list is undefined; World saves it at
    // level 1 for this. The pointer belongs to the station's list, so fetch it again after
    // building a new world.
    RoleEntity* Secretary() { return Station(1)->Staffs().front().get(); }
};

TEST_F(StationFoldersTest, AnOfficeGainsItsFileRateInDocumentsPerMinute) {
    World();
    GameData::StationFileUp(2);
    GameData::StationFileUp(2);
    // The two calls above raise the file level from the seeded 1 to 3; reading the table row again
    // makes the station use the new rate.
    Station(2)->InitExcelData();  // file level 3: 3 a minute
    for (int i = 0; i < 3; ++i) StationManager::Instance()->GenerateFiles();
    // One GenerateFiles call covers a tenth of a minute, so a rate of 3 adds 0.3: three calls give
    // 0.9 and the fourth 1.2. The fraction is carried on when a whole document is passed. The
    // tolerance absorbs the float sum.
    EXPECT_NEAR(Station(2)->StoredFiles, 0.9f, 1e-5) << "no whole document yet";
    StationManager::Instance()->GenerateFiles();
    EXPECT_NEAR(Station(2)->StoredFiles, 1.2f, 1e-5);
    // Station 3 is not built, so the same four calls give it nothing.
    EXPECT_FLOAT_EQ(Station(3)->StoredFiles, 0.0f);
}

TEST_F(StationFoldersTest, PileShowsAtMostTwentyObjectsWhileTheBadgeShowsTheTrueCount) {
    World({{2, 20}});
    StationEntity* office = Station(2);
    EXPECT_EQ(Pile(office)->childCount(), 20);
    // Count 21 is one past the cap: the number and the badge go up while no 21st object is
    // created.
    office->PutNewFolder();
    EXPECT_EQ(office->FolderCount(), 21);
    EXPECT_EQ(Badge(office), "21");
    EXPECT_EQ(Pile(office)->childCount(), 20);
    EXPECT_EQ(ShownChildren(Pile(office)), 20);

    // The taking works on the true count, 21 - 5 = 16. Working from the 20 visible objects would
    // leave 15.
    office->TakeFolders(Secretary(), 5);
    EXPECT_EQ(office->FolderCount(), 16);
    EXPECT_EQ(ShownChildren(Pile(office)), 16);
    // The lower 16 objects stay on and 16 to 19 are switched off but still exist, so the pile
    // shrinks from the top and can reuse them.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Pile(office)->GetChild(i)->gameObject()->activeSelf(), i < 16) << i;
    EXPECT_EQ(GameData::StationFolderDic().at(2), 16);
}

TEST_F(StationFoldersTest, SigningTheLastFolderHidesThePileAndTheBadge) {
    World({{0, 3}});
    StationEntity* desk = Station(0);
    EXPECT_TRUE(BadgeShown(desk));
    desk->ConsumeFolder(3);
    EXPECT_EQ(ShownChildren(Pile(desk)), 0);
    EXPECT_FALSE(BadgeShown(desk));
    // The text is brought up to date even though the badge is hidden, so no old number appears
    // when it is shown again.
    EXPECT_EQ(Badge(desk), "0");
    // The entry stays in the saved map with value 0; at() would throw if it had been erased.
    EXPECT_EQ(GameData::StationFolderDic().at(0), 0);
}

TEST_F(StationFoldersTest, SecretaryCarriesAStackAndPutsItAllOnTheDesk) {
    World({{2, 3}});
    float h = StationManager::Instance()->folderHeight;
    RoleEntity* secretary = Secretary();
    Station(2)->TakeFolders(secretary, 3);
    EXPECT_EQ(secretary->FolderCount, 3);
    Transform* tool = secretary->Tool();
    // An ASSERT, because the loop below indexes three children.
    ASSERT_EQ(tool->childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(tool->GetChild(i)->gameObject()->activeSelf());
        // The lowest folder sits at height 0, the next at h and the third at 2h.
        EXPECT_NEAR(tool->GetChild(i)->localPosition().y, h * static_cast<float>(i), 1e-6);
    }
    Station(0)->PutAllFolderFromSecretary(secretary);
    EXPECT_EQ(secretary->FolderCount, 0);
    EXPECT_EQ(ShownChildren(tool), 0);
    EXPECT_EQ(Station(0)->FolderCount(), 3);
    EXPECT_EQ(ShownChildren(Pile(Station(0))), 3);
    EXPECT_EQ(GameData::StationFolderDic().at(0), 3);
}

TEST_F(StationFoldersTest, ARestartRebuildsThePileFromTheSave) {
    World();
    // Nothing here saves explicitly, and the second World passes no folders, so the 7 can only
    // come from what PutNewFolder itself recorded.
    for (int i = 0; i < 7; ++i) Station(2)->PutNewFolder();
    Restart();
    World();
    EXPECT_EQ(Station(2)->FolderCount(), 7);
    EXPECT_EQ(ShownChildren(Pile(Station(2))), 7);
    EXPECT_EQ(Badge(Station(2)), "7");
}

TEST_F(StationFoldersTest, FoldersInHandsWhenTheGameEndsLandOnTheDeskAtTheNextStart) {
    World({{2, 4}, {3, 2}});
    RoleEntity* secretary = Secretary();
    Station(2)->TakeFolders(secretary, 4);
    Station(3)->TakeFolders(secretary, 2);
    // The hands record is keyed by the station the folders came from, not by the secretary.
    // Station 3 is unbuilt here, yet its pile loads and can be taken from.
    EXPECT_EQ(GameData::SecretaryFolderDic(), (GameData::StationMap{{2, 4}, {3, 2}}));
    Restart();  // quit mid-walk
    World();
    // 4 + 2 folders from the record move to station 0, and the piles they left stay empty.
    EXPECT_EQ(Station(0)->FolderCount(), 6);
    EXPECT_EQ(Station(2)->FolderCount(), 0);
    EXPECT_EQ(Station(3)->FolderCount(), 0);
    EXPECT_TRUE(GameData::SecretaryFolderDic().empty());
    // If the start did not clear the record after using it, this second one would add the same 6
    // again and give 12.
    Restart();  // and only once
    World();
    EXPECT_EQ(Station(0)->FolderCount(), 6);
}

TEST_F(StationFoldersTest, DeliveredFoldersLeaveTheHandsRecord) {
    World({{2, 4}});
    RoleEntity* secretary = Secretary();
    Station(2)->TakeFolders(secretary, 4);
    // Delivery has to remove the 4 from the hands record as well as add them to the desk;
    // otherwise the next start would add them again and show 8.
    Station(0)->PutAllFolderFromSecretary(secretary);
    Restart();
    World();
    EXPECT_EQ(Station(0)->FolderCount(), 4) << "delivered folders were counted twice";
}

TEST_F(StationFoldersTest, BadCountsAreClampedWithAnError) {
    struct Case {
        const char* name;
        void (*run)(StationEntity* office, RoleEntity* secretary);
        // Expected pile of station 2 and folders in hand afterwards, starting from 3 and 0.
        int pile, hands;
    };
    // Too large a count is cut to what is there, so taking 5 of 3 moves 3 and signing 9 of 3
    // leaves 0. A negative count moves nothing: -2 must not add folders to the pile.
    const Case cases[] = {
        {"taking more than the pile", [](StationEntity* o, RoleEntity* s) { o->TakeFolders(s, 5); },
         0, 3},
        {"taking a negative count", [](StationEntity* o, RoleEntity* s) { o->TakeFolders(s, -2); },
         3, 0},
        {"signing more than the pile", [](StationEntity* o, RoleEntity*) { o->ConsumeFolder(9); },
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a new game the first case's 3 folders in hand would carry over into the next
        // world through the save.
        NewGame();
        World({{2, 3}});
        // Opened after World, so just the messages of the call under test are counted.
        engine::LogCapture log;
        c.run(Station(2), Secretary());
        EXPECT_EQ(log.Count(LogLevel::Error, "folders"), 1) << Errors(log);
        EXPECT_EQ(Station(2)->FolderCount(), c.pile);
        EXPECT_EQ(Secretary()->FolderCount, c.hands);
        EXPECT_EQ(GameData::StationFolderDic().at(2), c.pile);
    }
}

TEST_F(StationFoldersTest, NegativeSavedPileStartsEmptyWithAnError) {
    // Opened before World this time, because the error is logged while the stations are being set
    // up.
    engine::LogCapture log;
    World({{2, -4}});
    EXPECT_EQ(log.Count(LogLevel::Error, "starts empty"), 1) << Errors(log);
    EXPECT_EQ(Station(2)->FolderCount(), 0);
    // The corrected 0 is written back, so the bad -4 is gone from the save too.
    EXPECT_EQ(GameData::StationFolderDic().at(2), 0);
}

TEST_F(StationFoldersTest, StationWithoutAPileCountsItsFoldersAndSaysSoOnce) {
    ExcelConfig::SetInstance(Tables(3));
    GameObject* root = GameObject::Create("AreaNodes");
    // Built by hand instead of through World, because station 2 has to lack its pile object; the
    // last argument is false for it alone.
    for (int id = 0; id < 3; ++id)
        MakeStation(root->transform(), fmt::format("S{}", id), 1, id != 2);
    auto* manager = GameObject::Create("StationManager")->AddComponent<StationManager>();
    manager->stationRoot = root->transform();
    manager->Init();
    engine::LogCapture log;
    Station(2)->PutNewFolder();
    Station(2)->PutNewFolder();
    // Two puts give one error: the missing pile is reported on first use and then remembered,
    // while the count and the save go on working without anything to show.
    EXPECT_EQ(log.Count(LogLevel::Error, "no FoldersObjRoot"), 1) << Errors(log);
    EXPECT_EQ(Station(2)->FolderCount(), 2);
    EXPECT_EQ(GameData::StationFolderDic().at(2), 2);
}

}  // namespace
}  // namespace worldtest

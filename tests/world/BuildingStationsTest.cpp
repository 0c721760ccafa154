// The stations of the real building: "Map1 Area" loaded headless with the shipped tables, the
// stations brought up as the world start-up does (experience, then stations, then the level
// looks), and stations bought by taps routed through the main camera's raycaster at the
// screen point of each station's collider. A restart from the save finds the same world.
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "roles/RoleFsmManager.h"
#include "support/GuidesDone.h"
#include "support/TapDriver.h"
#include "ui/View_MainUI.h"
#include "ui/View_UpgradePopup.h"
#include "world/ExpManager.h"
#include "world/MainSceneWorldTest.h"
#include "world/PerspectiveCameraControl.h"

namespace worldtest {
namespace {

using engine::Input;
using engine::LogLevel;

class BuildingStationsTest : public MainSceneWorldTest {
protected:
    void SetUp() override {
        MainSceneWorldTest::SetUp();
        testsupport::CompleteEveryGuide();  // the taps are the player's, not a guide's
        StartWorld();
    }
    // Loads the scene, whose world manager brings the stations up; no error on the way.
    void StartWorld() { LoadMainScene(1); }
    // Presses and releases the mouse at the screen point of the station's collider centre.
    void TapStation(int id) {
        StationEntity* station = Station(id);
        auto* box = station->GetComponent<engine::BoxCollider>();
        engine::Vector3 centre = station->transform()->TransformPoint(box->center);
        engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(centre);
        ASSERT_GT(screen.z, 0) << "station " << id << " is behind the camera";

        Input::InjectMousePosition({screen.x, screen.y});
        Input::InjectMouseButton(0, true);
        Step();
        Input::InjectMouseButton(0, false);
        Step();
    }
    static int Characters(StationEntity* s) { return static_cast<int>(s->Staffs().size()); }
};

TEST_F(BuildingStationsTest, NewGameOffersOnlyThePresidentsOfficeWithItsNameAndPrice) {
    StationManager* manager = StationManager::Instance();
    ASSERT_EQ(manager->StationCount(), ExcelConfig::Instance()->Station.Count());
    Transform* marker = Station(0)->transform()->Find("Locked/LockUi");
    EXPECT_TRUE(marker->gameObject()->activeInHierarchy());
    auto text = [&](const char* path) {
        return marker->Find(path)->gameObject()->GetComponent<engine::Text>()->text();
    };
    EXPECT_EQ(text("Canvas/LockUi/UnLock/RoomNameText (TMP)"), "President's Office");
    EXPECT_EQ(text("Canvas/LockUi/UnLock/RoomNameText (TMP)_1"), " 10 ");
    // The next station above the player's level shows the level it needs; no other station
    // offers itself before the president's office is built.
    const Station_Entity* next = nullptr;
    for (const auto& row : ExcelConfig::Instance()->Station.Data)
        if (!next && row.unlockLv > 1) next = &row;
    ASSERT_NE(next, nullptr);
    for (int id = 1; id < manager->StationCount(); ++id) {
        Transform* lock = Station(id)->transform()->Find("Locked/LockUi");
        EXPECT_EQ(lock->gameObject()->activeSelf(), id == next->id) << "station " << id;
        EXPECT_FALSE(lock->Find("Canvas/LockUi/UnLock")->gameObject()->activeInHierarchy()) << id;
    }
    Transform* need = Station(next->id)->transform()->Find("Locked/LockUi/Canvas/LockUi/Locked");
    EXPECT_TRUE(need->gameObject()->activeInHierarchy());
    EXPECT_EQ(need->Find("Slider/Text")->gameObject()->GetComponent<engine::Text>()->text(),
              fmt::format("1/{}", next->unlockLv));
}

TEST_F(BuildingStationsTest, TapsBuyTheOfficeThenTheFirstMinistryAndARestartFindsTheSameWorld) {
    Money start = GameData::Money();
    TapStation(0);
    ASSERT_EQ(Station(0)->Level(), 1) << "the tap on station 0 did not reach it";
    EXPECT_EQ(Station(1)->Level(), 1);
    EXPECT_EQ(Characters(Station(1)), 1) << "the secretariat seats its first secretary";
    TapStation(2);
    ASSERT_EQ(Station(2)->Level(), 1);
    EXPECT_EQ(Characters(Station(2)), 1);
    EXPECT_EQ(GameData::Money().CompareTo(start - Money(10, 0) - Money(30, 0)), 0);
    TapStation(2);  // built: the tap opens its panel and buys nothing
    View_UpgradePopup* panel = View_MainUI::Instance()->View_UpgradePopup.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->gameObject()->activeInHierarchy());
    EXPECT_EQ(panel->StationId(), 2);
    EXPECT_EQ(Station(2)->Level(), 1);
    EXPECT_EQ(GameData::Money().CompareTo(start - Money(40, 0)), 0);

    Restart();
    engine::Templates::Clear();
    StartWorld();
    for (int id : {0, 1, 2}) EXPECT_EQ(Station(id)->Level(), 1) << id;
    EXPECT_EQ(Station(3)->Level(), 0);
    EXPECT_EQ(Characters(Station(0)), 1) << "the president sits at the desk after a restart";
    EXPECT_EQ(Characters(Station(1)), 1);
    EXPECT_EQ(Characters(Station(2)), 1);
    EXPECT_NE(RoleFsmManager::Instance()->President(), nullptr);
    EXPECT_EQ(StationManager::Instance()->CurrentRoomId(), 2);
    // Station 3 now offers itself (level 2 needed: its level-needed look).
    EXPECT_TRUE(Station(3)->transform()->Find("Locked/LockUi")->gameObject()->activeSelf());
}

TEST_F(BuildingStationsTest, DocumentsPileUpAndSurviveARestart) {
    TapStation(0);
    TapStation(2);
    ASSERT_EQ(Station(2)->Level(), 1);
    for (int i = 0; i < 10; ++i) StationManager::Instance()->GenerateFiles();
    EXPECT_NEAR(Station(2)->StoredFiles, Station(2)->File(), 1e-4) << "a minute of documents";
    Station(2)->PutNewFolder();
    Station(2)->PutNewFolder();
    Transform* pile = Station(2)->transform()->Find("FoldersObjRoot");
    EXPECT_EQ(ShownChildren(pile), 2);
    EXPECT_TRUE(
        Station(2)->transform()->Find("UiNode/Canvas/FolderUi")->gameObject()->activeSelf());
    Restart();
    engine::Templates::Clear();
    StartWorld();
    EXPECT_EQ(Station(2)->FolderCount(), 2);
    EXPECT_EQ(ShownChildren(Station(2)->transform()->Find("FoldersObjRoot")), 2);
}

// A player at level 4 with both wings of the first floor open and stations 0 to 7 built finds
// the reception hall offered with its price; a tap buys it like any other station, and its
// hosts' upgrades are reached with the panel's arrows, as a tap on the built hall opens nothing.
TEST_F(BuildingStationsTest, TheReceptionHallIsBoughtByATapAndItsPanelIsReachedByTheArrows) {
    constexpr int kHall = 8;
    const Station_Entity* row = ExcelConfig::Instance()->Station.Get(kHall);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->roomType, RoomType::ReceptionRooom);
    Restart();
    SaveLevels({{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}},
               ExcelConfig::Instance()->Station.Count());
    GameData::UnlockArea(1);
    GameData::AddExp(100);  // level 4
    GameData::MoneyIncrease(Money(1, 6));
    engine::Templates::Clear();
    StartWorld();
    ASSERT_EQ(ExpManager::Instance()->Level(), row->unlockLv);
    StationEntity* hall = Station(kHall);
    ASSERT_TRUE(hall->transform()->Find("Locked/LockUi/Canvas/LockUi/UnLock")->gameObject()
                    ->activeInHierarchy())
        << "the hall shows no price to pay";
    View_UpgradePopup* panel = View_MainUI::Instance()->View_UpgradePopup.get();
    engine::Camera::main()->GetComponent<PerspectiveCameraControl>()->MoveCameraToBuilding(
        hall->transform());
    Step(120);
    testsupport::TapDriver taps;
    const Money before = GameData::Money();
    ASSERT_TRUE(taps.Tap(hall->gameObject()->Path()));
    ASSERT_EQ(hall->Level(), 1) << "the tap on the unlockable hall did not buy it";
    EXPECT_EQ(GameData::StationIdLvDic().at(kHall), 1);
    EXPECT_EQ(GameData::Money().CompareTo(before - Money(static_cast<float>(row->unlock),
                                                         row->unlock_ten)),
              0);
    EXPECT_EQ(Characters(hall), 1) << "the hall seats its first host";
    ASSERT_TRUE(taps.Tap(hall->gameObject()->Path()));
    EXPECT_FALSE(panel->gameObject()->activeInHierarchy()) << "a tap on the built hall opened it";

    ASSERT_TRUE(taps.Tap(Station(7)->gameObject()->Path()));
    ASSERT_TRUE(panel->gameObject()->activeInHierarchy()) << "the lounge's panel did not open";
    Step(3);  // the sheet takes its size a frame after it shows a station
    ASSERT_TRUE(taps.Tap(panel->right_obj->Path()));
    EXPECT_EQ(panel->StationId(), kHall);
}

}  // namespace
}  // namespace worldtest

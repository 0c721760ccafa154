// The station upgrade panel in the real building: "Map1 Area" loaded headless with the shipped
// tables, every action a tap or a hold routed through the pointer routing by TapDriver (a panel
// over a station takes the press). Stations 0 and 2 are bought by taps, station 2's panel opened
// by a tap, its rows bought by tap and by hold, the arrows stepped, and a restart from the save
// shows the same levels.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/EventSystem.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/common/Format.h"
#include "framework/common/ListExtensions.h"
#include "framework/event/EventName.h"
#include "framework/event/EventSystem.h"
#include "support/GuidesDone.h"
#include "support/TapDriver.h"
#include "ui/UI_UpgradeItem.h"
#include "ui/View_MainUI.h"
#include "ui/View_UpgradePopup.h"
#include "world/IconManager.h"
#include "world/PerspectiveCameraControl.h"
#include "world/MainSceneWorldTest.h"

namespace worldtest {
namespace {

using engine::LogLevel;

const std::string kPanel = "/UIRoot/HUD/Canvas/View_UpgradePopup";
std::string Row(int i) {
    return kPanel + "/scrollView/Scroll/Viewport/content/UpgradeItem_" + std::to_string(i);
}
std::string Buy(int i) {
    return Row(i) + "/upgrade_obj";
}
std::string StationPath(int id) {
    return "/AreaNodes/Area_0/Rooms/Station_" + std::to_string(id);
}

class UpgradePanelTest : public MainSceneWorldTest {
protected:
    void SetUp() override {
        MainSceneWorldTest::SetUp();
        GameData::MoneyIncrease(Money(100000, 0));  // enough for every buy below
        testsupport::CompleteEveryGuide();
        StartWorld();
    }
    void StartWorld() { LoadMainScene(); }
    // Buys stations 0 (with 1) and 2 and opens station 2's panel, all by taps.
    void BuyAndOpenStation2() {
        ASSERT_TRUE(taps.Tap(StationPath(0)));
        ASSERT_TRUE(taps.Tap(StationPath(2)));
        ASSERT_EQ(Station(2)->Level(), 1);
        ASSERT_TRUE(taps.Tap(StationPath(2)));
        ASSERT_TRUE(Panel()->gameObject()->activeInHierarchy()) << "the tap opened no panel";
        Step(kSettle);
    }
    // The panel sizes its sheet a frame after it shows a station; a player's next tap comes
    // later than that.
    static constexpr int kSettle = 3;
    bool TapPanel(const std::string& path) {
        bool tapped = taps.Tap(path);
        Step(kSettle);
        return tapped;
    }
    View_UpgradePopup* Panel() { return View_MainUI::Instance()->View_UpgradePopup.get(); }
    UI_UpgradeItem* Item(int i) {
        return engine::InputScriptPlayer::FindObject(Row(i))->GetComponent<UI_UpgradeItem>();
    }
    bool Shown(const std::string& path) {
        GameObject* go = engine::InputScriptPlayer::FindObject(path);
        return go && go->activeInHierarchy();
    }
    std::string TextAt(const std::string& path) {
        return engine::InputScriptPlayer::FindObject(path)->GetComponent<engine::Text>()->text();
    }
    // What the levels from `from` up to `to` (excluded) of station 2's main level cost.
    static Money MainLevelCosts(int from, int to) {
        Money sum;
        for (int level = from; level < to; ++level) {
            const Office_Level_Entity* row = Kelvo::Common::ListExtensions::Get(
                ExcelConfig::Instance()->OfficeLevelOf(2)->Data, level);
            sum = sum + ColumnMoney(row->cost, row->cost_ten);
        }
        return sum;
    }

    testsupport::TapDriver taps;
    int levelUpsAnnounced = 0;
};

TEST_F(UpgradePanelTest, AnOfficesPanelShowsItsThreeRowsWithTheStarBarOnlyOnIncome) {
    BuyAndOpenStation2();
    EXPECT_EQ(Panel()->StationId(), 2);
    EXPECT_EQ(TextAt(kPanel + "/top/name_text"), Station(2)->StationName());
    EXPECT_FALSE(Shown(kPanel + "/scrollView/page")) << "an office has no page tabs";
    const LevelUpType expected[] = {LevelUpType::Income, LevelUpType::File, LevelUpType::Position};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(Shown(Row(i)));
        EXPECT_EQ(Item(i)->Type(), expected[i]);
        EXPECT_EQ(Shown(Row(i) + "/progress_obj"), i == 0) << "only the income row has stars";
        EXPECT_EQ(Shown(Row(i) + "/level_txt"), i != 0);
        EXPECT_TRUE(Shown(Buy(i)));
        EXPECT_EQ(TextAt(Buy(i) + "/price_txt"),
                  Kelvo::Common::Format::NumToKMB(Item(i)->LevelUpCost()));
    }
    EXPECT_EQ(TextAt(Row(0) + "/progress_obj/lv_min_txt"), "LV.1");
    EXPECT_EQ(TextAt(Row(1) + "/buffed_value_txt"), fmt::format("{:.1f}/min", Station(2)->File()));
}

// The rows' icons are the icon manager's pictures named by the station's table row; a name the
// manager lacks is logged and leaves the icon as it was.
TEST_F(UpgradePanelTest, TheRowsShowTheIconManagersPicturesNamedByTheTable) {
    BuyAndOpenStation2();
    const Station_Entity* row = ExcelConfig::Instance()->Station.Get(2);
    ASSERT_NE(row, nullptr);
    IconManager* icons = IconManager::Instance();
    const std::string* names[3] = {&row->property1_icon1, &row->property2_icon1,
                                   &row->property3_icon1};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(icons->PropertyIcon1Dic.count(*names[i])) << *names[i];
        EXPECT_EQ(Item(i)->item_icon->sprite(), icons->PropertyIcon1Dic.at(*names[i]).get());
    }
    ASSERT_TRUE(icons->PropertyIcon2Dic.count(row->property1_icon2));
    EXPECT_EQ(Item(0)->item_icon2->sprite(),
              icons->PropertyIcon2Dic.at(row->property1_icon2).get());

    const engine::Sprite* before = Item(0)->item_icon->sprite();
    icons->PropertyIcon1Dic.erase(*names[0]);
    engine::Log::SetEnabled(true);  // the shipped build switched it off at the start
    engine::LogCapture log;
    View_MainUI::Instance()->OpenUpgradePanel(2);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(Item(0)->item_icon->sprite(), before);
}

TEST_F(UpgradePanelTest, ATapBuysOneLevelAndAHoldRepeatsWithoutAnExtraBuyOnRelease) {
    BuyAndOpenStation2();
    Kelvo::Event::EventSystem::AddListener(Kelvo::Event::EventName::OnStationLevelUp, this, "Count",
                                           [this](int, int) { ++levelUpsAnnounced; });

    Money before = GameData::Money();
    ASSERT_TRUE(TapPanel(Buy(0)));
    EXPECT_EQ(Station(2)->Level(), 2) << "a tap buys exactly one level";
    EXPECT_EQ(GameData::Money().CompareTo(before - MainLevelCosts(1, 2)), 0);
    EXPECT_EQ(GameData::StationIdLvDic().at(2), 2) << "the level is saved";
    EXPECT_EQ(TextAt(Row(0) + "/progress_obj/lv_min_txt"), "LV.2");

    // Held past the first repeat (0.2 s) but not to the second (0.25 s): one buy, and the
    // release over the button, a click, buys nothing more.
    ASSERT_TRUE(taps.Hold(Buy(0), 0.22));
    EXPECT_EQ(Station(2)->Level(), 3);

    // Two seconds: a buy at 0.2 s and one every 0.05 s after it, each one paid.
    before = GameData::Money();
    ASSERT_TRUE(taps.Hold(Buy(0), 2.0));
    int bought = Station(2)->Level() - 3;
    EXPECT_GE(bought, 35);
    EXPECT_LE(bought, 37);
    EXPECT_EQ(GameData::Money().CompareTo(before - MainLevelCosts(3, 3 + bought)), 0)
        << "every level was paid for";
    // Frames after the release buy nothing.
    int level = Station(2)->Level();
    Step(30);
    EXPECT_EQ(Station(2)->Level(), level);
    EXPECT_EQ(levelUpsAnnounced, 0) << "the panel's buys announce no level-up";
}

TEST_F(UpgradePanelTest, AHoldStopsWhenTheMoneyRunsShortAndTheGreyButtonShows) {
    BuyAndOpenStation2();
    // Money for exactly two more main levels.
    GameData::MoneyConsume(GameData::Money());
    GameData::MoneyIncrease(MainLevelCosts(1, 3));
    ASSERT_TRUE(taps.Hold(Buy(0), 1.0));
    EXPECT_EQ(Station(2)->Level(), 3);
    EXPECT_FALSE(Shown(Buy(0)));
    EXPECT_TRUE(Shown(Row(0) + "/upgrade_grey_obj"));
    EXPECT_EQ(TextAt(Row(0) + "/upgrade_grey_obj/price2_txt"),
              Kelvo::Common::Format::NumToKMB(MainLevelCosts(3, 4)));
}

TEST_F(UpgradePanelTest, ArrowsStepOverTheSecretaryStationAndAPageTabOpensIt) {
    BuyAndOpenStation2();
    EXPECT_TRUE(Shown(kPanel + "/top/left_obj"));
    EXPECT_FALSE(Shown(kPanel + "/top/right_obj")) << "station 2 is the highest built";
    ASSERT_TRUE(TapPanel(kPanel + "/top/left_obj"));
    EXPECT_EQ(Panel()->StationId(), 0) << "the secretary station is skipped";
    EXPECT_FALSE(Shown(kPanel + "/top/left_obj"));
    EXPECT_TRUE(Shown(kPanel + "/top/right_obj"));
    EXPECT_TRUE(Shown(kPanel + "/scrollView/page"));
    EXPECT_EQ(Item(0)->Type(), LevelUpType::Income);
    EXPECT_EQ(Item(1)->Type(), LevelUpType::File);
    EXPECT_FALSE(Shown(Row(2)));

    ASSERT_TRUE(TapPanel(kPanel + "/scrollView/page/Tabs/Tab2/buttonPage2"));
    EXPECT_EQ(Panel()->StationId(), 1);
    EXPECT_FALSE(Shown(Row(0)));
    EXPECT_EQ(Item(1)->Type(), LevelUpType::SecretaryCapacity);
    EXPECT_EQ(Item(2)->Type(), LevelUpType::SecretaryPosition);
    EXPECT_TRUE(Shown(kPanel + "/scrollView/page/Tabs/Tab1/buttonPage1"));
    EXPECT_FALSE(Shown(kPanel + "/scrollView/page/Tabs/Tab2/buttonPage2"));

    ASSERT_TRUE(TapPanel(kPanel + "/scrollView/page/Tabs/Tab1/buttonPage1"));
    EXPECT_EQ(Panel()->StationId(), 0);
    ASSERT_TRUE(TapPanel(kPanel + "/top/right_obj"));
    EXPECT_EQ(Panel()->StationId(), 2);
    ASSERT_TRUE(TapPanel(kPanel + "/top/close1_obj"));
    EXPECT_FALSE(Panel()->gameObject()->activeInHierarchy());
}

// Opening the panel and stepping its arrows fly the camera to the station shown (the pivot
// lands on it at once); the secretary's page leaves the camera where it is.
TEST_F(UpgradePanelTest, ThePanelFliesTheCameraToTheStationItShows) {
    auto* control = engine::Camera::main()->GetComponent<PerspectiveCameraControl>();
    ASSERT_NE(control, nullptr);
    ASSERT_NE(control->target.get(), nullptr);
    auto pivotAt = [&](int id) {
        return (control->target->position() - Station(id)->transform()->position()).magnitude() <
               1e-3f;
    };
    BuyAndOpenStation2();
    EXPECT_TRUE(pivotAt(2));
    EXPECT_EQ(control->lookAtTarget.get(), Station(2)->transform());
    ASSERT_TRUE(TapPanel(kPanel + "/top/left_obj"));
    EXPECT_TRUE(pivotAt(0));
    ASSERT_TRUE(TapPanel(kPanel + "/scrollView/page/Tabs/Tab2/buttonPage2"));
    EXPECT_EQ(Panel()->StationId(), 1);
    EXPECT_TRUE(pivotAt(0)) << "the secretary's page moved the camera";
    ASSERT_TRUE(TapPanel(kPanel + "/scrollView/page/Tabs/Tab1/buttonPage1"));
    ASSERT_TRUE(TapPanel(kPanel + "/top/right_obj"));
    EXPECT_TRUE(pivotAt(2));
}

TEST_F(UpgradePanelTest, TheLeftArrowSkipsAnUnbuiltStation) {
    // Stations 0, 1 and 3 built, 2 not: from 3 the left arrow lands on 0.
    Restart();
    engine::Templates::Clear();
    SaveLevels({{0, 1}, {1, 1}, {3, 1}}, ExcelConfig::Instance()->Station.Count());
    StartWorld();
    View_MainUI::Instance()->OpenUpgradePanel(3);
    Step(kSettle);
    ASSERT_TRUE(TapPanel(kPanel + "/top/left_obj"));
    EXPECT_EQ(Panel()->StationId(), 0);
    ASSERT_TRUE(TapPanel(kPanel + "/top/right_obj"));
    EXPECT_EQ(Panel()->StationId(), 3);
}

TEST_F(UpgradePanelTest, ARowAtItsMaximumShowsTheMarkAndRefusesToBuy) {
    BuyAndOpenStation2();
    UI_UpgradeItem* file = Item(1);
    int maxLevel = *ExcelConfig::MaxFileLevel(*ExcelConfig::Instance()->OfficeLevelOf(2));
    GameData::MoneyIncrease(Money(1, 7));  // the last file levels cost hundreds of thousands
    while (Station(2)->FileLevel() < maxLevel) ASSERT_TRUE(TapPanel(Buy(1)));
    EXPECT_EQ(file->Level(), maxLevel);
    EXPECT_TRUE(Shown(Row(1) + "/max_obj"));
    EXPECT_FALSE(Shown(Buy(1)));
    EXPECT_FALSE(Shown(Row(1) + "/upgrade_grey_obj"));
    // A money change does not bring the buttons back; a buy asked for anyway is refused.
    GameData::MoneyIncrease(Money(10, 0));
    EXPECT_FALSE(Shown(Buy(1)));
    Money before = GameData::Money();
    engine::Log::SetEnabled(true);  // the shipped build switched it off at the start
    engine::LogCapture log;
    file->LevelUp();
    EXPECT_EQ(Station(2)->FileLevel(), maxLevel);
    EXPECT_EQ(GameData::Money().CompareTo(before), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << Errors(log);
}

TEST_F(UpgradePanelTest, ARestartFromTheSaveFindsTheLevelsBought) {
    BuyAndOpenStation2();
    ASSERT_TRUE(TapPanel(Buy(0)));
    ASSERT_TRUE(TapPanel(Buy(1)));
    ASSERT_TRUE(TapPanel(Buy(2)));
    ASSERT_TRUE(TapPanel(kPanel + "/top/close1_obj"));
    const int level = Station(2)->Level(), file = Station(2)->FileLevel(),
              position = Station(2)->PositionLevel();
    EXPECT_EQ(level, 2);
    EXPECT_EQ(file, 2);
    EXPECT_EQ(position, 2);
    EXPECT_EQ(static_cast<int>(Station(2)->Staffs().size()), Station(2)->Position());

    Restart();
    engine::Templates::Clear();
    StartWorld();
    EXPECT_EQ(Station(2)->Level(), level);
    EXPECT_EQ(Station(2)->FileLevel(), file);
    EXPECT_EQ(Station(2)->PositionLevel(), position);
    EXPECT_EQ(static_cast<int>(Station(2)->Staffs().size()), Station(2)->Position());
    ASSERT_TRUE(taps.Tap(StationPath(2)));
    EXPECT_EQ(TextAt(Row(1) + "/level_txt"), fmt::format("LV.{}", file));
}

}  // namespace
}  // namespace worldtest

// The station level-up and unlock bubbles in the main scene with the shipped tables. Nothing in
// the game sets them up, so each test calls Init as a caller would, then presses the bubble's
// buttons through the pointer routing: the level-up buy raises the level at the station's own
// price, the last level of the station's own table shows the maximum, the star slots show their
// tiers, a star-up shows its tips for 5 s, the unlock button builds a station or opens an area,
// and a ground tap after the first-run guide hides both bubbles.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "framework/common/Format.h"
#include "framework/event/EventName.h"
#include "framework/event/EventSystem.h"
#include "ui/HudSceneTest.h"
#include "ui/View_MainUI.h"
#include "ui/View_PoliceStationLevelUpPopup.h"
#include "ui/View_PoliceStationUnlockPopup.h"
#include "world/StationEntity.h"
#include "world/StationManager.h"

namespace uitest {
namespace {

using Kelvo::Common::Format;
using Kelvo::Event::EventName;
using Kelvo::Event::EventSystem;

const std::string kLevelUp = "View_PoliceStationLevelUpPopup";
const std::string kUnlock = "View_PoliceStationUnlockPopup";

// Records every "OnStationLevelUp" (station id, level).
struct LevelUpHeard {
    LevelUpHeard() {
        EventSystem::AddListener(EventName::OnStationLevelUp, this, "Heard",
                                 [this](int id, int level) { heard.emplace_back(id, level); });
    }
    ~LevelUpHeard() { EventSystem::RemoveListener(EventName::OnStationLevelUp, this, "Heard"); }
    std::vector<std::pair<int, int>> heard;
};

class StationBubblesTest : public HudSceneTest {
protected:
    void SetUp() override {
        HudSceneTest::SetUp();
        engine::Camera::SetScreenSize(1280, 720);
        GameData::CompleteGuide();
        GameData::CompleteSkillUpGuide();
    }
    // The save has stations 0, 1 and 2 built, station 2 at `level2`, and `money`.
    void LoadWith(int level2, Money money) {
        GameData::StationMap levels;
        for (int id = 0; id < 23; ++id) levels[id] = 0;
        levels[0] = levels[1] = 1;
        levels[2] = level2;
        GameData::InitStationIdLvDic(levels);
        GameData::MoneyIncrease(money);
        Load();
        engine::Log::SetEnabled(true);  // the shipped build switches it off at the start
    }
    static StationEntity* Station(int id) { return StationManager::Instance()->GetStation(id); }
    static View_PoliceStationLevelUpPopup* LevelUp() {
        return View_MainUI::Instance()->View_PoliceStationLevelUpPopup.get();
    }
    static View_PoliceStationUnlockPopup* Unlock() {
        return View_MainUI::Instance()->View_PoliceStationUnlockPopup.get();
    }
    static std::string TextOf(const std::string& path) {
        engine::GameObject* go = Find(path);
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<no text>";
    }
    void OpenLevelUp(int id) {
        LevelUp()->Init(id, Station(id)->Level(), Station(id)->transform());
        Step();
    }
};

// The price factors of levels 1 to 3 are made 2 (the shipped ones are all 1), so a price
// written back into the station would double at every refresh.
TEST_F(StationBubblesTest, TheBuyRaisesTheLevelAtTwiceTheStationsOwnPriceAndAnnouncesIt) {
    ExcelConfig config = *ExcelConfig::Instance();
    for (auto& row : config.Level.Data)
        if (row.id <= 3) row.cost = 2;
    ExcelConfig::SetInstance(std::move(config));
    LoadWith(1, Money(100000, 0));
    OpenLevelUp(2);
    ASSERT_TRUE(Shown(kLevelUp));
    // It hangs over the station: its centre is on the screen point of the station's top.
    engine::Vector2 centre;
    ASSERT_TRUE(engine::UiSystem::ScreenCenterOf(
        static_cast<engine::RectTransform*>(LevelUp()->transform()), centre));
    const engine::Vector3 above = engine::Camera::main()->WorldToScreenPoint(
        Station(2)->transform()->position() + LevelUp()->offset);
    EXPECT_NEAR(centre.x, above.x, 1.0f);
    EXPECT_NEAR(centre.y, above.y, 1.0f);
    EXPECT_EQ(TextOf(kLevelUp + "/Window/level_text"), "Level 1");
    EXPECT_EQ(TextOf(kLevelUp + "/Window/name_text"), Station(2)->StationName());
    EXPECT_EQ(TextOf(kLevelUp + "/Window/levelUp_obj/price_text"),
              Format::NumToKMB(Station(2)->LevelUpCost * 2.0f));

    LevelUpHeard events;
    for (int expected : {2, 3}) {
        SCOPED_TRACE(expected);
        GameData::MoneyIncrease(Money(1, 0));  // a money change refreshes the bubble again
        const Money before = GameData::Money();
        const Money price = Station(2)->LevelUpCost * 2.0f;
        EXPECT_EQ(LevelUp()->LevelUpCost().ToString(), price.ToString());
        ASSERT_TRUE(Tap(kLevelUp + "/Window/levelUp_obj"));
        EXPECT_EQ(Station(2)->Level(), expected) << "the buy raises the station";
        EXPECT_EQ(GameData::StationIdLvDic().at(2), expected) << "and saves the level";
        EXPECT_EQ((before - price).ToString(), GameData::Money().ToString()) << "paid once";
        EXPECT_EQ(TextOf(kLevelUp + "/Window/level_text"), "Level " + std::to_string(expected));
        // The station keeps its table's price of the next level: nothing multiplies it.
        const auto* row = ExcelConfig::Instance()->OfficeLevelOf(2)->Get(expected);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Station(2)->LevelUpCost.ToString(),
                  ColumnMoney(row->cost, row->cost_ten).ToString());
    }
    EXPECT_EQ(events.heard, (std::vector<std::pair<int, int>>{{2, 2}, {2, 3}}));
}

TEST_F(StationBubblesTest, ShortMoneyGreysTheButtonUntilTheMoneyComes) {
    LoadWith(1, Money(0, 0));
    GameData::MoneyConsume(GameData::Money());
    OpenLevelUp(2);
    EXPECT_FALSE(Shown(kLevelUp + "/Window/levelUp_obj"));
    EXPECT_TRUE(Shown(kLevelUp + "/Window/grey_obj"));
    EXPECT_TRUE(Tap(kLevelUp + "/Window/grey_obj"));
    EXPECT_EQ(Station(2)->Level(), 1) << "the greyed button buys nothing";
    GameData::MoneyIncrease(Station(2)->LevelUpCost);
    EXPECT_TRUE(Shown(kLevelUp + "/Window/levelUp_obj"));
    EXPECT_FALSE(Shown(kLevelUp + "/Window/grey_obj"));
}

// Station 4's own table ends at level 11, far below the 100 rows of the price factors.
TEST_F(StationBubblesTest, TheLastLevelOfTheStationsOwnTableShowsTheMaximum) {
    const auto* table = ExcelConfig::Instance()->OfficeLevelOf(4);
    ASSERT_NE(table, nullptr);
    const int last = table->Data.back().id;
    ASSERT_LT(last, ExcelConfig::Instance()->Level.Data.back().id);
    LoadWith(1, Money(100000, 0));
    GameData::StationMap levels = GameData::StationIdLvDic();
    levels[4] = last;
    GameData::InitStationIdLvDic(levels);
    Restart();
    engine::Log::SetEnabled(true);
    ASSERT_EQ(Station(4)->Level(), last);
    OpenLevelUp(4);
    EXPECT_EQ(LevelUp()->MaxLevel(), last);
    EXPECT_TRUE(Shown(kLevelUp + "/Window/max_obj"));
    EXPECT_FALSE(Shown(kLevelUp + "/Window/levelUp_obj"));
    EXPECT_FLOAT_EQ(LevelUp()->star_slider->value(), 1.0f);
    GameData::MoneyIncrease(Money(1, 9));
    EXPECT_FALSE(Shown(kLevelUp + "/Window/levelUp_obj")) << "money brings no button back";
    EXPECT_FALSE(Shown(kLevelUp + "/Window/grey_obj"));
    LevelUp()->OnLevelUpBtnClicked();
    EXPECT_EQ(Station(4)->Level(), last);
}

// Stars are the station's: extra star rows (star k from level k + 20) let one level give any
// star count. A tier past the slot's five looks shows its last look.
TEST_F(StationBubblesTest, TheStarSlotsShowTheTiersOfTheStarCount) {
    ExcelConfig config = *ExcelConfig::Instance();
    config.Star.Data.clear();
    for (int k = 0; k <= 40; ++k) {
        Star_Entity s;
        s.id = k;
        s.level = k == 0 ? 0 : k + 20;
        config.Star.Data.push_back(s);
    }
    ExcelConfig::SetInstance(std::move(config));
    struct Case {
        int stars;
        std::vector<int> looks;  // the look shown in each slot
    };
    const Case cases[] = {{0, {0, 0, 0, 0, 0}},
                          {5, {1, 1, 1, 1, 1}},
                          {7, {2, 2, 1, 1, 1}},
                          {13, {3, 3, 3, 2, 2}},
                          {40, {4, 4, 4, 4, 4}}};
    LoadWith(1, Money(100000, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        GameData::StationMap levels = GameData::StationIdLvDic();
        levels[2] = c.stars == 0 ? 1 : c.stars + 20;
        GameData::InitStationIdLvDic(levels);
        Restart();
        ASSERT_EQ(Station(2)->Star(), c.stars);
        OpenLevelUp(2);
        std::vector<int> shown;
        engine::Transform* slots = LevelUp()->star_trans.get();
        for (int i = 0; i < slots->childCount(); ++i) {
            int look = -1;
            for (int k = 0; k < slots->GetChild(i)->childCount(); ++k)
                if (slots->GetChild(i)->GetChild(k)->gameObject()->activeSelf()) look = k;
            shown.push_back(look);
        }
        EXPECT_EQ(shown, c.looks);
    }
}

// The shipped star 1 comes at level 10 and adds a car to star 0's none.
TEST_F(StationBubblesTest, ABuyIntoANewStarShowsTheTipsForFiveSeconds) {
    LoadWith(9, Money(100000, 0));
    OpenLevelUp(2);
    ASSERT_EQ(Station(2)->Star(), 0);
    ASSERT_TRUE(Tap(kLevelUp + "/Window/levelUp_obj"));
    ASSERT_EQ(Station(2)->Star(), 1);
    Step(12);  // 0.2 s
    EXPECT_TRUE(Shown(kLevelUp + "/Window/bonus_tip2_obj"));
    EXPECT_TRUE(Shown(kLevelUp + "/Window/bonus_tip1_obj")) << "star 1 has more cars than star 0";
    Step(60 * 4);
    EXPECT_TRUE(Shown(kLevelUp + "/Window/bonus_tip2_obj"));
    Step(60);
    EXPECT_FALSE(Shown(kLevelUp + "/Window/bonus_tip2_obj"));
    EXPECT_FALSE(Shown(kLevelUp + "/Window/bonus_tip1_obj"));

    ASSERT_TRUE(Tap(kLevelUp + "/Window/levelUp_obj"));
    Step(12);
    EXPECT_FALSE(Shown(kLevelUp + "/Window/bonus_tip2_obj")) << "no new star, no tips";
}

TEST_F(StationBubblesTest, TheUnlockButtonBuildsTheStationAndHidesTheBubble) {
    LoadWith(1, Money(100000, 0));
    ASSERT_EQ(Station(3)->Level(), 0);
    const Money price = Station(3)->LevelUpCost;
    Unlock()->Init(3, Station(3)->transform());
    Step();
    ASSERT_TRUE(Shown(kUnlock));
    EXPECT_EQ(TextOf(kUnlock + "/Window/unlock_obj/price_text"), Format::NumToKMB(price));
    LevelUpHeard events;
    const Money before = GameData::Money();
    ASSERT_TRUE(Tap(kUnlock + "/Window/unlock_obj"));
    EXPECT_EQ(Station(3)->Level(), 1);
    EXPECT_EQ((before - price).ToString(), GameData::Money().ToString());
    EXPECT_EQ(events.heard, (std::vector<std::pair<int, int>>{{3, 1}}));
    EXPECT_FALSE(Shown(kUnlock));
}

TEST_F(StationBubblesTest, TheUnlockClickWithoutTheMoneyDoesNothing) {
    LoadWith(1, Money(0, 0));
    GameData::MoneyConsume(GameData::Money());
    Unlock()->Init(3, Station(3)->transform());
    Step();
    EXPECT_TRUE(Shown(kUnlock + "/Window/grey_obj"));
    EXPECT_FALSE(Shown(kUnlock + "/Window/unlock_obj"));
    // The button is hidden, so the handler is called as a late press would reach it.
    LevelUpHeard events;
    Unlock()->OnUnlockBtnClicked();
    EXPECT_EQ(Station(3)->Level(), 0);
    EXPECT_EQ(GameData::Money().ToString(), Money(0, 0).ToString()) << "no debt";
    EXPECT_TRUE(events.heard.empty());
    EXPECT_TRUE(Shown(kUnlock));
}

// Area 1 costs 1548; the first price factor's power of ten is left out.
TEST_F(StationBubblesTest, TheAreaPriceIsTheFirstFactorTimesTheAreasPriceAndTheButtonOpensIt) {
    ExcelConfig config = *ExcelConfig::Instance();
    config.Level.Data.front().cost = 2;
    config.Level.Data.front().cost_ten = 3;
    ExcelConfig::SetInstance(std::move(config));
    LoadWith(1, Money(100000, 0));
    Unlock()->InitArea(1, Station(0)->transform());
    Step();
    EXPECT_EQ(Unlock()->UnlockCost().ToString(), Money(3096, 0).ToString());
    const Money before = GameData::Money();
    ASSERT_TRUE(Tap(kUnlock + "/Window/unlock_obj"));
    EXPECT_EQ((before - Money(3096, 0)).ToString(), GameData::Money().ToString());
    const auto& areas = GameData::UnlockedAreas();
    EXPECT_NE(std::find(areas.begin(), areas.end(), 1), areas.end());
    EXPECT_FALSE(Shown(kUnlock));
}

TEST_F(StationBubblesTest, ATapOnTheGroundHidesBothBubbles) {
    LoadWith(1, Money(100000, 0));
    OpenLevelUp(2);
    Unlock()->Init(3, Station(3)->transform());
    Step();
    ASSERT_TRUE(Shown(kLevelUp));
    ASSERT_TRUE(Shown(kUnlock));
    EXPECT_TRUE(View_MainUI::Instance()->IsLevelUpBubbleShownFor(2));
    EXPECT_FALSE(View_MainUI::Instance()->IsLevelUpBubbleShownFor(0));
    ASSERT_TRUE(taps.Tap(engine::Vector2{40, 40}));
    EXPECT_FALSE(Shown(kLevelUp));
    EXPECT_FALSE(Shown(kUnlock));
    EXPECT_FALSE(View_MainUI::Instance()->IsLevelUpBubbleShownFor(2));
}

TEST_F(StationBubblesTest, ASetUpForTheWrongStationLogsAndShowsNothing) {
    LoadWith(1, Money(100000, 0));
    struct Case {
        const char* name;
        std::function<void()> setUp;
        const char* fragment;
    };
    const Case cases[] = {
        {"level-up of an unknown station", [] { LevelUp()->Init(99, 1, nullptr); },
         "station 99 is not in the registry"},
        {"unlock of a built station", [] { Unlock()->Init(2, nullptr); }, "already built"},
        {"unlock of an unknown area", [] { Unlock()->InitArea(42, nullptr); }, "area 42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        const Money before = GameData::Money();
        c.setUp();
        Step();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, c.fragment), 1);
        EXPECT_FALSE(Shown(kLevelUp));
        EXPECT_FALSE(Shown(kUnlock));
        EXPECT_EQ(before.ToString(), GameData::Money().ToString());
    }
}

TEST_F(StationBubblesTest, AnIncomeChangeOfItsOwnStationRewritesTheIncomeText) {
    LoadWith(1, Money(100000, 0));
    OpenLevelUp(2);
    LevelUp()->income_text->SetText("-");
    EventSystem::Dispatch(EventName::OnSkillIncomeChanged, 3);
    EXPECT_EQ(LevelUp()->income_text->text(), "-") << "another station changes nothing";
    EventSystem::Dispatch(EventName::OnSkillIncomeChanged, 2);
    EXPECT_EQ(LevelUp()->income_text->text(), Format::NumToKMB(Station(2)->IncomeMoney()));
}

}  // namespace
}  // namespace uitest

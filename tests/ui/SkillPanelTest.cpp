// The skills panel in the main scene with the shipped 30 skills, opened by a tap on the HUD's
// skill button and bought by taps on the top row: the panel lists the skills not bought, a buy
// pays, records, announces and hides or refills its row, the refill skips bought skills, a bad
// `skill_object` is logged and left out, and the all-bought view shows when nothing is left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "framework/common/Format.h"
#include "framework/event/EventName.h"
#include "framework/event/EventSystem.h"
#include "state/GameConfig.h"
#include "ui/HudSceneTest.h"
#include "ui/UI_SkillItem.h"
#include "ui/View_MainUI.h"
#include "ui/View_SkillUpgradePopup.h"
#include "world/StationEntity.h"
#include "world/StationManager.h"

namespace uitest {
namespace {

using Kelvo::Event::EventName;
using Kelvo::Event::EventSystem;

// Relative to kCanvas: Find, Shown and Tap put the canvas path in front, so a full path here would
// not resolve.
const std::string kPanel = "View_SkillUpgradePopup";
const std::string kRoot = kPanel + "/Window/scrollView_obj/Viewport/skillItemRoot";

// Each test writes its state into GameData, loads the scene on it, opens the panel by a tap and
// compares the ids on the shown rows before and after buys. Buys go through the row's button, not
// through GameData, so payment, record, event and row order are checked together. Helpers look
// objects up again on each call, since Restart replaces the whole world.
class SkillPanelTest : public HudSceneTest {
protected:
    void SetUp() override {
        HudSceneTest::SetUp();
        // Set before any scene loads, because taps are routed by pointer position and depend on
        // the screen size.
        engine::Camera::SetScreenSize(1280, 720);
        GameData::CompleteGuide();
        GameData::CompleteSkillUpGuide();
    }
    void TearDown() override {
        // The launch build type is static state, so a test that sets it would pass it on to the
        // next one without this reset.
        GameConfig::SetLaunchBuildType(std::nullopt);
        HudSceneTest::TearDown();
    }
    // Purchases and money go in before Load so that the scene starts on them. `bought` is recorded
    // directly, with no tap on a row. The money is added to what the save already holds.
    void LoadWith(Money money, const std::vector<int>& bought = {}) {
        for (int id : bought) GameData::UpgradeSkill(id);
        GameData::MoneyIncrease(money);
        Load();
        engine::Log::SetEnabled(true);  // the shipped build switches it off at the start
    }
    // Needs a loaded scene. It also hides the base class's Panel<T>(name) inside this fixture.
    static View_SkillUpgradePopup* Panel() {
        return View_MainUI::Instance()->View_SkillUpgradePopup.get();
    }
    // The result tells only whether the tap landed; whether the panel is visible is for the caller
    // to check.
    bool Open() {
        bool tapped = Tap("SafeArea/skillUpgrade_obj");
        Step(3);  // the list lays itself out
        return tapped;
    }
    // The skills on shown rows, top to bottom.
    static std::vector<int> ShownIds() {
        std::vector<int> ids;
        engine::Transform* root = Panel()->skillItemRoot.get();
        for (int i = 0; i < root->childCount(); ++i) {
            engine::GameObject* row = root->GetChild(i)->gameObject();
            // Tests the row's own flag, so a row left on under a hidden scroll view would still be
            // listed.
            if (row->activeSelf()) ids.push_back(row->GetComponent<UI_SkillItem>()->SkillUpId());
        }
        return ids;
    }
    // Takes the first child whether it is shown or not. A buy reorders the rows, so the same call
    // can name another row afterwards.
    static std::string TopRow() {
        return kRoot + "/" + Panel()->skillItemRoot->GetChild(0)->gameObject()->name;
    }
    bool BuyTopRow() {
        bool tapped = Tap(TopRow() + "/upgrade_obj");
        Step();
        return tapped;
    }
    // A missing object and a missing Text give the same marker, so a wrong path fails the
    // comparison instead of crashing.
    static std::string TextOf(const std::string& path) {
        engine::GameObject* go = Find(path);
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<no text>";
    }
};

// Half-open: Range(0, 3) gives 0, 1, 2, and `from` >= `to` gives an empty list.
std::vector<int> Range(int from, int to) {
    std::vector<int> ids;
    for (int i = from; i < to; ++i) ids.push_back(i);
    return ids;
}

TEST_F(SkillPanelTest, TheSkillButtonListsEverySkillNotBoughtWithItsTexts) {
    LoadWith(Money(0, 0), {1});
    // Starts after the load, so only messages from opening the panel are counted.
    engine::LogCapture log;
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Shown(kPanel));
    std::vector<int> expected = Range(0, 30);
    // Position and id agree in this list, so this removes skill 1 and leaves 29 ids.
    expected.erase(expected.begin() + 1);
    EXPECT_EQ(ShownIds(), expected);
    const std::string top = TopRow();
    EXPECT_EQ(TextOf(top + "/skill_name_text"), "Ministry of Finance bonus");
    EXPECT_EQ(TextOf(top + "/skill_desc_text"),
              StationManager::Instance()->GetStation(2)->StationName() + " earns 10% more");
    EXPECT_EQ(TextOf(top + "/upgrade_obj/skill_price_text"),
              Kelvo::Common::Format::NumToKMB(Money(150, 0)));
    EXPECT_TRUE(Shown(top + "/grey_obj")) << "no money: the greyed button";
    EXPECT_FALSE(Shown(kPanel + "/Window/allUpgraded_obj"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    // Money changes refresh the rows: 150 pays for the first skill, not the third (600).
    GameData::MoneyIncrease(Money(150, 0));
    // No frame is stepped after the increase, so the rows have to refresh within that call.
    EXPECT_TRUE(Shown(top + "/upgrade_obj"));
    EXPECT_FALSE(Shown(kRoot + "/UI_SkillItem_1/upgrade_obj"));
}

TEST_F(SkillPanelTest, ABuyPaysRecordsAnnouncesAndHidesItsRowAtTheEnd) {
    LoadWith(Money(100000, 0));
    ASSERT_TRUE(Open());
    int announced = 0;
    // The lambda refers to a local, so the listener is removed before the test returns, by the
    // same owner and name.
    EventSystem::AddListener(EventName::OnSkillUpgrade, this, "Count", [&] { ++announced; });
    // Kept before the buy, because TopRow() names the next skill's row once this one has moved to
    // the end.
    const std::string bought = TopRow();
    const Money before = GameData::Money();
    ASSERT_TRUE(BuyTopRow());
    EventSystem::RemoveListener(EventName::OnSkillUpgrade, this, "Count");
    EXPECT_EQ((before - Money(150, 0)).ToString(), GameData::Money().ToString());
    EXPECT_EQ(GameData::UpgradedSkills(), std::vector<std::int32_t>{0});
    EXPECT_EQ(announced, 1);
    EXPECT_FALSE(Shown(bought)) << "30 rows hold every skill: no refill";
    // Find returns inactive objects too, which lets the hidden row's position be read.
    EXPECT_EQ(Find(bought)->transform()->GetSiblingIndex(),
              Panel()->skillItemRoot->childCount() - 1);
    EXPECT_EQ(ShownIds(), Range(1, 30));

    // Reopens the save in a fresh world, so the purchase must come from what was stored.
    Restart();
    EXPECT_EQ(GameData::UpgradedSkills(), std::vector<std::int32_t>{0});
    ASSERT_TRUE(Open());
    EXPECT_EQ(ShownIds(), Range(1, 30));
}

// With fewer rows than skills, each buy refills its row with the next skill not bought, and
// once the table is used up a buy hides its row.
TEST_F(SkillPanelTest, TheRefillTakesTheNextSkillNotBoughtAndStopsAtTheEnd) {
    LoadWith(Money(1, 12), {4, 28});
    // Set between load and open, as the limit has to be in place when the list is filled.
    Panel()->maxShownSkillCount = 3;
    ASSERT_TRUE(Open());
    EXPECT_EQ(ShownIds(), (std::vector<int>{0, 1, 2}));
    ASSERT_TRUE(BuyTopRow());
    EXPECT_EQ(ShownIds(), (std::vector<int>{1, 2, 3})) << "the refilled row moves to the end";
    ASSERT_TRUE(BuyTopRow());
    EXPECT_EQ(ShownIds(), (std::vector<int>{2, 3, 5})) << "skill 4 is bought already";

    // Skills 0, 1, 4 and 28 bought: 24 rows hold 2, 3 and 5 to 26.
    Panel()->maxShownSkillCount = 24;
    // The new limit takes effect on the next opening, so the panel is closed first.
    Panel()->Hide();
    ASSERT_TRUE(Open());
    ASSERT_EQ(ShownIds().size(), 24u);
    EXPECT_EQ(ShownIds().back(), 26);
    // The three buys take skills 2, 3 and 5: the first brings in 27, the second skips 28 for 29,
    // and the third finds nothing, so 24 rows become 23.
    ASSERT_TRUE(BuyTopRow());
    EXPECT_EQ(ShownIds().back(), 27);
    ASSERT_TRUE(BuyTopRow());
    EXPECT_EQ(ShownIds().back(), 29) << "28 is bought";
    ASSERT_TRUE(BuyTopRow());
    EXPECT_EQ(ShownIds().size(), 23u) << "nothing left to refill with";
    EXPECT_EQ(ShownIds().back(), 29);
}

TEST_F(SkillPanelTest, TheAllBoughtViewShowsWhenNoSkillIsLeft) {
    // Range(0, 29) buys 0 to 28, leaving 29 as the single row.
    LoadWith(Money(1, 12), Range(0, 29));
    ASSERT_TRUE(Open());
    EXPECT_EQ(ShownIds(), std::vector<int>{29});
    EXPECT_FALSE(Shown(kPanel + "/Window/allUpgraded_obj"));
    ASSERT_TRUE(BuyTopRow());
    EXPECT_TRUE(Shown(kPanel + "/Window/allUpgraded_obj"));
    EXPECT_FALSE(Shown(kPanel + "/Window/scrollView_obj"));

    Restart();
    ASSERT_TRUE(Open());
    EXPECT_TRUE(Shown(kPanel + "/Window/allUpgraded_obj")) << "at once, on a full record";
    EXPECT_TRUE(ShownIds().empty());
}

TEST_F(SkillPanelTest, ASkillObjectNamingNoStationIsLoggedAndLeftOut) {
    // A changed copy replaces the tables before the load. "x2" is not a number, while "99" is one
    // that matches no station, so both ways to fail are covered.
    ExcelConfig config = *ExcelConfig::Instance();
    config.Skill_Up.Data[1].skill_object = "x2";
    config.Skill_Up.Data[2].skill_object = "99";
    ExcelConfig::SetInstance(std::move(config));
    LoadWith(Money(0, 0));
    engine::LogCapture log;
    ASSERT_TRUE(Open());
    std::vector<int> expected = Range(0, 30);
    // Removes by value, so the second call is not affected by the shift from the first.
    std::erase(expected, 1);
    std::erase(expected, 2);
    EXPECT_EQ(ShownIds(), expected);
    // The total rules out further errors; the two counts below tie one message to each bad value.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "skill_object 'x2'"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "skill_object '99'"), 1);
}

TEST_F(SkillPanelTest, TheCloseButtonHidesThePanel) {
    LoadWith(Money(0, 0));
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Tap(kPanel + "/Window/close_obj"));
    EXPECT_FALSE(Shown(kPanel));
}

TEST_F(SkillPanelTest, TheVideoBuildHidesTheSkillButton) {
    GameConfig::SetLaunchBuildType(EBuildType::Video);
    LoadWith(Money(0, 0));
    // Read while the video build is still set, then checked after the reset, so that Restart loads
    // the normal build.
    const bool shown = Shown("SafeArea/skillUpgrade_obj");
    GameConfig::SetLaunchBuildType(std::nullopt);
    EXPECT_FALSE(shown);
    Restart();
    EXPECT_TRUE(Shown("SafeArea/skillUpgrade_obj")) << "the normal build shows it";
}

}  // namespace
}  // namespace uitest

// The offline-earnings panel in the main scene: at start-up (both guides done) and on regaining
// focus it offers the money of the built offices and the experience of the time away, computed
// here from the shipped tables, for at least five minutes and at most four hours; a clock set
// back offers nothing; either button pays once and settles the absence.
#include "ui/View_OfflineEarningsPopup.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "framework/common/Format.h"
#include "state/GameData.h"
#include "state/config/ExcelConfig.h"
#include "ui/HudSceneTest.h"

namespace uitest {
namespace {

const std::string kPanel = "View_OfflineEarningsPopup";

double Value(Money m) {
    return m.Mantissa * Money::Pow10(m.Exponent);
}

// Station levels saved before the start: two offices (2 and 3) and the restrooms (4), which
// earn nothing away, like the president's office (0) and the secretariat (1).
const GameData::StationMap kLevels = {{0, 1}, {1, 1}, {2, 3}, {3, 2}, {4, 1}};

class View_OfflineEarningsPopupTest : public HudSceneTest {
protected:
    // A returning player: both guides done, the levels above, last seen `absence` seconds ago
    // (none saved when `stamped` is false).
    void Return(double absence, bool stamped = true) {
        GameData::CompleteGuide();
        GameData::CompleteSkillUpGuide();
        GameData::InitStationIdLvDic(kLevels);
        if (stamped) GameData::SaveOfflineTimestamp();
        clock += absence;
        Load();
        panel = Panel<View_OfflineEarningsPopup>(kPanel);
        ASSERT_NE(panel, nullptr) << "the template carries the panel's component";
    }
    // Income per work cycle of each saved office from station 2 on, from the tables.
    static Money OfficeIncome() {
        const ExcelConfig* config = ExcelConfig::Instance();
        Money sum(0, 0);
        for (auto [id, level] : kLevels) {
            const Station_Entity* station = config->Station.Get(id);
            if (id < 2 || level == 0 || station->roomType != RoomType::None) continue;
            const Office_Level* table = config->OfficeLevelOf(id);
            const Office_Level_Entity* row = table->Get(level);
            const Office_Level_Entity* timeRow = table->Get(1);  // no time level bought
            sum = sum + Money(static_cast<float>(row->income), row->income_ten) * timeRow->time;
        }
        return sum;
    }
    std::string Text(const engine::Ref<engine::Text>& t) const { return t ? t->text() : "<none>"; }

    View_OfflineEarningsPopup* panel = nullptr;
};

TEST_F(View_OfflineEarningsPopupTest, TheOfferFollowsTheTimeAwayBetweenFiveMinutesAndFourHours) {
    struct Case {
        const char* name;
        double absence;
        bool stamped;
        bool opens;
        int paidSeconds, exp;
    };
    const Case cases[] = {
        {"299 seconds open nothing", 299, true, false, 0, 0},
        {"300 seconds pay half a cycle of each office", 300, true, true, 300, 1},
        {"five hours are paid as four", 5 * 3600, true, true, 14400, 48},
        {"a stamp in the future (the clock set back) pays nothing", -3600, true, false, 0, 0},
        {"a first start, with no stamp saved, pays nothing", 3600, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save.Reopen();
        engine::Engine::ResetWorld();
        Return(c.absence, c.stamped);
        ASSERT_EQ(Shown(kPanel), c.opens);
        if (!c.opens) continue;
        const Money expected =
            ((OfficeIncome() * static_cast<float>(c.paidSeconds)) / 60.0f) / 10.0f;
        EXPECT_EQ(panel->time, c.paidSeconds);
        EXPECT_EQ(panel->exp, c.exp);
        EXPECT_EQ(Text(panel->exp_text), std::to_string(c.exp));
        EXPECT_EQ(Text(panel->money_text), Kelvo::Common::Format::NumToKMB(expected));
        EXPECT_NEAR(Value(panel->offlineMoney), Value(expected), 1e-4 * Value(expected));
        EXPECT_GT(Value(expected), 0) << "the offices of the test earn something";
    }
}

TEST_F(View_OfflineEarningsPopupTest, EitherButtonPaysOnceAndSettlesTheAbsence) {
    for (const char* button : {"Window/claim_obj", "Window/close_obj"}) {
        SCOPED_TRACE(button);
        save.Reopen();
        engine::Engine::ResetWorld();
        Return(3600);
        ASSERT_TRUE(Shown(kPanel));
        const Money before = GameData::Money();
        const int expBefore = GameData::Exp();
        const Money offer = panel->offlineMoney;
        ASSERT_TRUE(Tap(kPanel + "/" + button));
        EXPECT_FALSE(Shown(kPanel));
        EXPECT_NEAR(Value(GameData::Money()), Value((before + offer)),
                    1e-4 * Value((before + offer)));
        EXPECT_EQ(GameData::Exp(), expBefore + 12);
        EXPECT_EQ(GameData::OfflineTimestamp(), clock);
        // Another press of the same offer (both buttons in one frame) pays nothing more.
        const Money paid = GameData::Money();
        panel->OnClaimClicked();
        EXPECT_EQ(Value(GameData::Money()), Value(paid));
        EXPECT_EQ(GameData::Exp(), expBefore + 12);
    }
}

TEST_F(View_OfflineEarningsPopupTest, RegainingFocusOffersTheTimeSinceTheLastFocusLoss) {
    Return(0);
    ASSERT_FALSE(Shown(kPanel));
    engine::Engine::SendApplicationFocus(false);  // the play-time counter saves the stamp
    clock += 1200;
    engine::Engine::SendApplicationFocus(true);
    Step();
    ASSERT_TRUE(Shown(kPanel));
    EXPECT_EQ(panel->time, 1200);
    EXPECT_EQ(panel->exp, 4);
}

TEST_F(View_OfflineEarningsPopupTest, NothingIsOfferedWhileAGuideIsStillToBeDone) {
    GameData::CompleteGuide();  // the skill-up guide is not done
    GameData::InitStationIdLvDic(kLevels);
    GameData::SaveOfflineTimestamp();
    clock += 3600;
    Load();
    EXPECT_FALSE(Shown(kPanel));
    engine::Engine::SendApplicationFocus(true);
    Step();
    EXPECT_FALSE(Shown(kPanel));
}

}  // namespace
}  // namespace uitest

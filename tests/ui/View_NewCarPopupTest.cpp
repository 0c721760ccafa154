// The new-car panel of the real "Map1 Area": opened (nothing in the game opens it, so the test
// calls Init), it holds the game still with its own pause; either button closes it, and closing
// gives back the time scale the arbiter has then (a boost started or ended meanwhile, another
// pause still standing).
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "ui/HudSceneTest.h"
#include "ui/View_MainUI.h"
#include "ui/View_NewCarPopup.h"

namespace uitest {
namespace {

using engine::Time;

constexpr const char* kPanel = "View_NewCarPopup";

class View_NewCarPopupTest : public HudSceneTest {
protected:
    void SetUp() override {
        HudSceneTest::SetUp();
        Load();
        engine::Log::SetEnabled(true);
        panel_ = View_MainUI::Instance()->View_NewCarPopup.get();
        ASSERT_NE(panel_, nullptr);
        ASSERT_FALSE(Shown(kPanel));
    }
    void TearDown() override {
        Time::SetBoostFactor(1);
        HudSceneTest::TearDown();
    }
    View_NewCarPopup* panel_ = nullptr;
};

TEST_F(View_NewCarPopupTest, EitherButtonClosesThePanelAndTheGameRunsAgain) {
    for (const char* button : {"close_obj", "sendOut_obj"}) {
        SCOPED_TRACE(button);
        panel_->Init(7);
        ASSERT_TRUE(Shown(kPanel));
        EXPECT_EQ(Time::timeScale(), 0);
        const float before = Time::time();
        Step(10);
        EXPECT_EQ(Time::time(), before) << "the game stands still while the panel is open";
        ASSERT_TRUE(Tap(std::string(kPanel) + "/Window/" + button));
        EXPECT_FALSE(Shown(kPanel));
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_EQ(Time::pauseCount(), 0);
    }
}

TEST_F(View_NewCarPopupTest, ClosingGivesBackTheScaleOfTheMomentNotTheOneFound) {
    struct Case {
        const char* name;
        float boostAtOpen, boostWhileOpen;
        bool otherPause;
        float expected;
    };
    const Case cases[] = {
        {"opened during a double-speed boost", 2, 2, false, 2},
        {"the boost ended while it was open", 2, 1, false, 1},
        {"a boost bought while it was open", 1, 2, false, 2},
        {"another pause still stands", 2, 2, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::SetBoostFactor(c.boostAtOpen);
        engine::TimePause other;
        panel_->Init(0);
        EXPECT_EQ(panel_->originalTimeScale, c.boostAtOpen);
        if (c.otherPause) other.Hold();
        Time::SetBoostFactor(c.boostWhileOpen);
        EXPECT_EQ(Time::timeScale(), 0);
        ASSERT_TRUE(Tap(std::string(kPanel) + "/Window/close_obj"));
        EXPECT_FALSE(Shown(kPanel));
        EXPECT_EQ(Time::timeScale(), c.expected);
    }
}

}  // namespace
}  // namespace uitest

// The hidden button of the real "Map1 Area" and the frame-rate overlay it toggles on the
// GameConfig object: five quick taps (through the pointer routing) switch the overlay, a pause
// of more than three game seconds starts the count again, and a toggle is seen in every build.
#include <gtest/gtest.h>

#include <optional>

#include "state/GameConfig.h"
#include "ui/FpsText.h"
#include "ui/HudSceneTest.h"
#include "ui/SettingFPSClickHandler.h"

namespace uitest {
namespace {

constexpr const char* kHiddenButton = "SettingFPSButton";

class SettingFPSClickHandlerTest : public HudSceneTest {
protected:
    void TearDown() override {
        GameConfig::SetLaunchBuildType(std::nullopt);
        SettingFPSClickHandler::showFPS = false;
        HudSceneTest::TearDown();
    }
    void LoadAs(EBuildType build) {
        GameConfig::SetLaunchBuildType(build);
        Load();
        engine::Log::SetEnabled(true);  // outside the test build the start switches it off
        overlay_ = GameConfig::Instance()->GetComponent<FpsText>();
        handler_ = Panel<SettingFPSClickHandler>(kHiddenButton);
        ASSERT_NE(overlay_, nullptr);
        ASSERT_NE(handler_, nullptr);
    }
    // `count` taps, `gap` game seconds apart.
    void TapHidden(int count, float gap = 0.05f) {
        for (int i = 0; i < count; ++i) {
            if (i > 0) StepSeconds(gap);
            ASSERT_TRUE(Tap(kHiddenButton));
        }
    }

    FpsText* overlay_ = nullptr;
    SettingFPSClickHandler* handler_ = nullptr;
};

TEST_F(SettingFPSClickHandlerTest, FiveQuickTapsSwitchTheOverlayOnThenOff) {
    LoadAs(EBuildType::APK);
    ASSERT_FALSE(overlay_->enabled()) << "outside the test build the overlay starts off";
    TapHidden(4);
    EXPECT_FALSE(overlay_->enabled());
    TapHidden(1);
    EXPECT_TRUE(overlay_->enabled());
    EXPECT_EQ(handler_->clickCount, 0);
    TapHidden(5);
    EXPECT_FALSE(overlay_->enabled());
}

TEST_F(SettingFPSClickHandlerTest, APauseOfMoreThanThreeSecondsStartsANewCount) {
    LoadAs(EBuildType::APK);
    TapHidden(4);
    StepSeconds(3.2f);
    TapHidden(1);
    EXPECT_FALSE(overlay_->enabled());
    EXPECT_EQ(handler_->clickCount, 1);
    TapHidden(4);
    EXPECT_TRUE(overlay_->enabled()) << "the new count reaches five on its own";
}

TEST_F(SettingFPSClickHandlerTest, AToggleIsSeenWhereTheSceneStartsWithTheOverlayOn) {
    LoadAs(EBuildType::Test);
    ASSERT_TRUE(overlay_->enabled());
    TapHidden(5);
    EXPECT_FALSE(overlay_->enabled());
    TapHidden(5);
    EXPECT_TRUE(overlay_->enabled());
}

TEST_F(SettingFPSClickHandlerTest, TheClearingOfAFinishedCountDoesNotCutTheNextOneShort) {
    LoadAs(EBuildType::APK);
    TapHidden(5);
    ASSERT_TRUE(overlay_->enabled());
    // The next count begins 2 s after the first one did and runs past the 3 s mark.
    StepSeconds(2.0f);
    TapHidden(5, 0.25f);
    EXPECT_FALSE(overlay_->enabled());
}

}  // namespace
}  // namespace uitest

// The debug panel on the real "Map1 Area" in the test build: an offscreen window with the OpenGL
// renderer and the immediate-mode pass, so the panel's ImGui buttons are drawn where the layout
// puts them and pressed by taps through the input layer, as a tester's would be. Each row is
// checked by what the player sees afterwards (balance, counter, panel, camera, time scale).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/gui/ImmediateGui.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "framework/common/Format.h"
#include "roles/IReception.h"
#include "state/GameConfig.h"
#include "state/GameData.h"
#include "ui/GameDebugger.h"
#include "ui/HudSceneTest.h"
#include "ui/UI_Document.h"
#include "ui/View_OfflineEarningsPopup.h"
#include "ui/View_TopUI.h"
#include "world/PerspectiveCameraControl.h"
#include "world/StationEntity.h"
#include "world/StationManager.h"

namespace uitest {
namespace {

using engine::LogLevel;

constexpr int kWidth = 1280, kHeight = 720;

// Starts whatever reception it is asked for and runs it until `running` is cleared.
class RecordingReception : public IReception {
public:
    // Accepts a request even while one is running, so the refusal has to come from the caller; a
    // second entry in asked would show that it did not.
    bool InitMainGroup(int mainGroupId) override {
        asked.push_back(mainGroupId);
        running = true;
        return true;
    }
    bool IsReceptionRunning() const override { return running; }
    std::vector<int> asked;
    bool running = false;
};

class GameDebuggerTest : public HudSceneTest {
protected:
    // The window comes first because the renderer and the immediate-mode pass are installed on it.
    // A skip leaves the later steps undone, yet TearDown still runs.
    void SetUp() override {
        HudSceneTest::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        window_ = engine::Window::Open("debug panel test", kWidth, kHeight, error);
        if (!window_) GTEST_SKIP() << "no OpenGL context: " << error;
        if (engine::Renderer::Install(window_.get())->IsNull())
            GTEST_SKIP() << "the OpenGL renderer did not start";
        ASSERT_TRUE(engine::ImmediateGui::Install(*window_));
        if (SDL_GetMouseFocus() == window_->sdlWindow())
            GTEST_SKIP() << "the system pointer is over the window and drives ImGui";
        // Set before a scene is loaded, since the panel computes its column from the screen size
        // when it starts.
        engine::Camera::SetScreenSize(kWidth, kHeight);
    }
    // The launch build type and the debug factor are static and outlive the world, so they are put
    // back here, or the next test would inherit them.
    void TearDown() override {
        GameConfig::SetLaunchBuildType(std::nullopt);
        engine::Time::SetDebugFactor(1);
        engine::ImmediateGui::Uninstall();
        HudSceneTest::TearDown();
        engine::Renderer::Uninstall();
        window_.reset();
    }
    // The build type must be set before Load, because it decides at the start whether the panel is
    // enabled.
    void LoadAs(EBuildType build) {
        GameConfig::SetLaunchBuildType(build);
        Load();
        engine::Log::SetEnabled(true);  // outside the test build the start switches it off
        // The search has to find the panel in the other builds too, where it is disabled, as one
        // test reads its enabled state through this pointer.
        debugger_ = engine::FindObjectOfType<GameDebugger>(true);
        ASSERT_NE(debugger_, nullptr);
    }
    // Taps a fifth of the way into the button, away from the head-up display's widgets at the
    // right edge; engine input counts y from the bottom.
    bool TapRect(engine::Rect r) {
        return taps.Tap(engine::Vector2{r.x + 0.2f * r.width, kHeight - (r.y + 0.5f * r.height)});
    }
    // The rows tapped in these tests are 3 open and close, 4 language, 5 camera, 7 money, 8 gems,
    // 9 offline earnings, 10 document, 11 reception and 12 experience.
    bool TapRow(int row) { return TapRect(debugger_->Row(row)); }
    static UI_Document* Counter() { return View_TopUI::Instance()->UI_Document.get(); }

    std::unique_ptr<engine::Window> window_;
    GameDebugger* debugger_ = nullptr;
};

TEST_F(GameDebuggerTest, TheColumnIsLaidOutFromTheScreenWhenThePanelStarts) {
    LoadAs(EBuildType::Test);
    EXPECT_TRUE(debugger_->isActiveAndEnabled());
    EXPECT_TRUE(debugger_->OpenGM);
    // The column ends at the right edge: 896 + 384 = 1280. Rows are 28.8 apart and 21.6 high,
    // which leaves 7.2 between two of them.
    EXPECT_FLOAT_EQ(debugger_->x, 896);
    EXPECT_FLOAT_EQ(debugger_->y, 28.8f);
    EXPECT_FLOAT_EQ(debugger_->width, 384);
    EXPECT_FLOAT_EQ(debugger_->height, 21.6f);
}

TEST_F(GameDebuggerTest, MoneyRowMakesTheBalanceAHundredTimesItself) {
    LoadAs(EBuildType::Test);
    // Spending the whole balance first makes the result depend on the amount added next and not on
    // what a new game starts with.
    GameData::MoneyConsume(GameData::Money());
    GameData::MoneyIncrease(Money(3, 2));
    ASSERT_TRUE(TapRow(7));
    // The factor goes into the mantissa, 3 * 100 = 300, while the exponent stays 2.
    EXPECT_FLOAT_EQ(GameData::Money().Mantissa, 300);
    EXPECT_EQ(GameData::Money().Exponent, 2);
    EXPECT_EQ(View_TopUI::Instance()->money_text->text(),
              Kelvo::Common::Format::NumToKMB(Money(300, 2)));
}

TEST_F(GameDebuggerTest, GemDocumentAndExperienceRowsEachAddTheirAmount) {
    LoadAs(EBuildType::Test);
    // Gems and experience are compared with their values before the taps, so the test does not
    // depend on a new game's starting amounts.
    const int gems = GameData::Gem(), exp = GameData::Exp();
    ASSERT_TRUE(TapRow(8));
    EXPECT_EQ(GameData::Gem(), gems + 10);
    EXPECT_EQ(View_TopUI::Instance()->gem_text->text(), std::to_string(gems + 10));
    ASSERT_TRUE(TapRow(10));
    EXPECT_EQ(GameData::SignedFiles(), 1);
    EXPECT_EQ(Counter()->progress_txt->text(), "1/2");
    ASSERT_TRUE(TapRow(12));
    EXPECT_EQ(GameData::Exp(), exp + 20);
}

TEST_F(GameDebuggerTest, ReceptionRowStartsOneBeforeTheCounterIsFullAndNoSecondWhileItRuns) {
    LoadAs(EBuildType::Test);
    // The stand-in takes over from the scene's reception system once the scene is up.
    RecordingReception reception;
    Registered<IReception>::Set(&reception);
    ASSERT_EQ(Counter()->progress_txt->text(), "0/2");
    ASSERT_TRUE(TapRow(11));
    EXPECT_EQ(reception.asked.size(), 1u) << "a counter at 0/2 does not stop the debug start";
    EXPECT_EQ(GameData::ReceptionId(), 1);

    // Started after the first tap, so the one warning counted belongs to the refused second start.
    engine::LogCapture log;
    ASSERT_TRUE(TapRow(11));
    EXPECT_EQ(reception.asked.size(), 1u);
    EXPECT_EQ(GameData::ReceptionId(), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "a reception is running"), 1);
    Registered<IReception>::Clear(&reception);
}

TEST_F(GameDebuggerTest, ReceptionRowWithNoReceptionSystemLogsAndChangesNothing) {
    LoadAs(EBuildType::Test);
    Registered<IReception>::Set(nullptr);  // as in a scene without the reception system
    // One signed file makes a wrong reset visible; with the count at 0, clearing it would look the
    // same as leaving it alone.
    Counter()->OnFileSigned(1);
    engine::LogCapture log;
    ASSERT_TRUE(TapRow(11));
    EXPECT_EQ(log.Count(LogLevel::Warning, "no reception"), 1);
    EXPECT_EQ(GameData::SignedFiles(), 1);
    EXPECT_EQ(GameData::ReceptionId(), 0);
}

TEST_F(GameDebuggerTest, OfflineRowSavesFiveMinutesAgoAndOffersThem) {
    LoadAs(EBuildType::Test);
    ASSERT_FALSE(Shown("View_OfflineEarningsPopup")) << "a new game offers nothing at the start";
    ASSERT_TRUE(TapRow(9));
    // Five minutes are 5 * 60 = 300 seconds, taken from the clock the test runs on.
    EXPECT_DOUBLE_EQ(GameData::OfflineTimestamp(), clock - 300);
    EXPECT_TRUE(Shown("View_OfflineEarningsPopup"));
    EXPECT_EQ(Panel<View_OfflineEarningsPopup>("View_OfflineEarningsPopup")->exp_text->text(), "1");
}

TEST_F(GameDebuggerTest, CameraRowPutsThePivotBackOnStationZero) {
    LoadAs(EBuildType::Test);
    auto* control = engine::Camera::main()->GetComponent<PerspectiveCameraControl>();
    ASSERT_NE(control, nullptr);
    const engine::Vector3 station =
        StationManager::Instance()->GetStation(0)->transform()->position();
    // Starts the pivot well away from the station, so that ending up on it can only come from the
    // button.
    control->target->SetPosition(station + engine::Vector3{30, 0, 20});
    ASSERT_TRUE(TapRow(5));
    // The camera travels for moveDuration instead of jumping, so the check waits for that time and
    // a little more.
    StepSeconds(control->moveDuration + 0.1f);
    EXPECT_LT((control->target->position() - station).magnitude(), 0.01f);
}

TEST_F(GameDebuggerTest, ClosedPanelShowsOnlyItsOpenButton) {
    LoadAs(EBuildType::Test);
    ASSERT_TRUE(TapRow(3));
    EXPECT_FALSE(debugger_->OpenGM);
    Step(2);  // a tester's next tap comes frames later
    const int gems = GameData::Gem();
    // A tap on a screen point succeeds whether or not a button lies there, so the unchanged gem
    // count and speed are what show that the rows are gone. Row 3 stays, as it both closes and
    // opens the panel.
    ASSERT_TRUE(TapRow(8));
    ASSERT_TRUE(TapRect(debugger_->SpeedButtonRect()));
    EXPECT_EQ(GameData::Gem(), gems) << "the rows are gone while the panel is closed";
    EXPECT_EQ(debugger_->gameSpeed, 1);
    ASSERT_TRUE(TapRow(3));
    EXPECT_TRUE(debugger_->OpenGM);
    Step(2);
    ASSERT_TRUE(TapRow(8));
    EXPECT_EQ(GameData::Gem(), gems + 10);
}

TEST_F(GameDebuggerTest, LanguageRowFlipsTheSettingBothWays) {
    LoadAs(EBuildType::Test);
    // One tap goes to English and the next back to Chinese, so both directions are covered.
    ASSERT_TRUE(TapRow(4));
    EXPECT_EQ(debugger_->debugLanguage, DebugLanguage::English);
    ASSERT_TRUE(TapRow(4));
    EXPECT_EQ(debugger_->debugLanguage, DebugLanguage::Chinese);
}

TEST_F(GameDebuggerTest, SpeedButtonStepsTheDebugFactorTwoFiveOneUnderTheBoostAndPauses) {
    LoadAs(EBuildType::Test);
    // From 1 the button goes to 2, then 5, then back to 1, so the tap after the loop sets 2 again
    // for the checks with the boost, 2 * 2 = 4.
    for (float expected : {2.0f, 5.0f, 1.0f}) {
        ASSERT_TRUE(TapRect(debugger_->SpeedButtonRect()));
        EXPECT_FLOAT_EQ(engine::Time::debugFactor(), expected);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), expected);
    }
    ASSERT_TRUE(TapRect(debugger_->SpeedButtonRect()));
    engine::Time::SetBoostFactor(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 4) << "the boost and the debug speed multiply";
    {
        // A pause brings the scale to 0 whatever the factors are. It ends with this block, and
        // with the boost back at 1 the debug factor of 2 is what remains.
        engine::TimePause pause;
        pause.Hold();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    }
    engine::Time::SetBoostFactor(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2);
}

TEST_F(GameDebuggerTest, OutsideTheTestBuildThePanelIsOffAndTapsThereDoNothing) {
    for (EBuildType build : {EBuildType::APK, EBuildType::Video}) {
        SCOPED_TRACE(static_cast<int>(build));
        // The world is emptied and the save reopened for each build, so the second one does not
        // run on top of the first one's scene.
        engine::Engine::ResetWorld();
        save.Reopen();
        LoadAs(build);
        EXPECT_FALSE(debugger_->enabled());
        // The panel lays out its rows when it starts, so with the panel off the place is given in
        // numbers: row 8 starts at 28.8 * 8 = 230.4 from the top.
        const int gems = GameData::Gem();
        // Where the gem row of the test build lies on this screen.
        ASSERT_TRUE(TapRect({896, 28.8f * 8, 384, 21.6f}));
        EXPECT_EQ(GameData::Gem(), gems);
    }
}

TEST(GameDebuggerFontTest, ButtonFontSizeIsTheWholePartOfTheScaledHeight) {
    struct Case {
        float screenHeight;
        int fontSize;
    };
    // A height of 1334 gives 20 and the rest scale from it with the fraction dropped: 720 * 20 /
    // 1334 = 10.79 becomes 10, and 66 gives 0.98 and so 0.
    const Case cases[] = {{1334, 20}, {720, 10}, {1080, 16}, {1920, 28}, {2668, 40}, {66, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(GameDebugger::ButtonFontSize(c.screenHeight), c.fontSize) << c.screenHeight;
}

}  // namespace
}  // namespace uitest

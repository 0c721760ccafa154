// The double-speed button in the main scene, pressed through the pointer routing: 3 gems buy 300
// real seconds of double speed with a countdown; the boost survives a restart, ends without
// unpausing a pause that stands, and a reception's Show offers no second purchase meanwhile.
#include "ui/UI_DoubleSpeedButton.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "state/GameData.h"
#include "ui/HudSceneTest.h"
#include "support/GuidesDone.h"

namespace uitest {
namespace {

using engine::Time;

const std::string kButton = "SafeArea/buttonGem_obj";
const std::string kBuy = kButton + "/buy_obj";
const std::string kGrey = kButton + "/grey_obj";
const std::string kCountdown = kButton + "/countdown_obj";
constexpr float kDt = 0.25f;  // real seconds a frame, so that minutes of boost step quickly

class UI_DoubleSpeedButtonTest : public HudSceneTest {
protected:
    // A player with station 3 built and `gems` gems.
    void Start(int gems) {
        GameData::InitStationIdLvDic({{0, 1}, {1, 1}, {2, 1}, {3, 1}});
        GameData::GemIncrease(gems);
        testsupport::CompleteEveryGuide();
        Load();
        Bind();
    }
    void Bind() {
        button = Panel<UI_DoubleSpeedButton>(kButton);
        ASSERT_NE(button, nullptr) << "the template carries the button's component";
    }
    std::string CountdownText() const {
        return button->countdown_text ? button->countdown_text->text() : "<none>";
    }

    UI_DoubleSpeedButton* button = nullptr;
};

TEST_F(UI_DoubleSpeedButtonTest, WithTooFewGemsTheGreyButtonShowsAndBuysNothing) {
    Start(2);
    EXPECT_TRUE(Shown(kGrey));
    EXPECT_FALSE(Shown(kBuy));
    EXPECT_TRUE(Tap(kGrey));
    button->OnButtonClicked();  // a press that reached the buy button anyway
    EXPECT_EQ(GameData::Gem(), 2);
    EXPECT_FALSE(Shown(kCountdown));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(UI_DoubleSpeedButtonTest, ThreeGemsBuyThreeHundredRealSecondsOfDoubleSpeed) {
    Start(3);
    ASSERT_TRUE(Shown(kBuy));
    ASSERT_TRUE(Tap(kBuy));
    EXPECT_EQ(GameData::Gem(), 0);
    EXPECT_TRUE(Shown(kCountdown));
    EXPECT_TRUE(Shown(kGrey));
    EXPECT_FALSE(Shown(kBuy));
    EXPECT_EQ(CountdownText(), "04:59");
    EXPECT_FLOAT_EQ(Time::timeScale(), 2);

    GameData::GemIncrease(3);
    EXPECT_FALSE(Shown(kBuy)) << "a gem change during a boost brings no buy button";
    StepSeconds(290, kDt);
    EXPECT_FLOAT_EQ(Time::timeScale(), 2);
    EXPECT_EQ(CountdownText().substr(0, 4), "00:0");
    StepSeconds(11, kDt);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Shown(kCountdown));
    EXPECT_TRUE(Shown(kBuy)) << "the 3 gems given meanwhile buy again";
    EXPECT_FLOAT_EQ(GameData::BoostDuration(), 0);
}

TEST_F(UI_DoubleSpeedButtonTest, AStoppedGameResumesTheRemainingBoostAtTheNextStart) {
    Start(3);
    ASSERT_TRUE(Tap(kBuy));
    StepSeconds(100, kDt);
    Restart();  // no quit message: what the last periodic save kept
    Bind();
    EXPECT_TRUE(Shown(kCountdown));
    EXPECT_FALSE(Shown(kBuy));
    EXPECT_FLOAT_EQ(Time::timeScale(), 2);
    EXPECT_LE(button->currentCountDown, 200.0f);
    EXPECT_GE(button->currentCountDown, 200.0f - UI_DoubleSpeedButton::kSaveInterval - 2 * kDt);
    StepSeconds(button->currentCountDown + 1, kDt);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Shown(kCountdown));

    Restart();
    Bind();
    EXPECT_FALSE(Shown(kCountdown)) << "a finished boost is not resumed";
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(UI_DoubleSpeedButtonTest, QuittingOrLeavingTheAppSavesTheRemainderAsItIs) {
    Start(3);
    ASSERT_TRUE(Tap(kBuy));
    StepSeconds(42, kDt);
    engine::Engine::SendApplicationFocus(false);
    EXPECT_FLOAT_EQ(GameData::BoostDuration(), button->currentCountDown);
    StepSeconds(3, kDt);
    engine::Engine::SendApplicationQuit();
    const float left = button->currentCountDown;
    EXPECT_FLOAT_EQ(GameData::BoostDuration(), left);
    Restart();
    Bind();
    EXPECT_NEAR(button->currentCountDown, left, 2 * kDt) << "the time away uses no boost";
}

TEST_F(UI_DoubleSpeedButtonTest, TheBoostEndingUnderAPauseLeavesTheGamePaused) {
    Start(6);
    ASSERT_TRUE(Tap(kBuy));
    engine::TimePause dialogue;  // a guide's dialogue opening mid-boost
    dialogue.Hold();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    StepSeconds(301, kDt);
    EXPECT_FALSE(Shown(kCountdown)) << "the boost counts real seconds, paused or not";
    EXPECT_FLOAT_EQ(Time::timeScale(), 0) << "its end does not unpause";
    dialogue.Release();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "the closing dialogue does not restore 2";

    dialogue.Hold();  // a boost bought under a pause starts when the pause ends
    ASSERT_TRUE(Tap(kBuy));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    dialogue.Release();
    EXPECT_FLOAT_EQ(Time::timeScale(), 2);
}

TEST_F(UI_DoubleSpeedButtonTest, AReceptionsShowOffersNoSecondPurchaseDuringABoost) {
    Start(6);
    ASSERT_TRUE(Tap(kBuy));
    button->Hide();  // a reception starts
    EXPECT_FALSE(Shown(kBuy) || Shown(kGrey) || Shown(kCountdown));
    GameData::GemIncrease(1);
    EXPECT_FALSE(Shown(kBuy) || Shown(kGrey)) << "a gem change during a reception shows nothing";
    EXPECT_FLOAT_EQ(Time::timeScale(), 2) << "the boost goes on behind the reception";
    button->Show();  // the reception is over
    EXPECT_TRUE(Shown(kCountdown));
    EXPECT_TRUE(Shown(kGrey));
    EXPECT_FALSE(Shown(kBuy));
    EXPECT_FALSE(Tap(kBuy));
    EXPECT_EQ(GameData::Gem(), 4);
}

TEST_F(UI_DoubleSpeedButtonTest, SwitchingTheButtonOffMidBoostHoldsTheBoostUntilItIsBack) {
    Start(3);
    ASSERT_TRUE(Tap(kBuy));
    StepSeconds(10, kDt);
    Find(kButton)->SetActive(false);  // its sequence ends with it
    EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "no double speed left behind with no countdown";
    const float left = button->currentCountDown;
    EXPECT_FLOAT_EQ(GameData::BoostDuration(), left);
    StepSeconds(30, kDt);
    Find(kButton)->SetActive(true);
    Step();
    EXPECT_FLOAT_EQ(Time::timeScale(), 2);
    EXPECT_TRUE(Shown(kCountdown));
    EXPECT_NEAR(button->currentCountDown, left - 2 * kDt, 2 * kDt);
}

}  // namespace
}  // namespace uitest

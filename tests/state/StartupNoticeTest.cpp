// The start-up notice: shown while a message waits, dismissed by its button or after a while in
// the main scene, never kept once dismissed.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "state/GameData.h"
#include "state/StartupNotice.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Works through one pending message that GameData holds for the whole process: SetStartupMessage
// or Tell fills it, ShowIfPending turns it into an object of the current scene, and dismissal
// empties it again. The tests step frames after showing or dismissing, then look at both the
// objects in the scene and the pending message.
class StartupNoticeTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        // The message is static state that outlives a test, so one left here would show up as a
        // pending notice in the next.
        GameData::SetStartupMessage("");
        EngineTest::TearDown();
    }
};

TEST_F(StartupNoticeTest, NothingIsShownWithoutAMessage) {
    StartupNotice::ShowIfPending();
    EXPECT_EQ(FindObjectOfType<StartupNotice>(), nullptr);
}

TEST_F(StartupNoticeTest, ShowsTheMessageAndGoesAfterItsTimeInTheMainScene) {
    SceneManager::CreateEmptyScene("Map1 Area");
    GameData::SetStartupMessage("Your save could not be read");
    StartupNotice::ShowIfPending();
    StartupNotice::ShowIfPending();  // one notice only
    ASSERT_EQ(CountObjectsOfType<StartupNotice>(), 1);
    Step(1);
    auto* notice = FindObjectOfType<StartupNotice>();
    EXPECT_EQ(notice->messageText->text(), "Your save could not be read");
    Time::SetTimeScale(0);  // the notice counts real time
    // Half a second beyond the notice's own limit leaves room for frame rounding. With the time
    // scale at 0, a count of game time would never get there.
    StepSeconds(notice->secondsShown + 0.5f);
    EXPECT_EQ(FindObjectOfType<StartupNotice>(), nullptr);
    EXPECT_TRUE(GameData::StartupMessage().empty());
}

TEST_F(StartupNoticeTest, StaysThroughTheLoadingSceneAndCloseDismissesIt) {
    SceneManager::CreateEmptyScene("Loading");
    GameData::SetStartupMessage("Your save could not be read");
    StartupNotice::ShowIfPending();
    Step(1);
    // No time-out removes the notice in this scene, so it must still be there for its button.
    StepSeconds(20);
    auto* notice = FindObjectOfType<StartupNotice>();
    ASSERT_NE(notice, nullptr);
    notice->closeButton->onClick.Invoke();
    Step(1);
    EXPECT_EQ(FindObjectOfType<StartupNotice>(), nullptr);
    EXPECT_TRUE(GameData::StartupMessage().empty());
}

TEST_F(StartupNoticeTest, AProblemToldDuringTheRunIsShownAtOnceAndAddedToANoticeOnScreen) {
    StartupNotice::Tell("Your progress cannot be saved");  // before any scene: kept for later
    EXPECT_EQ(GameData::StartupMessage(), "Your progress cannot be saved");
    SceneManager::CreateEmptyScene("Map1 Area");
    StartupNotice::ShowIfPending();
    Step(1);
    auto* notice = FindObjectOfType<StartupNotice>();
    ASSERT_NE(notice, nullptr);
    notice->Dismiss();
    Step(1);

    // The same text was told and dismissed above, yet it shows again: a repeat is dropped only
    // while its text is still pending.
    StartupNotice::Tell("Your progress cannot be saved");
    ASSERT_EQ(CountObjectsOfType<StartupNotice>(), 1) << "shown in the running scene";
    Step(1);
    StartupNotice::Tell("Something else went wrong");
    StartupNotice::Tell("Your progress cannot be saved");  // said once only
    ASSERT_EQ(CountObjectsOfType<StartupNotice>(), 1);
    // No frame is stepped after the last Tell, so the text on screen must change within the call
    // itself. Three calls give two lines.
    EXPECT_EQ(FindObjectOfType<StartupNotice>()->messageText->text(),
              "Your progress cannot be saved\nSomething else went wrong");
}

}  // namespace

// A scene that cannot load during a run: the reason is logged and kept (the first failure only),
// shown on screen, and closing the notice ends the run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/SceneFailure.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "state/GameData.h"
#include "state/StartupNotice.h"
#include "support/EngineFixture.h"

using namespace engine;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

class SceneFailureTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        GameData::SetStartupMessage("");
        EngineTest::TearDown();
    }
};

TEST_F(SceneFailureTest, AFailedLoadIsKeptShownAndClosingTheNoticeEndsTheRun) {
    SceneManager::CreateEmptyScene("Loading");
    LogCapture capture;
    {
        app::SceneFailure failure;
        failure.ShowOnce();
        EXPECT_FALSE(failure.Failed());
        EXPECT_EQ(FindObjectOfType<StartupNotice>(), nullptr) << "nothing to show yet";

        EXPECT_FALSE(SceneManager::LoadSceneNow("No Such Scene"));
        ASSERT_TRUE(failure.Failed());
        EXPECT_THAT(failure.Message(),
                    StartsWith("The game cannot go on: Scene 'No Such Scene' cannot be loaded: "));
        EXPECT_THAT(failure.Message(), HasSubstr("scenes/No Such Scene.json"));
        EXPECT_EQ(capture.Count(LogLevel::Error, "scenes/No Such Scene.json"), 1);

        // A later failure does not replace the first reason.
        EXPECT_FALSE(SceneManager::LoadSceneNow("Another Missing Scene"));
        EXPECT_THAT(failure.Message(), HasSubstr("No Such Scene"));

        failure.ShowOnce();
        failure.ShowOnce();
        ASSERT_EQ(CountObjectsOfType<StartupNotice>(), 1);
        Step(1);
        StepSeconds(20);  // the loading scene stays, and so does the notice
        auto* notice = FindObjectOfType<StartupNotice>();
        ASSERT_NE(notice, nullptr);
        EXPECT_THAT(notice->messageText->text(), HasSubstr(failure.Message()));
        EXPECT_FALSE(failure.NoticeClosed());

        notice->closeButton->onClick.Invoke();
        Step(1);
        EXPECT_TRUE(failure.NoticeClosed());
    }
    // Once the run's watcher is gone, a failure reaches no one.
    EXPECT_FALSE(SceneManager::LoadSceneNow("No Such Scene"));
}

}  // namespace

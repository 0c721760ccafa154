// The loading scene: loads the save, starts the SDK, fills the bar along its curve while the SDK
// is not ready, then shows "100%" and loads the next scene a tenth of a second later.
#include "state/LoadingScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/analytics/AnalyticsSink.h"
#include "engine/analytics/PublisherSdk.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/save/SaveStore.h"
#include "engine/save/SaveTestFolder.h"
#include "state/GameData.h"
#include "state/SdkWrap.h"
#include "support/EngineFixture.h"

using engine::PublisherSdk;
using engine::SceneManager;

namespace {

// One second is 64 steps, so the tests turn seconds into a step count with no remainder: the half
// second from 3 to 3.5 gives 32 steps.
constexpr float frame = 1.0f / 64;  // exact in binary, so whole seconds add up exactly

// The SDK, its wrapper, the game data and the save store pointer are static state shared by all
// tests, so the fixture resets them on both sides of a test. A test may therefore change them
// freely.
class LoadingSceneTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PublisherSdk::Reset();
        SdkWrap::Reset();
        engine::AnalyticsSink::Reset();
        GameData::Reset();
        store_ = engine::SaveStore::Open(folder_.Path()).store;
        // The creation test looks for this value to show that the game data came from the save.
        store_->Save("IsMusicOn", false);
        // Only a raw pointer is handed over; store_ keeps the ownership for the whole test.
        LoadingScene::SetSaveStore(store_.get());
        // A ready report that never comes unless a test asks for it.
        PublisherSdk::SetReadyDelay(1e6f);
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The pointer is withdrawn here because store_ is destroyed with the fixture, after this
        // method. A scene in a later test would otherwise find a store that no longer exists.
        LoadingScene::SetSaveStore(nullptr);
        PublisherSdk::Reset();
        SdkWrap::Reset();
        GameData::Reset();
        // The name is empty unless UseTestScenes ran, so the other tests leave the data folder
        // alone.
        if (!oldDataDir_.empty()) engine::Paths::SetDataDir(oldDataDir_);
    }
    // A data folder with an empty scene "Next" to load.
    void UseTestScenes() {
        // The old folder must be read before SetDataDir replaces it. A second call in the same
        // test would remember the temporary folder instead, so call this at most once.
        oldDataDir_ = engine::Paths::DataDir();
        std::filesystem::create_directories(folder_.Path() / "data" / "scenes");
        // The stream is a temporary that closes at the end of this statement, so the scene file is
        // complete before anything can load it.
        std::ofstream(folder_.Path() / "data" / "scenes" / "Next.json")
            << R"({ "name": "Next", "objects": [] })";
        engine::Paths::SetDataDir((folder_.Path() / "data").string());
    }
    // The object is built detached so that sceneName is set before it joins the active scene. The
    // scene then owns it, and the returned pointer dangles once that scene is replaced. Callers
    // read the progress straight after this call, without a step.
    LoadingScene* Create(const std::string& next = "Next") {
        auto go = engine::GameObject::CreateDetached("LoadingRoot");
        auto* loading = go->AddComponent<LoadingScene>();
        loading->sceneName = next;
        SceneManager::GetActiveScene()->AddRoot(std::move(go));
        return loading;
    }
    // Members are destroyed in reverse order, so the store goes before the folder that holds its
    // files.
    engine::test::SaveTestFolder folder_;
    std::unique_ptr<engine::SaveStore> store_;
    std::string oldDataDir_;
};

TEST_F(LoadingSceneTest, CreationLoadsTheSaveStartsTheSdkAndShowsZero) {
    // The capture has to exist before Create, which is when "Game Start" is logged.
    engine::LogCapture log;
    LoadingScene* loading = Create();
    EXPECT_TRUE(GameData::IsInitialized());
    EXPECT_FALSE(GameData::IsMusicOn());  // read from the save
    EXPECT_TRUE(PublisherSdk::Initialized());
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Game Start"), 1);
    EXPECT_EQ(loading->ShownProgress(), 0.0f);
    EXPECT_EQ(loading->ShownText(), "0%");
}

TEST_F(LoadingSceneTest, TheBarFollowsItsCurveWhileTheSdkIsNotReady) {
    LoadingScene* loading = Create();
    struct Mark {
        float seconds;
        float progress;
        const char* text;
    };
    // The marks hold absolute times and Step takes a number of frames, so only the time since the
    // previous mark is played. The marks must stay in ascending order.
    float at = 0;
    for (Mark m : {Mark{1, 0.4f, "40%"}, Mark{2, 0.8f, "80%"}, Mark{3, 0.9f, "90%"},
                   Mark{3.5f, 0.95f, "95%"}, Mark{4, 0.99f, "99%"}, Mark{30, 0.99f, "99%"}}) {
        SCOPED_TRACE(m.seconds);
        Step(static_cast<int>((m.seconds - at) / frame), frame);
        at = m.seconds;
        EXPECT_NEAR(loading->ShownProgress(), m.progress, 1e-5f);
        EXPECT_EQ(loading->ShownText(), m.text);
    }
    // Even after 30 seconds no scene is loaded: the bar stays at 99% until the SDK reports ready.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Untitled");
}

TEST_F(LoadingSceneTest, OnceReadyItShowsAHundredAndLoadsTheSceneAfterATenth) {
    UseTestScenes();
    LoadingScene* loading = Create();
    Step(64, frame);
    // The scene change destroys the component, so the later checks go through a Ref, which turns
    // false then, where the raw pointer would dangle.
    engine::Ref<LoadingScene> ref = loading;
    PublisherSdk::SetReadyDelay(0);
    Step(1, frame);  // the ready report arrives in this frame's input stage
    ASSERT_TRUE(SdkWrap::Ready());
    EXPECT_EQ(ref->ShownProgress(), 1.0f);
    EXPECT_EQ(ref->ShownText(), "100%");
    // The tenth of a second counts from the frame after the ready one. If the ready frame counted
    // too, these six would make seven, 0.109 s, and the scene would already have changed.
    Step(6, frame);  // 0.094 s
    EXPECT_NE(SceneManager::GetActiveScene()->name(), "Next");
    Step(1, frame);  // 0.109 s
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Next");
    EXPECT_FALSE(ref);
}

// The wrapper is started by hand and stepped once, so it is ready before the loading scene exists.
// The bar must then skip its curve and be full with no step after Create.
TEST_F(LoadingSceneTest, AnSdkReadyBeforeTheFirstFrameShowsAHundredAtOnce) {
    PublisherSdk::SetReadyDelay(0);
    SdkWrap::Init();
    Step();
    ASSERT_TRUE(SdkWrap::Ready());
    LoadingScene* loading = Create();
    EXPECT_EQ(loading->ShownProgress(), 1.0f);
    EXPECT_EQ(loading->ShownText(), "100%");
}

// This one leaves the data folder as it is and so checks the real scene file: the next scene's
// name and the links to the slider and label. The ASSERT lines stop the test before a missing
// object or link is dereferenced.
TEST_F(LoadingSceneTest, TheShippedLoadingSceneDrivesItsBarAndLabelTowardTheMainScene) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Loading"));
    auto found = engine::FindObjectsOfType<LoadingScene>();
    ASSERT_EQ(found.size(), 1u);
    LoadingScene* loading = found[0];
    EXPECT_EQ(loading->sceneName, "Map1 Area");
    ASSERT_TRUE(loading->slider);
    ASSERT_TRUE(loading->loadingProgress_text);
    EXPECT_EQ(loading->loadingProgress_text->text(), "0%");
    Step(64, frame);
    // This is the first mark of the curve, one second and 40%, read from the widgets instead of
    // from the component.
    EXPECT_NEAR(loading->slider->value(), 0.4f, 1e-5f);
    EXPECT_EQ(loading->loadingProgress_text->text(), "40%");
}

}  // namespace

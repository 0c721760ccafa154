// Tests of the build setting: the log switch outside the test build, the frame rate and the
// build type given on the command line.
#include "state/GameConfig.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

namespace gameconfigtest {

// The log switch and the launch build type are static and would carry over, so TearDown turns
// logging back on and clears the build type.
class GameConfigTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        engine::Log::SetEnabled(true);
        GameConfig::SetLaunchBuildType(std::nullopt);
        EngineTest::TearDown();
    }
    static GameConfig* Make(EBuildType type) {
        engine::GameObject* go = engine::GameObject::Create("GameConfig");
        GameConfig* config = go->AddComponent<GameConfig>();
        // Assigned after AddComponent, which is early enough for the log switch, as that is acted
        // on only in the first Step().
        config->BuildType = type;
        return config;
    }
};

TEST_F(GameConfigTest, LogOutputIsSwitchedOffWhenStartingOutsideTheTestBuild) {
    for (EBuildType type : {EBuildType::APK, EBuildType::Video, EBuildType::Test}) {
        SCOPED_TRACE(static_cast<int>(type));
        // Removes the previous case's GameConfig. The log must be switched on again as well, since
        // the APK and Video cases leave it off.
        engine::Engine::ResetWorld();
        engine::Log::SetEnabled(true);
        Make(type);
        EXPECT_TRUE(engine::Log::Enabled()) << "nothing changes before the start";
        Step();
        EXPECT_EQ(engine::Log::Enabled(), type == EBuildType::Test);
        EXPECT_EQ(GameConfig::FrameRate(), 60);
    }
}

TEST_F(GameConfigTest, TheCommandLineBuildTypeReplacesTheScenesValue) {
    GameConfig::SetLaunchBuildType(EBuildType::Test);
    engine::GameObject* go = engine::GameObject::Create("GameConfig");
    // On an inactive object the component is not activated when it is added, so Video can be
    // assigned first. The launch type must then win over a value that is already there.
    go->SetActive(false);
    GameConfig* config = go->AddComponent<GameConfig>();
    config->BuildType = EBuildType::Video;  // as a scene file would set it before activation
    go->SetActive(true);
    EXPECT_EQ(GameConfig::Instance()->BuildType, EBuildType::Test);
}

TEST(EBuildType, ParsesTheCommandLineNames) {
    EXPECT_EQ(ParseBuildType("APK"), EBuildType::APK);
    EXPECT_EQ(ParseBuildType("Video"), EBuildType::Video);
    EXPECT_EQ(ParseBuildType("Test"), EBuildType::Test);
    // Names are matched with their case, and an unknown one gives nullopt, not a default build
    // type.
    EXPECT_EQ(ParseBuildType("test"), std::nullopt);
    EXPECT_EQ(static_cast<int>(EBuildType::Test), 2);
}

}  // namespace gameconfigtest

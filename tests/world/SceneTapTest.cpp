// Taps on the shipped "Map1 Area" through the pointer routing: a station at the start view and a
// head-up display button are reached by a player's tap, not hidden behind another collider or
// the display's panels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/ui/Button.h"
#include "state/config/ExcelConfig.h"
#include "support/EngineFixture.h"
#include "support/TapDriver.h"

namespace {

using engine::GameObject;

// Counts the clicks its object receives.
class ClickCounter : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    int clicks = 0;
    void OnPointerClick(engine::PointerEventData&) override { ++clicks; }
};

class SceneTapTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        ASSERT_TRUE(ExcelConfig::LoadAll(engine::Paths::DataDir()));
        engine::LogCapture quiet;
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Map1 Area"));
        Step(2);  // starts run and the display is laid out
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::EventSystem::Reset();
        EngineTest::TearDown();
    }
    testsupport::TapDriver taps;
};

TEST_F(SceneTapTest, ATapOnAStationReachesItsCollider) {
    for (const char* path :
         {"/AreaNodes/Area_0/Rooms/Station_0", "/AreaNodes/Area_0/Rooms/Station_2"}) {
        SCOPED_TRACE(path);
        GameObject* station = engine::InputScriptPlayer::FindObject(path);
        ASSERT_NE(station, nullptr);
        auto* counter = station->AddComponent<ClickCounter>();
        engine::LogCapture log;
        EXPECT_TRUE(taps.Tap(path)) << "the station is off the starting view";
        EXPECT_EQ(counter->clicks, 1) << "another object takes the tap";
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    }
}

TEST_F(SceneTapTest, ATapOnADisplayButtonClicksIt) {
    GameObject* setting = engine::InputScriptPlayer::FindObject("/UIRoot/HUD/Canvas/SafeArea/setting_obj");
    ASSERT_NE(setting, nullptr);
    auto* button = setting->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    EXPECT_TRUE(taps.Tap("/UIRoot/HUD/Canvas/SafeArea/setting_obj"));
    EXPECT_EQ(clicks, 1);
}

}  // namespace

// The level bar on the top bar of the real "Map1 Area", fed by the experience manager: the
// start-up's call sets it at once, a later gain animates it after 2 s of game time, and a risen
// level sends its analytics event, flies the camera to the station and the area that the level
// unlocks (the Station and Area tables: level 2 unlocks station 3, level 3 station 5 and area
// 1, level 4 station 7) and, at level 2, shows the level-up message.
#include "ui/UI_Level.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "state/GameData.h"
#include "state/SdkWrap.h"
#include "ui/HudSceneTest.h"
#include "ui/View_GuideTalkPanel.h"
#include "ui/View_MainUI.h"
#include "ui/View_TopUI.h"
#include "world/AreaEntity.h"
#include "world/AreaManager.h"
#include "world/CameraManager.h"
#include "world/ExpManager.h"
#include "world/PerspectiveCameraControl.h"
#include "world/StationEntity.h"
#include "world/StationManager.h"

namespace uitest {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class UI_LevelTest : public HudSceneTest {
protected:
    // A player with `exp` experience (level 1 below 20, 2 below 60, 3 below 100, 4 below 160).
    void Start(int exp) {
        if (exp > 0) GameData::AddExp(exp);
        Load();
        bar = View_TopUI::Instance()->UI_Level.get();
        ASSERT_NE(bar, nullptr) << "View_TopUI's field reaches the level bar";
        control = CameraManager::Instance()->CameraControl.get();
        ASSERT_NE(control, nullptr);
        control->lookAtTarget = {};
        SdkWrap::GAEvents.clear();  // until the SDK is ready, events wait in this list
    }
    float Bar() const { return bar->slider->value(); }
    std::string LevelText() const { return bar->level_text->text(); }
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const auto& e : SdkWrap::GAEvents) names.push_back(e.eventName);
        return names;
    }
    engine::Transform* Flown() const { return control->lookAtTarget.get(); }
    static engine::Transform* Station(int id) {
        return StationManager::Instance()->GetStation(id)->transform();
    }
    static engine::Transform* Area(int id) {
        return AreaManager::Instance()->AreaEntityDic.at(id)->transform();
    }
    static View_GuideTalkPanel* Dialogue() {
        return View_MainUI::Instance()->View_GuideTalkPanel.get();
    }
    // Steps `seconds` of frames, recording the bar's value after each.
    std::vector<float> Watch(float seconds) {
        std::vector<float> seen;
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) {
            Step(1, kDt);
            seen.push_back(Bar());
        }
        return seen;
    }
    // How often the recorded bar fell.
    static int Drops(const std::vector<float>& seen) {
        int drops = 0;
        for (size_t i = 1; i < seen.size(); ++i)
            if (seen[i] < seen[i - 1] - 1e-4f) ++drops;
        return drops;
    }

    UI_Level* bar = nullptr;
    PerspectiveCameraControl* control = nullptr;
};

TEST_F(UI_LevelTest, TheStartUpsCallSetsTheBarAtOnceWithoutEventFlightOrMessage) {
    Start(70);  // level 3, a quarter of the way to 100
    EXPECT_EQ(LevelText(), "3");
    EXPECT_FLOAT_EQ(Bar(), 0.25f);
    EXPECT_EQ(bar->DisplayLevel(), 3);
    EXPECT_FALSE(bar->progress_txt->gameObject()->activeSelf());
    StepSeconds(5);
    EXPECT_FLOAT_EQ(Bar(), 0.25f);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(Flown(), nullptr);
    EXPECT_FALSE(Dialogue()->IsOpen());
}

TEST_F(UI_LevelTest, AGainWithinTheLevelMovesTheBarAfterTwoSecondsInHalfASecond) {
    Start(0);
    ExpManager::Instance()->AddExp(10);  // level 1, halfway
    StepSeconds(1.9f);
    EXPECT_FLOAT_EQ(Bar(), 0);
    std::vector<float> seen = Watch(0.7f);
    EXPECT_EQ(Drops(seen), 0);
    EXPECT_FLOAT_EQ(seen.back(), 0.5f);
    EXPECT_GT(seen[seen.size() / 2], 0) << "the bar moves over frames, not in one jump";
    EXPECT_EQ(LevelText(), "1");
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(Flown(), nullptr);
}

TEST_F(UI_LevelTest, LevelTwoWrapsTheBarFliesToStationThreeAndHalfASecondLaterShowsTheMessage) {
    Start(10);
    ExpManager::Instance()->AddExp(20);  // 30: level 2, a quarter
    StepSeconds(1.9f);
    EXPECT_EQ(LevelText(), "1");
    std::vector<float> seen = Watch(0.6f);
    EXPECT_EQ(Drops(seen), 1) << "the bar fills, wraps once and runs on";
    EXPECT_FLOAT_EQ(seen.back(), 0.25f);
    EXPECT_EQ(LevelText(), "2");
    const std::string star =
        "game:Area" + std::to_string(AreaManager::Instance()->CurrentAreaId()) + ":Room" +
        std::to_string(StationManager::Instance()->CurrentRoomId()) + ":Star2:totalTime";
    EXPECT_EQ(Events(), std::vector<std::string>{star});
    EXPECT_EQ(Flown(), Station(3));
    EXPECT_FALSE(Dialogue()->IsOpen());

    StepSeconds(0.5f);
    ASSERT_TRUE(Dialogue()->IsOpen());
    EXPECT_EQ(Dialogue()->dialogue_text->text(), Dialogue()->receptionDialogue3[0]);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    ASSERT_TRUE(Tap("View_GuideTalkPanel/bg"));
    EXPECT_FALSE(Dialogue()->IsOpen());
    StepSeconds(2);
    EXPECT_EQ(Flown(), Station(3)) << "no area unlocks at level 2";
    EXPECT_EQ(Events().size(), 1u);
}

TEST_F(UI_LevelTest, LevelThreeFliesToItsStationAndASecondLaterToItsAreaWithoutAMessage) {
    Start(30);
    ExpManager::Instance()->AddExp(40);  // 70: level 3
    StepSeconds(2.6f);
    EXPECT_EQ(Flown(), Station(5));
    StepSeconds(0.7f);
    EXPECT_EQ(Flown(), Station(5));
    StepSeconds(0.4f);
    EXPECT_EQ(Flown(), Area(1));
    EXPECT_FALSE(Dialogue()->IsOpen());
}

TEST_F(UI_LevelTest, SeveralLevelsAtOnceWrapOnceAndShowOnlyTheNewLevel) {
    Start(0);
    ExpManager::Instance()->AddExp(130);  // level 4, halfway
    StepSeconds(1.9f);
    std::vector<float> seen = Watch(0.6f);
    EXPECT_EQ(Drops(seen), 1);
    EXPECT_FLOAT_EQ(seen.back(), 0.5f);
    EXPECT_EQ(LevelText(), "4");
    EXPECT_EQ(bar->DisplayLevel(), 4);
    EXPECT_EQ(Flown(), Station(7));
    StepSeconds(2);
    EXPECT_FALSE(Dialogue()->IsOpen()) << "the message belongs to level 2 alone";
}

TEST_F(UI_LevelTest, ASecondGainWithinTwoSecondsStartsTheSequenceOver) {
    Start(0);
    ExpManager::Instance()->AddExp(5);
    StepSeconds(1);
    ExpManager::Instance()->AddExp(5);  // 10: halfway
    StepSeconds(1.5f);                  // 2.5 s after the first gain
    EXPECT_FLOAT_EQ(Bar(), 0) << "the first sequence was abandoned";
    StepSeconds(1);
    EXPECT_FLOAT_EQ(Bar(), 0.5f);
}

TEST_F(UI_LevelTest, AGainUnderAPauseWaitsForTheGameToRun) {
    Start(10);
    engine::TimePause pause;
    pause.Hold();
    ExpManager::Instance()->AddExp(20);
    StepSeconds(5);
    EXPECT_EQ(LevelText(), "1");
    EXPECT_EQ(Flown(), nullptr);
    pause.Release();
    StepSeconds(2.6f);
    EXPECT_EQ(LevelText(), "2");
    EXPECT_EQ(Flown(), Station(3));
}

}  // namespace
}  // namespace uitest

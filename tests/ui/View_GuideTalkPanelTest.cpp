// The guide dialogue panel in the real "Map1 Area", its lines tapped away through the pointer
// routing on its background. A recording stand-in takes the place of the guides' story system,
// which is switched off: the tests call the panel's operations as the guides do.
#include "ui/View_GuideTalkPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "state/GameConfig.h"
#include "state/GameData.h"
#include "ui/HudSceneTest.h"
#include "ui/View_MainUI.h"
#include "ui/View_UpgradePopup.h"

namespace uitest {
namespace {

using engine::Time;

const std::string kPanel = "View_GuideTalkPanel";
const std::string kBg = kPanel + "/bg";
const std::string kSkip = kPanel + "/dialogue_rectTran/skip_obj";
const std::string kLevelUp = "Level up! You can now unlock and purchase new rooms!";

// Records each story continuation as "<guide> <number>".
class RecordingStory : public IGuideStory {
public:
    void ContinueStory(int i) override { calls.push_back("first-run " + std::to_string(i)); }
    void ContinueSkillUpStory(int i) override { calls.push_back("skill-up " + std::to_string(i)); }
    void ContinueReceptionStory(int i) override {
        calls.push_back("reception " + std::to_string(i));
    }
    std::vector<std::string> calls;
};

class View_GuideTalkPanelTest : public HudSceneTest {
protected:
    void TearDown() override {
        Registered<IGuideStory>::Clear(&story);
        HudSceneTest::TearDown();
    }
    // A player in `stage` (the guides before it completed).
    void Start(GuideStage stage) {
        if (stage != GuideStage::FirstRun) GameData::CompleteGuide();
        if (stage == GuideStage::Reception || stage == GuideStage::None)
            GameData::CompleteSkillUpGuide();
        if (stage == GuideStage::None) GameData::CompleteReceptionGuide();
        Load();
        // The scene's own guides stop here, before a dialogue of theirs: the stand-in records.
        engine::InputScriptPlayer::FindObject("/StorySystem")->SetActive(false);
        Registered<IGuideStory>::Set(&story);
        panel = View_MainUI::Instance()->View_GuideTalkPanel.get();
        ASSERT_NE(panel, nullptr) << "View_MainUI's field reaches the panel";
    }
    std::string Line() const {
        return panel->dialogue_text ? panel->dialogue_text->text() : "<no text>";
    }
    // Taps the background until the panel closes; the lines seen, the first one included.
    std::vector<std::string> TapThrough() {
        std::vector<std::string> seen;
        for (int i = 0; i < 10 && panel->IsOpen(); ++i) {
            seen.push_back(Line());
            EXPECT_TRUE(Tap(kBg));
        }
        EXPECT_FALSE(panel->IsOpen());
        return seen;
    }

    RecordingStory story;
    View_GuideTalkPanel* panel = nullptr;
};

TEST_F(View_GuideTalkPanelTest,
       TheFirstDialogueTakesThreeTapsWithTheGameStoppedThenGoesOnWithStoryOne) {
    Start(GuideStage::FirstRun);
    panel->Init(1, 300);
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(Shown(kSkip));
    const float before = Time::time();
    StepSeconds(1);
    EXPECT_FLOAT_EQ(Time::time(), before) << "game time stands while the dialogue is open";

    ASSERT_TRUE(Tap(kBg));
    EXPECT_EQ(Line(), panel->dialogue1[1]);
    EXPECT_FALSE(Shown(kSkip)) << "the hint goes from the second line on";
    ASSERT_TRUE(Tap(kBg));
    EXPECT_EQ(Line(), panel->dialogue1[2]);
    EXPECT_TRUE(story.calls.empty());
    ASSERT_TRUE(Tap(kBg));
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(story.calls, std::vector<std::string>{"first-run 1"});
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(Time::pauseCount(), 0);
}

TEST_F(View_GuideTalkPanelTest, TheSameNumberOpensTheSetOfTheCurrentStageAndContinuesThatGuide) {
    Start(GuideStage::FirstRun);
    struct Case {
        const char* name;
        void (*reach)();  // completes the guides before the stage
        std::vector<std::string> View_GuideTalkPanel::*set;
        const char* continued;
    };
    const Case cases[] = {
        {"first-run", [] {}, &View_GuideTalkPanel::dialogue2, "first-run 2"},
        {"skill-up", GameData::CompleteGuide, &View_GuideTalkPanel::fileDialogue2, "skill-up 2"},
        {"reception", GameData::CompleteSkillUpGuide, &View_GuideTalkPanel::receptionDialogue2,
         "reception 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        story.calls.clear();
        c.reach();
        panel->Init(2, 300);
        EXPECT_EQ(TapThrough(), panel->*c.set);
        EXPECT_EQ(story.calls, std::vector<std::string>{c.continued});
    }
    // With every guide completed it shows the set last held and continues nothing.
    story.calls.clear();
    GameData::CompleteReceptionGuide();
    panel->Init(1, 300);
    EXPECT_EQ(TapThrough(), panel->receptionDialogue2);
    EXPECT_TRUE(story.calls.empty());
}

TEST_F(View_GuideTalkPanelTest, ADialogueEndsInTheGuideThatAskedForItWhenTheFlagsChangeMeanwhile) {
    Start(GuideStage::FirstRun);
    panel->Init(3, 300);
    GameData::CompleteGuide();  // the first-run guide finishes while its last words show
    TapThrough();
    EXPECT_EQ(story.calls, std::vector<std::string>{"first-run 3"});

    // A guide that names its stage gets its own set whatever the flags say.
    story.calls.clear();
    panel->Init(GuideStage::Reception, 1, 300);
    EXPECT_EQ(TapThrough(), panel->receptionDialogue1);
    EXPECT_EQ(story.calls, std::vector<std::string>{"reception 1"});
}

TEST_F(View_GuideTalkPanelTest, ANumberTheStageHasNoSetForIsLoggedAndTheSetLastHeldShowsAgain) {
    Start(GuideStage::Reception);
    panel->Init(1, 300);
    TapThrough();
    engine::Log::SetEnabled(true);  // the scene's build settings switched it off
    engine::LogCapture log;
    panel->Init(3, 300);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "错误的对话ID"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_EQ(Line(), panel->receptionDialogue1[0]);
}

TEST_F(View_GuideTalkPanelTest, ASetWithNoLinesOpensNothingAndGoesOnAtOnce) {
    Start(GuideStage::FirstRun);
    panel->Init(4, 300);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(story.calls, std::vector<std::string>{"first-run 4"});
}

TEST_F(View_GuideTalkPanelTest, TheVideoBuildShowsNothingAndContinuesTheAskingGuideAtOnce) {
    Start(GuideStage::SkillUp);
    ASSERT_TRUE(GameConfig::IsInitialized());
    GameConfig::Instance()->BuildType = EBuildType::Video;
    Time::SetBoostFactor(2);
    panel->Init(2, 300);
    panel->Init(GuideStage::Reception, 1, 300);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FLOAT_EQ(Time::timeScale(), 2);
    EXPECT_EQ(story.calls, (std::vector<std::string>{"skill-up 2", "reception 1"}));
    Time::SetBoostFactor(1);
}

TEST_F(View_GuideTalkPanelTest, ClosingReleasesOnlyTheDialoguesOwnPause) {
    Start(GuideStage::FirstRun);
    struct Case {
        const char* name;
        void (*whileOpen)(engine::TimePause& other);
        float afterClose;
    };
    const Case cases[] = {
        {"a boost running on", [](engine::TimePause&) {}, 2},
        {"a boost that ended under the dialogue",
         [](engine::TimePause&) { Time::SetBoostFactor(1); }, 1},
        {"another panel's pause still standing", [](engine::TimePause& other) { other.Hold(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::TimePause other;
        Time::SetBoostFactor(2);
        panel->Init(2, 300);
        EXPECT_FLOAT_EQ(Time::timeScale(), 0);
        c.whileOpen(other);
        TapThrough();
        EXPECT_FLOAT_EQ(Time::timeScale(), c.afterClose);
        other.Release();
        Time::SetBoostFactor(1);
    }
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(View_GuideTalkPanelTest, TheLevelUpMessageContinuesNoStory) {
    Start(GuideStage::Reception);
    panel->Init(1, 300);
    TapThrough();
    ASSERT_EQ(story.calls, std::vector<std::string>{"reception 1"});

    panel->ShowLevelUpDialogue(300);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(TapThrough(), std::vector<std::string>{kLevelUp});
    EXPECT_EQ(story.calls, std::vector<std::string>{"reception 1"});
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);

    panel->ContinueDialogue();  // a stray press once closed
    EXPECT_EQ(story.calls, std::vector<std::string>{"reception 1"});
}

// A panel opened before the dialogue (the upgrade panel, whose buy brought the level-up) would
// cover its background: the dialogue stops the game, so it comes over every panel.
TEST_F(View_GuideTalkPanelTest, ADialogueOpensOverAPanelOpenedBeforeIt) {
    Start(GuideStage::None);
    View_MainUI::Instance()->View_UpgradePopup->Show();
    panel->ShowLevelUpDialogue(300);
    EXPECT_EQ(TapThrough(), std::vector<std::string>{kLevelUp});
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(View_GuideTalkPanelTest, ARequestWhileADialogueIsOpenWaitsForItsEnd) {
    Start(GuideStage::FirstRun);
    panel->Init(3, 300);
    panel->ShowLevelUpDialogue(300);  // level 2 reached while the guide speaks
    EXPECT_EQ(panel->PendingCount(), 1);
    EXPECT_EQ(Line(), panel->dialogue3[0]) << "the guide's line stays";

    std::vector<std::string> seen;
    for (int i = 0; i < 10 && panel->IsOpen(); ++i) {
        seen.push_back(Line());
        EXPECT_FLOAT_EQ(Time::timeScale(), 0);
        ASSERT_TRUE(Tap(kBg));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{panel->dialogue3[0], panel->dialogue3[1], kLevelUp}));
    EXPECT_EQ(story.calls, std::vector<std::string>{"first-run 3"});
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

}  // namespace
}  // namespace uitest

// The guides on the real "Map1 Area", headless, played as a new player plays them: every tap
// goes through the pointer routing onto what the guide shows, the dialogue box while one is
// open, else the point that the guide's finger touches. From an empty save the first-run guide
// leads through buying the president's office and the first ministry and upgrading it, and the
// skill-up guide through the first folder's way to the president's signature; a game quit in
// the middle resumes where its save stands; guides and receptions take turns with the camera;
// the reception guide comes once per offer, after the other guides.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bot/PlayerBot.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/physics/PhysicsRaycaster.h"
#include "engine/ui/Text.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"
#include "roles/ReceptionSystem.h"
#include "roles/RoleEntity.h"
#include "roles/RoleFsmManager.h"
#include "roles/StorySystem.h"
#include "state/GameConfig.h"
#include "support/TapDriver.h"
#include "ui/UI_Document.h"
#include "ui/View_GuideTalkPanel.h"
#include "ui/View_MainUI.h"
#include "ui/View_TopUI.h"
#include "world/CameraManager.h"
#include "world/MainSceneWorldTest.h"
#include "world/PerspectiveCameraControl.h"
#include "world/StationButtonHandler.h"

namespace worldtest {
namespace {

using engine::LogLevel;
using engine::Time;
using engine::Vector2;
using engine::Vector3;
using Director = CameraManager::Director;

using bot::kChoice;
using bot::kDialogueBg;
using bot::kReceive;
const std::string kCounterGroup = "/UIRoot/HUD/View_TopUI/SafeArea/DocumentGroup";
const std::string kSummaryClose = "/UIRoot/HUD/Canvas/View_ReceptionSummaryPopup/Window/close_obj";
constexpr float kGuideBound = 600;  // game seconds for a whole guide, played at once

class GuideSceneTest : public MainSceneWorldTest {
protected:
    void TearDown() override {
        GameConfig::SetLaunchBuildType(std::nullopt);
        MainSceneWorldTest::TearDown();
    }
    // Loads the scene on the save as it stands; no error on the way.
    void StartWorld() {
        LoadMainScene();
        engine::Log::SetEnabled(true);
    }
    // A save with these station levels (the rest unbuilt).
    static void SaveBuilt(const std::vector<std::pair<int, int>>& levels) {
        SaveLevels(levels, ExcelConfig::Instance()->Station.Count());
    }

    static StorySystem* Story() { return StorySystem::Instance(); }
    static View_GuideTalkPanel* Dialogue() {
        return View_MainUI::Instance()->View_GuideTalkPanel.get();
    }
    static engine::GameObject* Finger() { return View_MainUI::Instance()->guideFinger.get(); }
    static std::string Line() { return Dialogue()->dialogue_text->text(); }
    static engine::VirtualCamera* LiveCamera() {
        return Story()->cameraBrain->isActiveAndEnabled()
                   ? Story()->cameraBrain->ActiveVirtualCamera()
                   : nullptr;
    }
    static Director CameraHolder() { return CameraManager::Instance()->CameraDirector(); }
    static bool Shown(const std::string& path) {
        engine::GameObject* go = engine::InputScriptPlayer::FindObject(path);
        return go && go->activeInHierarchy();
    }
    static int Level(int station) { return GameData::StationIdLvDic().at(station); }

    // One move of a player who does what the guide shows (the bot's), else a frame of waiting.
    // The first line of every dialogue opened is kept in `opened`.
    void FollowTheGuide() {
        if (Dialogue()->IsOpen() && Dialogue()->stringIndex == 0) opened.push_back(Line());
        bool tapped = false;
        if (!bot::FollowTheGuide(taps.taps(), &tapped)) {
            Step();
            return;
        }
        ASSERT_TRUE(tapped);
    }
    // Follows the guide until `done`, within `seconds` of play; whether `done` came.
    bool PlayUntil(const std::function<bool()>& done, float seconds = kGuideBound) {
        const double end = Time::playTime() + seconds;
        while (!done() && Time::playTime() < end) {
            FollowTheGuide();
            if (::testing::Test::HasFatalFailure()) return false;
        }
        return done();
    }
    // Steps without a tap until `done`, within `seconds` of play.
    static bool WaitUntil(const std::function<bool()>& done, float seconds) {
        const double end = Time::playTime() + seconds;
        while (!done() && Time::playTime() < end) Step();
        return done();
    }

    testsupport::TapDriver taps;
    std::vector<std::string> opened;
};

TEST_F(GuideSceneTest, ANewPlayerCompletesTheFirstRunAndSkillUpGuidesByFollowingThem) {
    engine::LogCapture log;
    GameData::SetMaxSignFiles(1000);  // no reception here: its guide has its own test
    StartWorld();
    StorySystem* story = Story();
    // The president and the secretary wait at the guide spots under the guide's camera.
    RoleEntity* president = RoleFsmManager::Instance()->President();
    ASSERT_NE(president, nullptr);
    EXPECT_LT(
        (president->transform()->position() - story->transform()->Find("PresidentPos")->position())
            .magnitude(),
        0.5f);
    EXPECT_FALSE(RoleFsmManager::Instance()->enabled()) << "nobody works before the office";
    EXPECT_TRUE(story->cameraBrain->enabled());
    EXPECT_EQ(CameraHolder(), Director::Guide);
    // Station 0 takes no tap before the guide points at it.
    ASSERT_TRUE(taps.Tap("/AreaNodes/Area_0/Rooms/Station_0"));
    EXPECT_EQ(Level(0), 0);

    ASSERT_TRUE(PlayUntil([] { return GameData::IsGuideCompleted(); }));
    EXPECT_EQ(Level(0), 1);
    EXPECT_EQ(Level(2), 2) << "the first ministry was bought and upgraded through the finger";
    EXPECT_TRUE(RoleFsmManager::Instance()->enabled());
    EXPECT_FALSE(story->cameraBrain->enabled()) << "the player has the camera";
    EXPECT_EQ(CameraHolder(), Director::None);

    ASSERT_TRUE(PlayUntil([] { return GameData::IsSkillUpGuideCompleted(); }));
    const View_GuideTalkPanel& texts = *Dialogue();
    EXPECT_EQ(opened, (std::vector<std::string>{texts.dialogue1[0], texts.dialogue2[0],
                                                texts.dialogue3[0], texts.fileDialogue1[0],
                                                texts.fileDialogue2[0], texts.fileDialogue3[0]}));
    EXPECT_GE(GameData::SignedFiles(), 1) << "the president signed the first folder";
    ASSERT_TRUE(WaitUntil([&] { return !story->cameraBrain->enabled(); }, 5));
    EXPECT_EQ(CameraHolder(), Director::None);
    EXPECT_TRUE(Story()->cameraControl->GetComponent<engine::PhysicsRaycaster>()->enabled());
    EXPECT_FALSE(Finger()->activeSelf());
    EXPECT_EQ(Time::pauseCount(), 0);

    // The mouse alone moves the view now.
    engine::Transform* pivot = story->cameraControl->target.get();
    const Vector3 before = pivot->position();
    ASSERT_TRUE(taps.Drag({640, 360}, {840, 410}, 0.5));
    EXPECT_GT((pivot->position() - before).magnitude(), 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << Errors(log);
}

// Quit with the president's office bought: the next start opens the guide's second dialogue
// again, and following it from there completes the guide.
TEST_F(GuideSceneTest, AGuideQuitAfterTheFirstPurchaseResumesAtItsSecondDialogue) {
    StartWorld();
    ASSERT_TRUE(PlayUntil([] { return Dialogue()->IsOpen() && Level(0) == 1; }));
    EXPECT_EQ(Line(), Dialogue()->dialogue2[0]);
    Restart();
    StartWorld();
    ASSERT_TRUE(WaitUntil([] { return Dialogue()->IsOpen(); }, 5));
    EXPECT_EQ(Line(), Dialogue()->dialogue2[0]);
    EXPECT_TRUE(RoleFsmManager::Instance()->enabled());
    ASSERT_TRUE(PlayUntil([] { return GameData::IsGuideCompleted(); }));
    EXPECT_EQ(Level(2), 2);
}

// The step a restart resumes at, from the saved levels and guide flags alone. A skill-up guide
// quit before its end starts over, and its opening finds the cameras itself.
TEST_F(GuideSceneTest, ARestartResumesTheGuidesWhereTheSaveStands) {
    using Set = View_GuideTalkPanel::Lines View_GuideTalkPanel::*;
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> levels;
        bool firstRunDone;
        Set dialogue;  // the first dialogue the resumed guide opens; null: none
    };
    const Case cases[] = {
        {"office bought", {{0, 1}, {1, 1}}, false, &View_GuideTalkPanel::dialogue2},
        {"first ministry bought", {{0, 1}, {1, 1}, {2, 1}}, false, &View_GuideTalkPanel::dialogue3},
        {"skill-up guide begun",
         {{0, 1}, {1, 1}, {2, 2}},
         true,
         &View_GuideTalkPanel::fileDialogue1},
        {"first ministry upgraded", {{0, 1}, {1, 1}, {2, 2}}, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewGame();
        SaveBuilt(c.levels);
        if (c.firstRunDone) {
            GameData::CompleteGuide();
            GameData::StationFolderChanged(2, 1);  // the first folder lies on its pile
        }
        StartWorld();
        if (c.dialogue) {
            ASSERT_TRUE(WaitUntil([] { return Dialogue()->IsOpen(); }, 20));
            EXPECT_EQ(Line(), (Dialogue()->*c.dialogue)[0]);
            EXPECT_TRUE(Story()->HoldsCamera());
            EXPECT_TRUE(Story()->cameraBrain->enabled());
            continue;
        }
        // Nothing is left to do: the guide completes at once and hands the view back on
        // station 0; the skill-up guide follows.
        EXPECT_TRUE(GameData::IsGuideCompleted());
        EXPECT_FALSE(Story()->cameraBrain->enabled());
        EXPECT_EQ(CameraHolder(), Director::None);
        const Vector3 office = StationManager::Instance()->GetStation(0)->transform()->position();
        EXPECT_LT((Story()->cameraControl->target->position() - office).magnitude(), 1e-3f);
        EXPECT_FALSE(Dialogue()->IsOpen());
        ASSERT_TRUE(PlayUntil([] { return GameData::IsSkillUpGuideCompleted(); }));
    }
}

// The video build: no word and no finger; the guide goes on as the stations are bought, and no
// skill-up guide follows.
TEST_F(GuideSceneTest, TheVideoBuildRunsTheFirstRunGuideSilentlyAndNoSkillUpGuide) {
    GameConfig::SetLaunchBuildType(EBuildType::Video);
    StartWorld();
    auto tapStation = [&](int id) {
        return taps.Tap("/AreaNodes/Area_0/Rooms/Station_" + std::to_string(id));
    };
    auto handlerOn = [](int id) {
        return StationManager::Instance()
            ->GetStation(id)
            ->GetComponent<StationButtonHandler>()
            ->enabled();
    };
    // Where the finger would show, it does not, and no dialogue has held the game.
    auto silent = [] {
        EXPECT_FALSE(Finger()->activeSelf());
        EXPECT_FALSE(Dialogue()->IsOpen());
        EXPECT_EQ(Time::pauseCount(), 0);
    };
    ASSERT_TRUE(WaitUntil([&] { return handlerOn(0); }, 20));
    silent();
    ASSERT_TRUE(tapStation(0));
    ASSERT_EQ(Level(0), 1);
    ASSERT_TRUE(WaitUntil([&] { return handlerOn(2); }, 20)) << "the president reached the desk";
    silent();
    ASSERT_TRUE(tapStation(2));
    ASSERT_EQ(Level(2), 1);
    // The upgrade step holds the characters until the panel is used.
    ASSERT_TRUE(WaitUntil([] { return !RoleFsmManager::Instance()->enabled(); }, 20));
    silent();
    ASSERT_TRUE(tapStation(2));
    Step(3);  // the panel lays its rows out a frame after it opens
    ASSERT_TRUE(taps.Tap(
        "/UIRoot/HUD/Canvas/View_UpgradePopup/scrollView/Scroll/Viewport/content/UpgradeItem_0/"
        "upgrade_obj"));
    ASSERT_TRUE(WaitUntil([] { return GameData::IsGuideCompleted(); }, 5));
    EXPECT_EQ(Level(2), 2);
    WaitUntil([] { return false; }, 60);
    EXPECT_FALSE(GameData::IsSkillUpGuideCompleted());
    EXPECT_FALSE(Story()->HoldsCamera()) << "no skill-up guide took the camera";
    EXPECT_FALSE(Story()->cameraBrain->enabled());
    silent();
}

// A reception asked for under a guide's shot waits for the guide to hand the camera back, and
// the guide's next shot, asked for during the reception, waits for the reception's end.
TEST_F(GuideSceneTest, AGuideAndAReceptionTakeTurnsWithTheCamera) {
    SaveBuilt({{0, 1}, {1, 1}, {2, 2}});
    GameData::CompleteGuide();
    GameData::CompleteReceptionGuide();
    GameData::StationFolderChanged(2, 1);  // the skill-up guide opens at once
    GameData::StationFolderChanged(0, 3);  // and finds folders on the desk
    GameData::SetSignedFiles(GameData::MaxSignFiles());
    StartWorld();
    ReceptionSystem* reception = ReceptionSystem::Instance();
    ASSERT_EQ(CameraHolder(), Director::Guide);
    ASSERT_FALSE(Dialogue()->IsOpen());
    engine::VirtualCamera* shot = Story()->story2_5Cameras.front().virtualCamera.get();

    ASSERT_TRUE(taps.Tap(kReceive));
    EXPECT_TRUE(reception->IsReceptionRunning());
    ASSERT_TRUE(WaitUntil([] { return Dialogue()->IsOpen(); }, 5));
    EXPECT_EQ(LiveCamera(), shot) << "the guide's shot keeps the camera";
    EXPECT_TRUE(Shown(kCounterGroup)) << "the reception has not taken the stage";
    EXPECT_EQ(reception->role_other.get(), nullptr) << "no guest yet";

    // The dialogue's end plays the guide's shots, then hands the camera back: the reception's.
    ASSERT_TRUE(taps.Tap(kDialogueBg));
    ASSERT_TRUE(WaitUntil([] { return CameraHolder() == Director::Reception; }, 10));
    Step();
    EXPECT_EQ(LiveCamera(), CameraManager::Instance()->receptionCamera.get());
    EXPECT_FALSE(Shown(kCounterGroup));

    // The guide's next shot (the desk holds folders) waits for the whole reception.
    ASSERT_TRUE(WaitUntil(
        [&] { return reception->CurrentPhase() == ReceptionSystem::Phase::Choosing; }, 90));
    EXPECT_FALSE(Story()->HoldsCamera());
    EXPECT_EQ(LiveCamera(), CameraManager::Instance()->receptionCamera.get());
    while (!reception->IsSummaryOpen()) {
        ASSERT_TRUE(WaitUntil(
            [&] { return reception->CurrentPhase() != ReceptionSystem::Phase::Replying; }, 10));
        if (reception->CurrentPhase() == ReceptionSystem::Phase::Choosing) {
            ASSERT_TRUE(taps.Tap(kChoice));
        }
        EXPECT_FALSE(Dialogue()->IsOpen()) << "no guide dialogue during the reception";
    }
    ASSERT_TRUE(WaitUntil([] { return Dialogue()->IsOpen(); }, 10));
    EXPECT_EQ(CameraHolder(), Director::Guide);
    EXPECT_EQ(Line(), Dialogue()->fileDialogue2[0]);
    EXPECT_EQ(LiveCamera(), Story()->story3Cameras.front().virtualCamera.get());
}

// The counter full during the skill-up guide: the reception guide waits for it, then opens its
// first dialogue once however often the counter offers the button, points at the button and
// completes when the reception starts.
TEST_F(GuideSceneTest, TheReceptionGuideWaitsForTheSkillUpGuideAndComesOncePerOffer) {
    // The first ministry is unbuilt, so the skill-up guide waits for its folder throughout.
    SaveBuilt({{0, 1}, {1, 1}});
    GameData::CompleteGuide();
    GameData::SetSignedFiles(GameData::MaxSignFiles());
    StartWorld();
    IDocumentCounter* counter = View_TopUI::Instance()->UI_Document.get();
    EXPECT_TRUE(Shown(kReceive));
    counter->OnFileSigned(1);  // a signing on a full counter offers the button again
    Step(30);
    EXPECT_FALSE(Dialogue()->IsOpen()) << "the skill-up guide has not completed";

    GameData::CompleteSkillUpGuide();
    ASSERT_TRUE(WaitUntil([] { return Dialogue()->IsOpen(); }, 1));
    EXPECT_EQ(Line(), Dialogue()->receptionDialogue1[0]);
    counter->OnFileSigned(1);
    counter->OnFileSigned(1);
    EXPECT_EQ(Dialogue()->PendingCount(), 0) << "one dialogue per offer";

    ASSERT_TRUE(PlayUntil([] { return GameData::IsReceptionGuideCompleted(); }, 30));
    EXPECT_TRUE(ReceptionSystem::Instance()->IsReceptionRunning())
        << "the finger led to the receive button";
    EXPECT_EQ(opened, (std::vector<std::string>{Dialogue()->receptionDialogue1[0],
                                                Dialogue()->receptionDialogue2[0]}));
    EXPECT_FALSE(Story()->IsReceptionGuideUnderWay());
}

}  // namespace
}  // namespace worldtest

// The document counter on the top bar of the real "Map1 Area": the start-up loads it from the
// save, signings fill it up to its target, a full counter offers the receive button, and a tap
// on that button (routed through the pointer routing) starts a reception through a recording
// stand-in for the reception system.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/InputScriptPlayer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/common/ListExtensions.h"
#include "roles/IReception.h"
#include "support/TapDriver.h"
#include "ui/UI_Document.h"
#include "ui/UI_RecrptionButton.h"
#include "ui/View_MainUI.h"
#include "ui/View_TopUI.h"
#include "ui/View_UpgradePopup.h"
#include "world/MainSceneWorldTest.h"

namespace worldtest {
namespace {

using engine::LogLevel;

const std::string kGroup = "/UIRoot/HUD/View_TopUI/SafeArea/DocumentGroup";
const std::string kReceive = kGroup + "/DocumenReceive";

// Records the main groups it is asked to start; `running` and `accept` steer its answers.
class RecordingReception : public IReception {
public:
    bool InitMainGroup(int mainGroupId) override {
        asked.push_back(mainGroupId);
        if (accept) running = true;
        return accept;
    }
    bool IsReceptionRunning() const override { return running; }
    std::vector<int> asked;
    bool running = false;
    bool accept = true;
};

class UI_DocumentTest : public MainSceneWorldTest {
protected:
    void SetUp() override {
        MainSceneWorldTest::SetUp();
        Registered<IReception>::Set(&reception);
    }
    void TearDown() override {
        Registered<IReception>::Clear(&reception);
        MainSceneWorldTest::TearDown();
    }
    void StartWorld() {
        engine::LogCapture log;
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Map1 Area")) << Errors(log);
        // The stand-in answers in place of the scene's reception system.
        Registered<IReception>::Set(&reception);
        Step(2);
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << Errors(log);
        engine::Log::SetEnabled(true);  // the shipped build switches it off at the start
    }
    UI_Document* Counter() { return View_TopUI::Instance()->UI_Document.get(); }
    std::string Progress() { return Counter()->progress_txt->text(); }
    bool ReceiveShown() {
        GameObject* go = engine::InputScriptPlayer::FindObject(kReceive);
        return go && go->activeInHierarchy();
    }

    RecordingReception reception;
    testsupport::TapDriver taps;
};

TEST_F(UI_DocumentTest, ANewGameCountsToTwoAndStopsAtTheTarget) {
    StartWorld();
    EXPECT_EQ(Progress(), "0/2") << "the saved target replaces the widget's own 5";
    EXPECT_FALSE(ReceiveShown());
    Counter()->OnFileSigned(1);
    EXPECT_EQ(Progress(), "1/2");
    EXPECT_FLOAT_EQ(Counter()->slider->value(), 0.5f);
    EXPECT_FALSE(ReceiveShown());
    Counter()->OnFileSigned(4);
    EXPECT_EQ(Progress(), "2/2") << "more documents than the counter lacks stop at the target";
    EXPECT_EQ(GameData::SignedFiles(), 2);
    EXPECT_TRUE(ReceiveShown());
}

TEST_F(UI_DocumentTest, ATapOnTheReceiveButtonStartsTheReceptionAndBeginsANewCounter) {
    StartWorld();
    Counter()->OnFileSigned(2);
    ASSERT_TRUE(taps.Tap(kReceive));
    const auto& groups = ExcelConfig::Instance()->Event_MainGroup.Data;
    EXPECT_EQ(reception.asked, (std::vector<int>{groups.at(0).id}));
    EXPECT_EQ(GameData::SignedFiles(), 0);
    EXPECT_EQ(GameData::ReceptionId(), 1);
    EXPECT_EQ(GameData::MaxSignFiles(), 1) << "no office built: the target is at least 1";
    EXPECT_FALSE(ReceiveShown()) << "the button leaves once the reception starts";
    EXPECT_EQ(Progress(), "0/1");

    // While it runs, a full counter starts no second reception.
    engine::LogCapture log;
    Counter()->OnFileSigned(1);
    Counter()->StartReception();
    EXPECT_EQ(reception.asked.size(), 1u);
    EXPECT_EQ(GameData::SignedFiles(), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);

    // The next one, started (as the debug panel does) over an open upgrade panel, closes it.
    reception.running = false;
    View_MainUI::Instance()->OpenUpgradePanel(0);
    Counter()->StartReception();
    EXPECT_EQ(reception.asked.size(), 2u);
    EXPECT_FALSE(View_MainUI::Instance()->View_UpgradePopup->gameObject()->activeSelf());
    EXPECT_EQ(GameData::ReceptionId(), 2);
}

TEST_F(UI_DocumentTest, NoReceptionStartsUnlessTheCounterIsFullAndTheReceptionBegins) {
    struct Case {
        const char* name;
        int signedFiles;
        bool registered, accept;
        int asked;
    };
    const Case cases[] = {
        {"a counter that is not full", 1, true, true, 0},
        {"no reception system in the scene", 2, false, true, 0},
        {"a reception that does not start", 2, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart(false);
        engine::Templates::Clear();
        reception = {};
        reception.accept = c.accept;
        GameData::SetSignedFiles(c.signedFiles);
        StartWorld();
        if (!c.registered) Registered<IReception>::Set(nullptr);
        Counter()->StartReception();
        EXPECT_EQ(static_cast<int>(reception.asked.size()), c.asked);
        EXPECT_EQ(GameData::SignedFiles(), c.signedFiles) << "the counter is kept";
        EXPECT_EQ(GameData::ReceptionId(), 0);
        EXPECT_EQ(GameData::MaxSignFiles(), 2);
        Registered<IReception>::Set(&reception);
    }
}

TEST_F(UI_DocumentTest, ACounterSavedFullIsOfferedAfterTheStartUp) {
    GameData::SetMaxSignFiles(3);
    GameData::SetSignedFiles(3);
    StartWorld();
    EXPECT_EQ(Progress(), "3/3");
    EXPECT_TRUE(ReceiveShown());
    Step(60);  // the loop effect starts; nothing takes the button away
    EXPECT_TRUE(ReceiveShown());
    ASSERT_TRUE(taps.Tap(kReceive));
    EXPECT_EQ(reception.asked.size(), 1u);
}

TEST_F(UI_DocumentTest, TheNextTargetCountsTheBuiltOfficesFiles) {
    // Stations 0, 1 and 2 built, station 2 at file level 3; the rooms and stations 0 and 1 add
    // nothing.
    GameData::StationMap levels;
    for (int id = 0; id < ExcelConfig::Instance()->Station.Count(); ++id) levels[id] = 0;
    levels[0] = levels[1] = levels[2] = 1;
    GameData::InitStationIdLvDic(levels);
    GameData::StationMap files = GameData::StationFileDic();
    files[2] = 3;
    GameData::InitStationFileDic(files);
    StartWorld();
    const Office_Level_Entity* row =
        Kelvo::Common::ListExtensions::Get(ExcelConfig::Instance()->OfficeLevelOf(2)->Data, 3);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(UI_Document::NextTarget(),
              std::max(1, static_cast<int>(std::floor(row->file)) * UI_Document::kTargetPerFile));
    Counter()->OnFileSigned(2);
    Counter()->StartReception();
    EXPECT_EQ(GameData::MaxSignFiles(), UI_Document::NextTarget());
}

TEST_F(UI_DocumentTest, AtTheReceptionsEndTheGroupShowsAndItsButtonStillStartsTheNext) {
    StartWorld();
    GameObject* group = engine::InputScriptPlayer::FindObject(kGroup);
    group->SetActive(false);  // as the reception hides it
    Counter()->OnFileSigned(2);
    Counter()->Show();
    EXPECT_TRUE(group->activeInHierarchy());
    EXPECT_TRUE(ReceiveShown());
    ASSERT_TRUE(taps.Tap(kReceive));
    EXPECT_EQ(reception.asked.size(), 1u);
}

// The plain start button (switched off in the shipped display): the first main group always,
// the counter cleared, the reception number and the target kept.
TEST_F(UI_DocumentTest, ThePlainReceptionButtonStartsTheFirstGroupAndKeepsTheTarget) {
    GameData::SetReceptionId(2);
    StartWorld();
    const std::string path = "/UIRoot/HUD/Canvas/SafeArea/UI_RecrptionButton";
    GameObject* button = engine::InputScriptPlayer::FindObject(path);
    ASSERT_NE(button, nullptr);
    button->SetActive(true);
    Step(3);
    Counter()->OnFileSigned(1);
    ASSERT_TRUE(taps.Tap(path + "/receive_obj"));
    EXPECT_EQ(reception.asked,
              (std::vector<int>{ExcelConfig::Instance()->Event_MainGroup.Data.at(0).id}));
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(GameData::SignedFiles(), 0);
    EXPECT_EQ(GameData::ReceptionId(), 2);
    EXPECT_EQ(GameData::MaxSignFiles(), 2);
}

}  // namespace
}  // namespace worldtest

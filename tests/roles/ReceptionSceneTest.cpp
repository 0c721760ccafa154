// The reception of a foreign guest on the real "Map1 Area", headless, from a save with the
// president's office and the secretariat built: the president's signings fill the top bar's
// counter, a tap on the receive button (through the pointer routing) starts the reception, the
// guest and the president take their seats, every exchange waits for a choice, and the summary
// pays 3 gems and 20 experience once. A game quit before the summary closed pays the saved
// reward at its next start, once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Haptics.h"
#include "engine/audio/SoundManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/ui/Text.h"
#include "framework/common/ListExtensions.h"
#include "roles/ReceptionSystem.h"
#include "roles/RoleEntity.h"
#include "support/GuidesDone.h"
#include "support/TapDriver.h"
#include "ui/IDocumentCounter.h"
#include "ui/UI_Document.h"
#include "ui/View_MainUI.h"
#include "ui/View_ReceptionPopup.h"
#include "ui/View_TopUI.h"
#include "world/MainSceneWorldTest.h"
#include "world/Registered.h"
#include "world/WorldManager.h"

namespace worldtest {
namespace {

using engine::LogLevel;

const std::string kGroup = "/UIRoot/HUD/View_TopUI/SafeArea/DocumentGroup";
const std::string kReceive = kGroup + "/DocumenReceive";
const std::string kChoices = "/UIRoot/HUD/Canvas/View_ReceptionPopup/buttonRoot";
const std::string kSummary = "/UIRoot/HUD/Canvas/View_ReceptionSummaryPopup";
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kApproachBound = 90;  // game seconds for both walks to the seats

class ReceptionSceneTest : public MainSceneWorldTest {
protected:
    // Loads the scene on the current save with stations 0 and 1 built, past the guides (the
    // reception guide has its own tests); no error on the way.
    void StartWorld() {
        if (GameData::StationIdLvDic().empty())
            SaveLevels({{0, 1}, {1, 1}}, ExcelConfig::Instance()->Station.Count());
        testsupport::CompleteEveryGuide();
        LoadMainScene();
        engine::Log::SetEnabled(true);
    }
    static ReceptionSystem* Reception() { return ReceptionSystem::Instance(); }
    // The counter filled the way the president's desk fills it, then the receive button tapped.
    void FillAndTapReceive() {
        IDocumentCounter* counter = Registered<IDocumentCounter>::Get();
        ASSERT_EQ(counter,
                  static_cast<IDocumentCounter*>(View_TopUI::Instance()->UI_Document.get()));
        counter->OnFileSigned(GameData::MaxSignFiles());
        ASSERT_TRUE(taps.Tap(kReceive));
    }
    // Steps until `done` holds, at most `seconds` of game time; false if it never did.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    // Taps the first choice button of every exchange until the summary is open; each exchange
    // shows one active button per choice, labelled with the choice's text, in list order.
    void ChooseUntilTheSummary() {
        for (int exchange = 0; exchange < 20; ++exchange) {
            ASSERT_TRUE(StepUntil(
                [] { return Reception()->CurrentPhase() != ReceptionSystem::Phase::Replying; },
                10));
            if (Reception()->IsSummaryOpen()) return;
            ASSERT_EQ(Reception()->CurrentPhase(), ReceptionSystem::Phase::Choosing);
            ASSERT_FALSE(Reception()->textIds.empty());
            ExpectChoiceButtons(Reception()->textIds);
            ASSERT_TRUE(taps.Tap(kChoices + "/ChoiceButton"));
            EXPECT_FALSE(engine::InputScriptPlayer::FindObject(kChoices)->activeSelf())
                << "a tap hides every choice at once";
        }
        FAIL() << "the reception never reached its summary";
    }
    static void ExpectChoiceButtons(const std::vector<int>& ids) {
        engine::Transform* root = engine::InputScriptPlayer::FindObject(kChoices)->transform();
        int shown = 0;
        for (int i = 0; i < root->childCount(); ++i) {
            engine::GameObject* button = root->GetChild(i)->gameObject();
            if (!button->activeSelf()) continue;
            ASSERT_LT(shown, static_cast<int>(ids.size()));
            const Event_Text_Entity* row = Kelvo::Common::ListExtensions::Get(
                ExcelConfig::Instance()->Event_Text.Data, ids[shown]);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(button->GetComponentInChildren<engine::Text>(true)->text(), row->text);
            ++shown;
        }
        EXPECT_EQ(shown, static_cast<int>(ids.size()));
    }
    static bool CounterShown() {
        GameObject* go = engine::InputScriptPlayer::FindObject(kGroup);
        return go && go->activeInHierarchy();
    }
    testsupport::TapDriver taps;
};

TEST_F(ReceptionSceneTest, AFullCounterTappedRunsTheReceptionToItsSummaryAndPaysOnce) {
    StartWorld();
    const int gem = GameData::Gem(), exp = GameData::Exp();
    const float approval = GameData::Approval();
    FillAndTapReceive();
    ReceptionSystem* reception = Reception();
    ASSERT_TRUE(reception->IsReceptionRunning());
    EXPECT_EQ(GameData::PendingReceptionReward(), (std::vector<int>{3, 20}));
    EXPECT_FALSE(CounterShown()) << "the counter leaves the view during a reception";

    // A second start while one runs is refused with a warning and changes nothing.
    {
        engine::LogCapture log;
        const int group = reception->mainGroupId;
        EXPECT_FALSE(reception->InitMainGroup(group + 1));
        EXPECT_EQ(reception->mainGroupId, group);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    }

    ASSERT_TRUE(
        StepUntil([&] { return reception->CurrentPhase() == ReceptionSystem::Phase::Choosing; },
                  kApproachBound));
    EXPECT_TRUE(reception->role_other->IsArrived()) << "the guest sits at its seat";
    EXPECT_TRUE(reception->role_Darvesk->IsArrived()) << "the president sits opposite";
    EXPECT_EQ(reception->role_Darvesk->RoleTargetRoom, RoomType::ReceptionRooom);

    ChooseUntilTheSummary();
    EXPECT_FALSE(reception->president_other->activeSelf());
    EXPECT_EQ(reception->role_Darvesk->RoleTargetRoom, RoomType::President);
    EXPECT_TRUE(CounterShown());
    EXPECT_EQ(GameData::Gem(), gem) << "nothing is paid before the summary closes";
    EXPECT_FLOAT_EQ(GameData::Approval(), approval) << "choices change no saved value";

    GameObject* summary = engine::InputScriptPlayer::FindObject(kSummary);
    ASSERT_TRUE(summary->activeInHierarchy());
    ASSERT_TRUE(taps.Tap(kSummary + "/Window/close_obj"));
    EXPECT_FALSE(summary->activeSelf());
    reception->CloseSummary();  // a second close has nothing left to pay
    EXPECT_EQ(GameData::Gem(), gem + 3);
    EXPECT_EQ(GameData::Exp(), exp + 20);
    EXPECT_TRUE(GameData::PendingReceptionReward().empty());

    Restart();
    StartWorld();
    EXPECT_EQ(GameData::Gem(), gem + 3) << "a paid reward is not paid again at the next start";
}

TEST_F(ReceptionSceneTest, QuittingMidReceptionPaysTheSavedRewardOnceAtTheNextStart) {
    StartWorld();
    const int gem = GameData::Gem(), exp = GameData::Exp();
    FillAndTapReceive();
    ASSERT_TRUE(Reception()->IsReceptionRunning());
    Step(120);

    Restart();  // the process ends here: nothing more is written
    EXPECT_EQ(GameData::PendingReceptionReward(), (std::vector<int>{3, 20}));
    StartWorld();
    EXPECT_EQ(GameData::Gem(), gem + 3);
    EXPECT_EQ(GameData::Exp(), exp + 20);
    EXPECT_TRUE(GameData::PendingReceptionReward().empty());
    EXPECT_FALSE(Reception()->IsReceptionRunning());

    Restart();
    StartWorld();
    EXPECT_EQ(GameData::Gem(), gem + 3);
    EXPECT_EQ(GameData::Exp(), exp + 20);
}

// Table rows the shipped data does not have: a guest model the template lacks, an exchange
// with no choices between two that have them.
TEST_F(ReceptionSceneTest, AnUnknownGuestModelShowsModelZeroAndAnExchangeWithoutChoicesIsSkipped) {
    ExcelConfig config = *ExcelConfig::Instance();
    Event_MainGroup_Entity& group = config.Event_MainGroup.Data.at(0);
    group.role = "Nobody";
    Event_SubGroup_Entity empty;
    empty.id = 999;
    config.Event_SubGroup.Data.push_back(empty);
    const std::vector<int> shipped = ReceptionSystem::ParseIds(group.subGroup, "test");
    ASSERT_GE(shipped.size(), 2u);
    group.subGroup = fmt::format("{}, 999 ,{}", shipped[0], shipped[1]);
    ExcelConfig::SetInstance(std::move(config));
    StartWorld();

    engine::LogCapture log;
    FillAndTapReceive();
    ReceptionSystem* reception = Reception();
    ASSERT_TRUE(
        StepUntil([&] { return reception->CurrentPhase() == ReceptionSystem::Phase::Choosing; },
                  kApproachBound));
    EXPECT_EQ(reception->subGroups, (std::vector<int>{shipped[0], 999, shipped[1]}));
    engine::Transform* models = reception->president_other->transform()->GetChild(0);
    EXPECT_TRUE(models->GetChild(0)->gameObject()->activeSelf());
    for (int i = 1; i < models->childCount(); ++i)
        EXPECT_FALSE(models->GetChild(i)->gameObject()->activeSelf()) << i;

    ASSERT_TRUE(taps.Tap(kChoices + "/ChoiceButton"));
    ASSERT_TRUE(StepUntil(
        [&] { return reception->CurrentPhase() == ReceptionSystem::Phase::Choosing; }, 10));
    EXPECT_EQ(reception->currentSubGroup, 2) << "the exchange without choices is passed over";
    ChooseUntilTheSummary();
    EXPECT_EQ(log.Count(LogLevel::Warning), 2) << [&] {
        std::string s;
        for (auto& e : log.Entries()) s += e.text + "\n";
        return s;
    }();
}

// Each reply speaks one of the world's voices (heard on the UI track, felt as a buzz); a world
// whose voice list is empty replies in silence and goes on to the next exchange.
TEST_F(ReceptionSceneTest, AReplySpeaksOneVoiceAndNoneWhenTheWorldHasNoVoices) {
    StartWorld();
    FillAndTapReceive();
    ReceptionSystem* reception = Reception();
    auto* world = engine::FindObjectOfType<WorldManager>(true);
    ASSERT_NE(world, nullptr);
    ASSERT_FALSE(world->AudioData.speak.empty());
    engine::LogCapture log;
    // The tap's own click is counted before the reply starts.
    auto reply = [&](int& buzzes, int& voices) {
        ASSERT_TRUE(
            StepUntil([&] { return reception->CurrentPhase() == ReceptionSystem::Phase::Choosing; },
                      kApproachBound));
        ASSERT_TRUE(taps.Tap(kChoices + "/ChoiceButton"));
        ASSERT_EQ(reception->CurrentPhase(), ReceptionSystem::Phase::Replying);
        buzzes = engine::Haptics::PlayedCount();
        voices = engine::SoundManager::StartedCount(engine::SoundTrack::UI);
        ASSERT_TRUE(StepUntil(
            [&] { return reception->CurrentPhase() != ReceptionSystem::Phase::Replying; }, 10));
        buzzes = engine::Haptics::PlayedCount() - buzzes;
        voices = engine::SoundManager::StartedCount(engine::SoundTrack::UI) - voices;
    };
    int buzzes = 0, voices = 0;
    reply(buzzes, voices);
    if (HasFatalFailure()) return;
    EXPECT_EQ(buzzes, 1);
    if (engine::SoundManager::IsOpen()) {
        EXPECT_EQ(voices, 1);
    }
    const int next = reception->currentSubGroup;

    world->AudioData.speak.clear();
    reply(buzzes, voices);
    if (HasFatalFailure()) return;
    EXPECT_EQ(buzzes, 0);
    EXPECT_EQ(voices, 0);
    EXPECT_GT(reception->currentSubGroup, next);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << testsupport::ErrorLines(log);
}

TEST_F(ReceptionSceneTest, TheDoubleSpeedButtonLeavesForTheReceptionAndComesBackWithStation3) {
    SaveLevels({{0, 1}, {1, 1}, {2, 1}, {3, 1}}, ExcelConfig::Instance()->Station.Count());
    StartWorld();
    const std::string boost = "/UIRoot/HUD/Canvas/SafeArea/buttonGem_obj";
    auto offered = [&] {
        for (const char* part : {"/buy_obj", "/grey_obj"}) {
            GameObject* go = engine::InputScriptPlayer::FindObject(boost + part);
            if (go && go->activeInHierarchy()) return true;
        }
        return false;
    };
    ASSERT_TRUE(offered());
    FillAndTapReceive();
    EXPECT_FALSE(offered()) << "hidden while the reception runs";
    ASSERT_TRUE(
        StepUntil([&] { return Reception()->CurrentPhase() == ReceptionSystem::Phase::Choosing; },
                  kApproachBound));
    ChooseUntilTheSummary();
    EXPECT_TRUE(offered()) << "back after the reception, station 3 being built";
}

TEST_F(ReceptionSceneTest, TheChoicePanelClonesItsFirstButtonForMoreChoicesAndHidesTheRest) {
    StartWorld();
    View_ReceptionPopup* panel = View_MainUI::Instance()->View_ReceptionPopup.get();
    ASSERT_NE(panel, nullptr);
    const auto& texts = ExcelConfig::Instance()->Event_Text.Data;
    ASSERT_GE(texts.size(), 4u);
    panel->Active();
    EXPECT_FALSE(panel->buttonRoot->activeSelf()) << "empty while the guest walks in";
    panel->Init({texts[3].id, texts[2].id, texts[1].id, texts[0].id});
    EXPECT_EQ(panel->buttonRoot->transform()->childCount(), 4);
    ExpectChoiceButtons({texts[3].id, texts[2].id, texts[1].id, texts[0].id});
    panel->Init({texts[0].id, texts[1].id});
    EXPECT_EQ(panel->buttonRoot->transform()->childCount(), 4) << "the clones stay";
    ExpectChoiceButtons({texts[0].id, texts[1].id});
}

}  // namespace
}  // namespace worldtest

// A bot plays an hour of game time of a new game on the real "Map1 Area", headless, by the taps
// a player makes (bot/PlayerBot.h): the guides, the receptions, the upgrade panel's cheapest buy,
// the stations and areas when affordable. The saved state stays consistent throughout.
#include <gtest/gtest.h>

#include "bot/PlayerBot.h"
#include "bot/StateChecks.h"
#include "support/GuidesDone.h"
#include "support/TapDriver.h"
#include "ui/IDocumentCounter.h"
#include "ui/View_ApprovalPopup.h"
#include "world/MainSceneWorldTest.h"
#include "world/PerspectiveCameraControl.h"
#include "world/Registered.h"

namespace worldtest {
namespace {

// Frames of 1/10 s: the engine takes up to a third of a second a frame, and the hour plays in
// a tenth of the frames of the game's 1/60 s.
constexpr float kStep = 0.1f;
constexpr double kHour = 3600;

class BotPlayTest : public MainSceneWorldTest {};

TEST_F(BotPlayTest, AnHourOfPlayFromANewGameKeepsTheSaveConsistent) {
    LoadMainScene();
    engine::LogCapture log;
    engine::Log::SetEnabled(true);
    bot::PlayerBot player(kStep);
    bot::StateChecks checks;
    const double end = engine::Time::timeAsDouble() + kHour;
    std::string fault;
    while (engine::Time::timeAsDouble() < end && fault.empty()) {
        player.Move();
        fault = checks.Check();
    }
    EXPECT_EQ(fault, "") << "at " << engine::Time::timeAsDouble() << " s of game time";

    EXPECT_TRUE(GameData::IsGuideCompleted());
    EXPECT_TRUE(GameData::IsSkillUpGuideCompleted());
    EXPECT_TRUE(GameData::IsReceptionGuideCompleted());
    EXPECT_GE(player.receptionsStarted(), 1);
    EXPECT_GE(player.receptionsFinished(), 1);
    EXPECT_GE(player.upgradesBought(), 10);
    ASSERT_TRUE(player.milestones().firstUpgrade.has_value());
    EXPECT_GE(player.milestones().areas.size(), 2u) << "a second area opened within the hour";
    EXPECT_EQ(bot::FirstError(log), "");
    std::printf("bot hour: %d upgrades, %d receptions (%d finished), %zu areas open, %d taps "
                "(%d missed)\n",
                player.upgradesBought(), player.receptionsStarted(), player.receptionsFinished(),
                player.milestones().areas.size(), player.tapsMade(), player.tapsMissed());
}

// The approval panel, opened by a tap on its meter, is drawn over the top bar: a tap on the
// receive button's point lands on the panel's window and starts nothing. The bot closes the panel
// first, as a player does, then starts the reception; it counts the reception that ran, not the
// taps, and plays it to its end.
TEST_F(BotPlayTest, APanelOverTheReceiveButtonIsClosedBeforeTheReceptionStarts) {
    SaveLevels({{0, 1}, {1, 1}}, ExcelConfig::Instance()->Station.Count());
    testsupport::CompleteEveryGuide();
    LoadMainScene();
    engine::LogCapture log;
    engine::Log::SetEnabled(true);
    Registered<IDocumentCounter>::Get()->OnFileSigned(GameData::MaxSignFiles());
    ASSERT_TRUE(bot::Shown(bot::kReceive));
    testsupport::TapDriver taps;
    ASSERT_TRUE(taps.Tap("/UIRoot/HUD/Canvas/SafeArea/approval_obj/emoji_obj"));
    engine::GameObject* panel = View_MainUI::Instance()->View_ApprovalPopup->gameObject();
    ASSERT_TRUE(bot::Shown(panel));
    ReceptionSystem* reception = ReceptionSystem::Instance();
    ASSERT_TRUE(taps.Tap(bot::kReceive));
    EXPECT_FALSE(reception->IsReceptionRunning()) << "the panel takes the tap";
    EXPECT_TRUE(bot::Shown(panel));

    bot::PlayerBot player;
    ASSERT_TRUE(player.PlayUntil([&] { return reception->IsReceptionRunning(); }, 10))
        << "the last move: " << player.lastMove() << "; " << player.receptionsStarted()
        << " receptions counted";
    EXPECT_FALSE(bot::Shown(panel));
    EXPECT_EQ(player.receptionsStarted(), 1);
    ASSERT_TRUE(player.PlayUntil(
        [&] { return !reception->IsReceptionRunning() && !reception->IsSummaryOpen(); }, 180));
    EXPECT_EQ(player.receptionsFinished(), 1);
    EXPECT_TRUE(GameData::PendingReceptionReward().empty()) << "the summary paid the reward";
    EXPECT_EQ(bot::FirstError(log), "");
}

// The view panned to the far end of the map, where every station is behind the camera: the bot
// drags the view back the way to a built station, as a player does, and opens its upgrade
// panel by a tap.
TEST_F(BotPlayTest, AViewPannedAwayFromEveryStationIsDraggedBackToOne) {
    SaveLevels({{0, 1}, {1, 1}, {2, 1}}, ExcelConfig::Instance()->Station.Count());
    testsupport::CompleteEveryGuide();
    LoadMainScene();
    engine::LogCapture log;
    engine::Log::SetEnabled(true);
    engine::Camera* cam = engine::Camera::main();
    auto* control = cam->GetComponent<PerspectiveCameraControl>();
    ASSERT_NE(control, nullptr);
    // Near, as the panel's flights leave it, at the map's far corner the way the camera looks.
    const engine::Vector3 pivot{control->mapMin.x, control->target->position().y,
                                control->mapMax.y};
    control->target->SetPosition(pivot);
    cam->transform()->SetPosition(pivot - cam->transform()->forward() * 20.0f);
    engine::Engine::Frame(kStep);  // the clamp keeps the pivot on the map
    for (int id : {0, 1, 2}) {
        StationEntity* s = StationManager::Instance()->GetStation(id);
        ASSERT_LE(cam->WorldToScreenPoint(s->transform()->position()).z, 0.0f)
            << "station " << id << " is behind the camera";
    }
    View_UpgradePopup* panel = View_MainUI::Instance()->View_UpgradePopup.get();
    bot::PlayerBot player(kStep);
    ASSERT_TRUE(player.PlayUntil([&] { return bot::Shown(panel->gameObject()); }, 120))
        << "the last move: " << player.lastMove() << ", " << player.tapsMade() << " taps";
    EXPECT_GT(GameData::StationIdLvDic().at(panel->StationId()), 0)
        << "the panel is on a built station, not " << panel->StationId();
    EXPECT_EQ(player.tapsMissed(), 0);
    EXPECT_EQ(bot::FirstError(log), "");
}

}  // namespace
}  // namespace worldtest

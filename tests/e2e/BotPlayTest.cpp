// A bot plays an hour of game time of a new game on the real "Map1 Area", headless, by the taps
// a player makes (bot/PlayerBot.h): the guides, the receptions, the upgrade panel's cheapest buy,
// the stations and areas when affordable. The saved state stays consistent throughout.
#include <gtest/gtest.h>

#include "bot/PlayerBot.h"
#include "bot/StateChecks.h"
#include "world/MainSceneWorldTest.h"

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
    EXPECT_GE(player.upgradesBought(), 10);
    ASSERT_TRUE(player.milestones().firstUpgrade.has_value());
    EXPECT_GE(player.milestones().areas.size(), 2u) << "a second area opened within the hour";
    EXPECT_EQ(bot::FirstError(log), "");
    std::printf("bot hour: %d upgrades, %d receptions, %zu areas open, %d taps (%d missed)\n",
                player.upgradesBought(), player.receptionsStarted(),
                player.milestones().areas.size(), player.tapsMade(), player.tapsMissed());
}

}  // namespace
}  // namespace worldtest

// Haptics: the global switch decides whether a preset plays; on a desktop it is logged at debug
// level, so vibrations do not fill the console.
#include <gtest/gtest.h>

#include "engine/audio/Haptics.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

TEST(Haptics, TheSwitchDecidesWhetherAPresetPlays) {
    Haptics::Reset();
    LogCapture log;
    Haptics::Play(HapticPreset::LightImpact);
    EXPECT_EQ(Haptics::PlayedCount(), 1);
    EXPECT_EQ(log.Count(LogLevel::Debug, "light impact"), 1);
    EXPECT_EQ(log.Count(LogLevel::Info), 0);

    Haptics::SetHapticsActive(false);
    Haptics::Play(HapticPreset::LightImpact);
    EXPECT_EQ(Haptics::PlayedCount(), 1);
    EXPECT_EQ(log.Count(LogLevel::Debug, "light impact"), 1);

    Haptics::SetHapticsActive(true);
    Haptics::Play(HapticPreset::LightImpact);
    EXPECT_EQ(Haptics::PlayedCount(), 2);
    Haptics::Reset();
}

}  // namespace

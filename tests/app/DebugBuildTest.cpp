// The test build's aids in the running game: the real program, headless with an offscreen
// window (--screenshot) so the immediate-mode pass draws, plays scripted taps on the debug
// panel's gem row and on the hidden frame-rate button; the save and the last frame show what
// the taps did. The same taps in the player's build give no gems.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "engine/render/Texture.h"
#include "engine/save/SaveStore.h"
#include "engine/save/SaveTestFolder.h"
#include "state/ConstStrings.h"

namespace {

namespace fs = std::filesystem;

// On the 1280x720 window: row 8 (the gem row) spans y 230.4 to 252 from the top and x 896 to
// 1280; the hidden button covers the bottom right 80 pixels. Engine points count y from the
// bottom.
constexpr const char* kScript =
    "1.0 tap 934,479\n"
    "1.2 tap 934,479\n"
    "1.4 tap 934,479\n"
    "2.0 tap 1250,30\n"
    "2.1 tap 1250,30\n"
    "2.2 tap 1250,30\n"
    "2.3 tap 1250,30\n"
    "2.4 tap 1250,30\n";

struct GameRun {
    int status = -1;
    std::int32_t gems = -1;  // as saved (0 when never saved); -1 when the save did not open
    int redInCorner = 0;     // red pixels of the frame-rate label in the bottom right
};

GameRun RunGame(const std::string& build, const fs::path& scratch) {
    const fs::path save = scratch / build, shot = scratch / (build + ".png");
    const fs::path script = scratch / "taps.txt";
    engine::test::SaveTestFolder::WriteBytes(script, kScript);
    const std::string command = fmt::format(
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '{}' --headless --build-type {} "
        "--seconds 4 --save-dir '{}' --script '{}' --screenshot '{}' >'{}' 2>&1",
        DOS_APP_BINARY, build, save.string(), script.string(), shot.string(),
        (scratch / (build + ".log")).string());
    GameRun r;
    r.status = std::system(command.c_str());
    if (auto store = engine::SaveStore::Open(save).store)
        r.gems = store->Load<std::int32_t>(ConstStrings::Gem, 0);
    if (auto frame = engine::Texture::LoadPNG(shot.string())) {
        const auto& px = frame->pixels();
        for (int y = frame->height() - 70; y < frame->height(); ++y)
            for (int x = frame->width() - 120; x < frame->width(); ++x) {
                const std::uint8_t* p = &px[(static_cast<size_t>(y) * frame->width() + x) * 4];
                if (p[0] > 200 && p[1] < 50 && p[2] < 50) ++r.redInCorner;
            }
    }
    return r;
}

TEST(DebugBuildTest, TheGemRowAndTheHiddenButtonWorkInTheRunningTestBuildOnly) {
    ASSERT_TRUE(fs::exists(DOS_APP_BINARY)) << "build desk-of-state first";
    engine::test::SaveTestFolder scratch;

    const GameRun test = RunGame("Test", scratch.Path());
    ASSERT_EQ(test.status, 0);
    EXPECT_EQ(test.gems, 30) << "three taps on \"钻石 +10\"";
    EXPECT_EQ(test.redInCorner, 0) << "the test build shows the overlay; five taps hide it";

    const GameRun apk = RunGame("APK", scratch.Path());
    ASSERT_EQ(apk.status, 0);
    EXPECT_EQ(apk.gems, 0) << "no debug panel in the player's build";
    EXPECT_GT(apk.redInCorner, 100) << "five taps show the overlay that the build hid";
}

}  // namespace

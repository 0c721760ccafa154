// The settings panel in the main scene, pressed through the pointer routing: each switch shows,
// saves and applies its new state at once and keeps it across a restart; the press that turns
// sound or vibration on gives neither its click nor its buzz; the background closes the panel
// like the close button; the version label is the project's version.
#include "ui/View_SettingPopup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>

#include "engine/audio/Haptics.h"
#include "engine/audio/SoundManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "state/GameData.h"
#include "ui/HudSceneTest.h"

namespace uitest {
namespace {

using engine::Haptics;
using engine::SoundManager;
using engine::SoundTrack;

const std::string kPanel = "View_SettingPopup";

class View_SettingPopupTest : public HudSceneTest {
protected:
    void SetUp() override {
        HudSceneTest::SetUp();
        Haptics::Reset();
        Load();
        panel = Panel<View_SettingPopup>(kPanel);
        ASSERT_NE(panel, nullptr) << "the template carries the settings panel's component";
    }
    void TearDown() override {
        Haptics::Reset();
        HudSceneTest::TearDown();
    }
    // What the settings button does.
    void Open() {
        panel = Panel<View_SettingPopup>(kPanel);
        ASSERT_NE(panel, nullptr);
        panel->Show();
        Step();
    }
    static std::string SwitchPath(const char* name, bool on) {
        return kPanel + "/Window/" + name + "Row/" + name + (on ? "/switchOn" : "/switchOff");
    }

    View_SettingPopup* panel = nullptr;
};

// The version in the project's CMakeLists.txt, read the way a person would.
std::string ProjectVersion() {
    std::ifstream in(std::string(DOS_TEST_FIXTURES) + "/../../CMakeLists.txt");
    std::stringstream text;
    text << in.rdbuf();
    std::smatch m;
    const std::string s = text.str();
    if (!std::regex_search(s, m, std::regex(R"(project\(\w+\s+VERSION\s+([0-9.]+))"))) return "?";
    return m[1];
}

struct SwitchCase {
    const char* name;
    std::function<bool()> saved;
    std::function<bool()> applied;  // what the player gets: the track unmuted, the motor on
};

const SwitchCase kSwitches[] = {
    {"btnMusic", [] { return GameData::IsMusicOn(); },
     [] { return !SoundManager::IsTrackMuted(SoundTrack::Music); }},
    {"btnSound", [] { return GameData::IsSfxOn(); },
     [] {
         return !SoundManager::IsTrackMuted(SoundTrack::UI) &&
                !SoundManager::IsTrackMuted(SoundTrack::Effect);
     }},
    {"btnVibration", [] { return GameData::IsVibrationOn(); },
     [] { return Haptics::HapticsActive(); }},
};

TEST_F(View_SettingPopupTest, EachSwitchAppliesAndSavesAtOnceAndIsKeptAcrossARestart) {
    for (const SwitchCase& c : kSwitches) {
        SCOPED_TRACE(c.name);
        Open();
        ASSERT_TRUE(Shown(SwitchPath(c.name, true))) << "a new game starts with every switch on";
        EXPECT_FALSE(Shown(SwitchPath(c.name, false)));
        ASSERT_TRUE(Tap(SwitchPath(c.name, true)));
        EXPECT_TRUE(Shown(SwitchPath(c.name, false)));
        EXPECT_FALSE(Shown(SwitchPath(c.name, true)));
        EXPECT_FALSE(c.saved());
        EXPECT_FALSE(c.applied());

        Restart();
        EXPECT_FALSE(c.applied()) << "the start-up applies the saved switch";
        Open();
        EXPECT_TRUE(Shown(SwitchPath(c.name, false))) << "the panel shows the saved switch";
        ASSERT_TRUE(Tap(SwitchPath(c.name, false)));
        EXPECT_TRUE(Shown(SwitchPath(c.name, true)));
        EXPECT_TRUE(c.saved());
        EXPECT_TRUE(c.applied());
        panel->Hide();
    }
}

TEST_F(View_SettingPopupTest, ThePressThatTurnsSoundOrVibrationOnGivesNeitherItsClickNorItsBuzz) {
    Open();
    const int buzzes = Haptics::PlayedCount();
    ASSERT_TRUE(Tap(SwitchPath("btnVibration", true)));
    EXPECT_EQ(Haptics::PlayedCount(), buzzes + 1) << "turning vibration off still buzzes once";
    ASSERT_TRUE(Tap(SwitchPath("btnVibration", false)));
    EXPECT_EQ(Haptics::PlayedCount(), buzzes + 1) << "the press that turns it on is not felt";

    if (!SoundManager::IsOpen()) GTEST_SKIP() << "no audio device, not even dummy";
    const int clicks = SoundManager::StartedCount(SoundTrack::UI);
    ASSERT_TRUE(Tap(SwitchPath("btnSound", true)));
    EXPECT_EQ(SoundManager::StartedCount(SoundTrack::UI), clicks + 1);
    ASSERT_TRUE(Tap(SwitchPath("btnSound", false)));
    EXPECT_EQ(SoundManager::StartedCount(SoundTrack::UI), clicks + 1)
        << "no click that the unmuted track would bring back";
    EXPECT_EQ(Haptics::PlayedCount(), buzzes + 3) << "vibration is on: both sound presses buzz";
}

TEST_F(View_SettingPopupTest, TheBackgroundClosesThePanelLikeTheCloseButton) {
    // The background is tapped beside the window, at the left edge of the screen.
    const engine::Vector2Int screen = engine::Camera::ScreenSize();
    const engine::Vector2 beside{8, screen.y / 2.0f};
    for (const char* closer : {"bg", "Window/btnClose"}) {
        SCOPED_TRACE(closer);
        Open();
        const int buzzes = Haptics::PlayedCount();
        ASSERT_TRUE(closer == std::string("bg") ? taps.Tap(beside) : Tap(kPanel + "/" + closer));
        EXPECT_FALSE(Shown(kPanel));
        EXPECT_EQ(Haptics::PlayedCount(), buzzes + 1) << "closing clicks";
    }
}

TEST_F(View_SettingPopupTest, TheVersionLabelIsTheProjectsVersion) {
    Open();
    ASSERT_TRUE(panel->textVersion);
    EXPECT_NE(ProjectVersion(), "?");
    EXPECT_EQ(panel->textVersion->text(), "v" + ProjectVersion());
}

}  // namespace
}  // namespace uitest

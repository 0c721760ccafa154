// The main display's own buttons on the shipped "Map1 Area": the double-speed button waits for
// station 3 (kept across a restart, never in the video build at start) and the settings button
// opens the settings panel, each by a player's tap through the pointer routing.
#include <gtest/gtest.h>

#include "state/GameConfig.h"
#include "state/GameData.h"
#include "ui/HudSceneTest.h"
#include "ui/View_MainUI.h"
#include "ui/View_SettingPopup.h"
#include "world/StationManager.h"

namespace uitest {
namespace {

const char* kGem = "SafeArea/buttonGem_obj";

class View_MainUITest : public HudSceneTest {
protected:
    void TearDown() override {
        GameConfig::SetLaunchBuildType(std::nullopt);
        HudSceneTest::TearDown();
    }
};

TEST_F(View_MainUITest, TheDoubleSpeedButtonShowsOnceStationThreeIsBuiltAndAfterARestart) {
    GameData::InitStationIdLvDic({{0, 1}, {1, 1}, {2, 0}, {3, 0}});
    Load();
    EXPECT_FALSE(Shown(kGem)) << "station 3 is not built";
    StationManager::Instance()->Unlock(2);  // another station: the button still waits
    EXPECT_FALSE(Shown(kGem));
    StationManager::Instance()->Unlock(3);
    EXPECT_TRUE(Shown(kGem));
    Restart();
    EXPECT_TRUE(Shown(kGem)) << "the saved station 3 shows the button at start";
}

TEST_F(View_MainUITest, TheVideoBuildStartsWithoutTheDoubleSpeedButton) {
    GameData::InitStationIdLvDic({{0, 1}, {1, 1}, {2, 1}, {3, 1}});
    GameConfig::SetLaunchBuildType(EBuildType::Video);
    Load();
    EXPECT_FALSE(Shown(kGem));
}

TEST_F(View_MainUITest, TheSettingsButtonOpensTheSettingsPanel) {
    Load();
    View_MainUI* main = View_MainUI::Instance();
    ASSERT_NE(main->View_SettingPopup.get(), nullptr);
    EXPECT_FALSE(main->View_SettingPopup->gameObject()->activeInHierarchy());
    ASSERT_TRUE(Tap("SafeArea/setting_obj"));
    EXPECT_TRUE(main->View_SettingPopup->gameObject()->activeInHierarchy());
    // While the display is switched off its button opens nothing; switched on again, it does.
    main->View_SettingPopup->gameObject()->SetActive(false);
    main->SetEnabled(false);
    ASSERT_TRUE(Tap("SafeArea/setting_obj"));
    EXPECT_FALSE(main->View_SettingPopup->gameObject()->activeInHierarchy());
    main->SetEnabled(true);
    ASSERT_TRUE(Tap("SafeArea/setting_obj"));
    EXPECT_TRUE(main->View_SettingPopup->gameObject()->activeInHierarchy());
}

}  // namespace
}  // namespace uitest

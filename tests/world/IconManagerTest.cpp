// IconManager: the dictionaries filled from the image names at start, duplicate and missing
// names, and the location icon of a character state class.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"
#include "roles/RoleState_Reporting.h"
#include "roles/RoleState_Room_President.h"
#include "roles/RoleState_Secretary_Idle.h"
#include "support/EngineFixture.h"
#include "world/IconManager.h"

namespace {

using engine::LogLevel;

// Each test gets its own manager with image name lists of its choosing, so the expected dictionary
// sizes follow from the arguments alone.
class IconManagerTest : public testsupport::EngineTest {
protected:
    // The manager on its scene object, started by one frame.
    IconManager* Started(std::vector<std::string> roleIcons, std::vector<std::string> property1) {
        auto* icons = engine::GameObject::Create("IconManager")->AddComponent<IconManager>();
        // The lists must be in place before the Step below, because the dictionaries are filled
        // from them when the component starts.
        icons->roleStateIcon = std::move(roleIcons);
        icons->propertyIcon1 = std::move(property1);
        Step();
        return icons;
    }
};

TEST_F(IconManagerTest, ADuplicateNameIsReportedAndTheRestOfTheArrayStillCounts) {
    // The capture has to exist before Started, whose frame is when the errors are logged.
    engine::LogCapture log;
    IconManager* icons =
        Started({"icon_lounge", "icon_lounge", "icon_SpecialDocuments"}, {"icon_income"});
    EXPECT_EQ(log.Count(LogLevel::Error, "'icon_lounge' is given twice"), 1);
    // Counting without a text takes in every error, so the repeated name is the only complaint
    // from both lists.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // Three names with one repeated leave two keys.
    ASSERT_EQ(icons->RoleStateIconDic.size(), 2u);
    EXPECT_EQ(icons->RoleStateIconDic.at("icon_lounge")->name(), "icon_lounge");
    EXPECT_EQ(icons->RoleStateIconDic.at("icon_SpecialDocuments")->name(),
              "icon_SpecialDocuments");
    EXPECT_EQ(icons->PropertyIcon1Dic.count("icon_income"), 1u);
}

TEST_F(IconManagerTest, AnImageThatCannotBeFoundIsLeftOut) {
    engine::LogCapture log;
    IconManager* icons = Started({"no_such_icon", "icon_Toilet"}, {});
    EXPECT_EQ(icons->RoleStateIconDic.count("no_such_icon"), 0u);
    EXPECT_EQ(icons->RoleStateIconDic.count("icon_Toilet"), 1u);
    // At least one, not exactly one, so several error lines may name the same image.
    EXPECT_GE(log.Count(LogLevel::Error, "no_such_icon"), 1);
}

TEST_F(IconManagerTest, TheLocationIconIsFoundByTheStateClass) {
    IconManager* icons = Started({"icon_Toilet", "icon_SpecialDocuments"}, {});
    auto special = icons->GetRoleLocationIcon(typeid(RoleState_Room_President));
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(special->name(), "icon_SpecialDocuments");
    // Pointer equality: both state classes resolve to the one sprite held for
    // icon_SpecialDocuments.
    EXPECT_EQ(icons->GetRoleLocationIcon(typeid(RoleState_Reporting)), special);
    // A state that shows no location icon: none, and nothing looked up.
    EXPECT_EQ(icons->GetRoleLocationIcon(typeid(RoleState_Secretary_Idle)), nullptr);
    // Shows that the null above comes from the class having no icon name, not from a name absent
    // from the dictionary.
    EXPECT_EQ(IconManager::LocationIconName(typeid(RoleState_Secretary_Idle)), nullptr);
}

}  // namespace

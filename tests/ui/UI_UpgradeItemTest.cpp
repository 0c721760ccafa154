// The star bar of an upgrade row, on a small world built in code (WorldFixture.h: three
// stations, main levels 1 to 4, stars at levels 0, 2 and 3 and none beyond) and a row of the
// shipped head-up display: a missing next star reads as the row's maximum, and the bar never
// leaves [0, 1].
#include <gtest/gtest.h>

#include "engine/core/Instantiate.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/UI_UpgradeItem.h"
#include "world/WorldFixture.h"

namespace worldtest {
namespace {

using engine::LogLevel;

class UI_UpgradeItemTest : public WorldTest {
protected:
    // Station 2 built at main level `level`; the first row of the panel set up on it as `type`.
    UI_UpgradeItem* RowAt(int level, LevelUpType type) {
        ExcelConfig::SetInstance(Tables(3));
        StationManager* manager = MakeWorld(3);
        manager->InitDataDic(3);
        SaveLevels({{0, 1}, {1, 1}, {2, level}}, 3);
        manager->Init();
        const GameObject* hud = engine::Templates::Get("HUD_MainUI");
        if (!hud) return nullptr;
        GameObject* main = engine::Instantiate(hud);
        Transform* row = main->transform()->Find(
            "View_UpgradePopup/scrollView/Scroll/Viewport/content/UpgradeItem_0");
        if (!row) return nullptr;
        auto* item = row->gameObject()->GetComponent<UI_UpgradeItem>();
        item->Init(2, type);
        return item;
    }
    static std::string Text(UI_UpgradeItem* item, const char* path) {
        return item->transform()->Find(path)->gameObject()->GetComponent<engine::Text>()->text();
    }
    static bool Shown(UI_UpgradeItem* item, const char* path) {
        return item->transform()->Find(path)->gameObject()->activeSelf();  // the panel is closed
    }
};

TEST_F(UI_UpgradeItemTest, TheStarBarEndsAtTheMaximumWhereNoNextStarIs) {
    struct Case {
        const char* name;
        int level;
        std::string min, max;
        float fill;
        bool atMaximum;
    };
    const Case cases[] = {
        {"between stars 1 and 2", 2, "LV.2", "LV.3", 0.0f, false},
        {"on the last star, none after it: up to the maximum level", 3, "LV.3", "LV.4", 0.0f,
         false},
        {"at the maximum: from the previous star to the current one, full", 4, "LV.4", "LV.3", 1.0f,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewGame();
        engine::LogCapture log;
        UI_UpgradeItem* item = RowAt(c.level, LevelUpType::Income);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->MaxLevel(), 4);
        EXPECT_EQ(Text(item, "progress_obj/lv_min_txt"), c.min);
        EXPECT_EQ(Text(item, "progress_obj/lv_max_txt"), c.max);
        EXPECT_FLOAT_EQ(item->slider->value(), c.fill);
        EXPECT_EQ(Shown(item, "max_obj"), c.atMaximum);
        EXPECT_EQ(Shown(item, "upgrade_obj") || Shown(item, "upgrade_grey_obj"), !c.atMaximum);
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << Errors(log);
    }
}

TEST_F(UI_UpgradeItemTest, ARowOtherThanIncomeShowsItsLevelAndNoStarBar) {
    UI_UpgradeItem* item = RowAt(2, LevelUpType::File);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(Shown(item, "progress_obj"));
    EXPECT_TRUE(Shown(item, "level_txt"));
    EXPECT_EQ(Text(item, "level_txt"), "LV.1");
    EXPECT_EQ(Text(item, "buffed_value_txt"), "1.0/min");
}

}  // namespace
}  // namespace worldtest

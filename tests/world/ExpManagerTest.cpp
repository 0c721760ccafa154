// Experience and level unlocks: the level rule and progress, the level bar, and the
// level-needed and buyable looks of the next station and the next area. Small worlds built in
// code (WorldFixture.h) with two areas whose lock looks mirror the stations'.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "world/ExpManager.h"
#include "world/IAreaRegistry.h"
#include "world/ILevelBar.h"
#include "world/WorldFixture.h"

namespace worldtest {
namespace {

class FakeAreas : public IAreaRegistry {
public:
    int AreaCount() const override { return static_cast<int>(areas.size()); }
    GameObject* AreaObject(int id) const override { return areas.at(static_cast<size_t>(id)); }
    int CurrentAreaId() const override { return 0; }
    void ShowNextUnlockArea() override { ++refreshed; }
    std::vector<GameObject*> areas;
    int refreshed = 0;
};

class FakeLevelBar : public ILevelBar {
public:
    void Init(int level, float progress) override { shown.emplace_back(level, progress); }
    std::vector<std::pair<int, float>> shown;
};

class ExpManagerTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Registered<IAreaRegistry>::Set(&areas);
        Registered<ILevelBar>::Set(&bar);
    }
    void TearDown() override {
        Registered<IAreaRegistry>::Clear(&areas);
        Registered<ILevelBar>::Clear(&bar);
        WorldTest::TearDown();
    }
    // Stations 0..4 (station k needs level stationLv[k]); areas 0 (level 1) and 1 (areaLv).
    ExpManager* World(std::vector<std::pair<int, int>> stationLv, int areaLv) {
        ExcelConfig config = Tables(5, {}, stationLv);
        for (auto [id, lv] : {std::pair{0, 1}, std::pair{1, areaLv}}) {
            Area_Entity a;
            a.id = id;
            a.name = fmt::format("Wing {}", id);
            a.unlockLv = lv;
            config.Area.Data.push_back(a);
        }
        // Five levels: 10, 30, 60, 100, 150.
        for (auto [id, exp] : {std::pair{4, 100}, std::pair{5, 150}}) {
            Exp_Entity e;
            e.id = id;
            e.exp = exp;
            config.Exp.Data.push_back(e);
        }
        ExcelConfig::SetInstance(config);
        for (int id = 0; id < 2; ++id) {
            GameObject* area = GameObject::Create(fmt::format("Area_{}", id));
            GameObject* lock = Add(Add(Add(area, "Area_lock"), "LockUi"), "LockUi");
            // The same looks as a station's marker, one level deeper.
            GameObject* station = MakeStation(lock->transform(), "Looks", 1);
            Transform* looks = station->transform()->Find("Locked/LockUi/Canvas");
            looks->SetParent(lock->transform());
            engine::Object::DestroyImmediate(station);
            areas.areas.push_back(area);
        }
        StationManager* manager = MakeWorld(5);
        auto* exp = GameObject::Create("ExpManager")->AddComponent<ExpManager>();
        exp->Init();
        manager->Init();
        return exp;
    }
    static std::string TextAt(GameObject* root, const std::string& path) {
        Transform* t = root->transform()->Find(path);
        auto* text = t ? t->gameObject()->GetComponentInChildren<engine::Text>(true) : nullptr;
        return text ? text->text() : "<missing>";
    }
    static float SliderAt(GameObject* root, const std::string& path) {
        return root->transform()->Find(path)->gameObject()->GetComponent<engine::Slider>()->value();
    }
    static bool Active(GameObject* root, const std::string& path) {
        return root->transform()->Find(path)->gameObject()->activeSelf();
    }
    FakeAreas areas;
    FakeLevelBar bar;
};

TEST_F(ExpManagerTest, LevelAndProgressFollowTheExpTable) {
    struct Case {
        int exp, level;
        float progress;
    };
    const Case cases[] = {
        {0, 1, 0.0f}, {10, 2, 0.0f}, {45, 3, 0.5f}, {150, 5, 1.0f}, {200, 5, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exp);
        NewGame();
        bar.shown.clear();
        areas.areas.clear();
        GameData::AddExp(c.exp);
        ExpManager* exp = World({}, 9);
        EXPECT_EQ(exp->Level(), c.level);
        EXPECT_FLOAT_EQ(exp->GetExpProgress(), c.progress);
        ASSERT_EQ(bar.shown.size(), 1u);
        EXPECT_EQ(bar.shown[0], std::pair(c.level, c.progress));
    }
}

TEST_F(ExpManagerTest, NewPlayerSeesTheLevelTheNextStationNeeds) {
    ExpManager* exp = World({{3, 4}}, 9);
    exp->ShowNextAreaAndRoom();
    GameObject* station = Station(3)->gameObject();
    const std::string need = "Locked/LockUi/Canvas/LockUi/Locked";
    EXPECT_TRUE(Active(station, "Locked/LockUi"));
    EXPECT_TRUE(Active(station, need));
    EXPECT_FALSE(Active(station, "Locked/LockUi/Canvas/LockUi/UnLock"));
    EXPECT_EQ(TextAt(station, need + "/RoomNameText (TMP)"), "Station 3");
    EXPECT_EQ(TextAt(station, need + "/Slider"), "1/4");
    EXPECT_EQ(TextAt(station, need + "/StarImage_1"), "4");
    EXPECT_FLOAT_EQ(SliderAt(station, need + "/Slider"), 0.25f);
}

TEST_F(ExpManagerTest, GainReachingTheStationMakesItBuyableWhileTheAreaStillWaits) {
    GameData::AddExp(10);  // level 2
    ExpManager* exp = World({{3, 3}}, 5);
    StationManager::Instance()->Unlock(0);
    exp->ShowNextAreaAndRoom();
    exp->AddExp(60);  // 70: level 4
    EXPECT_EQ(exp->Level(), 4);
    GameObject* station = Station(3)->gameObject();
    EXPECT_TRUE(Active(station, "Locked/LockUi"));
    EXPECT_TRUE(Active(station, "Locked/LockUi/Canvas/LockUi/UnLock"));
    EXPECT_FALSE(Active(station, "Locked/LockUi/Canvas/LockUi/Locked"));
    EXPECT_TRUE(Station(3)->GetComponent<StationButtonHandler>()->enabled());

    GameObject* area = areas.areas[1];
    const std::string need = "Area_lock/LockUi/LockUi/Canvas/LockUi/Locked";
    EXPECT_TRUE(Active(area, need));
    EXPECT_FALSE(Active(area, "Area_lock/LockUi/LockUi/Canvas/LockUi/UnLock"));
    EXPECT_EQ(TextAt(area, need + "/RoomNameText (TMP)"), "Wing 1");
    EXPECT_EQ(TextAt(area, need + "/Slider"), "4/5");
    EXPECT_FLOAT_EQ(SliderAt(area, need + "/Slider"), 0.8f);
    EXPECT_EQ(areas.refreshed, 1);
    EXPECT_EQ(GameData::Exp(), 70);
    EXPECT_EQ(bar.shown.back().first, 4);
}

// Past the highest unlock level the next station stays the same one: the gain shows its
// level-needed look again and the station refresh then gives it the buyable look for good.
TEST_F(ExpManagerTest, PassingTheHighestUnlockLevelLeavesTheStationBuyable) {
    ExpManager* exp = World({{3, 2}}, 1);
    StationManager::Instance()->Unlock(0);
    exp->ShowNextAreaAndRoom();
    exp->AddExp(10);  // level 2
    exp->AddExp(35);  // 45: level 3, halfway
    GameObject* station = Station(3)->gameObject();
    EXPECT_TRUE(Active(station, "Locked/LockUi/Canvas/LockUi/UnLock"));
    EXPECT_FALSE(Active(station, "Locked/LockUi/Canvas/LockUi/Locked"));
    EXPECT_EQ(bar.shown.back(), std::pair(3, 0.5f));
}

// Once the level passes the one the next station needs, its level-needed look is shown again
// with the level above the need: the slider stays full, on a slider whose range reaches past
// full as well (the widget's own range does not hide it).
TEST_F(ExpManagerTest, ALevelPastTheNeedFillsTheLevelNeededSliderNoFurtherThanFull) {
    ExpManager* exp = World({{3, 2}}, 1);
    StationManager::Instance()->Unlock(0);
    const std::string need = "Locked/LockUi/Canvas/LockUi/Locked";
    GameObject* station = Station(3)->gameObject();
    auto* slider =
        station->transform()->Find(need + "/Slider")->gameObject()->GetComponent<engine::Slider>();
    slider->maxValue = 2;
    exp->ShowNextAreaAndRoom();
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    exp->AddExp(30);  // level 3 against a need of 2
    EXPECT_EQ(TextAt(station, need + "/Slider"), "3/2");
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

}  // namespace
}  // namespace worldtest

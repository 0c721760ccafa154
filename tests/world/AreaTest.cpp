// Areas on the real "Map1 Area", headless: what a save opens and offers, the lock looks with
// their name and price, the price colour following the money, and the purchase of a wing by a
// tap routed through the pointer events (and not by a drag), kept across a restart. A small
// scene covers a tap handler with no area.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "framework/common/Format.h"
#include "framework/event/EventName.h"
#include "framework/event/EventSystem.h"
#include "state/GameData.h"
#include "state/config/ExcelConfig.h"
#include "support/EngineFixture.h"
#include "support/NewGameSave.h"
#include "world/AreaClickHandler.h"
#include "world/AreaEntity.h"
#include "world/AreaManager.h"
#include "world/IAreaRegistry.h"
#include "world/PerspectiveCameraControl.h"

namespace {

using engine::GameObject;
using engine::Vector2;

constexpr const char* kLooks = "Area_lock/LockUi/LockUi/Canvas/LockUi";

class AreaSceneTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::UiSystem::Install();
        engine::Camera::SetScreenSize(1280, 720);
        ASSERT_TRUE(ExcelConfig::LoadAll(engine::Paths::DataDir()));
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::EventSystem::Reset();
        EngineTest::TearDown();
    }
    // Opens the save, lets `prepare` change it, loads the main scene and runs its start-up.
    void Start(const std::function<void()>& prepare = {}) {
        save_.Reopen();
        if (prepare) prepare();
        engine::LogCapture log;
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Map1 Area"));
        Step(2);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        manager_ = AreaManager::Instance();
        ASSERT_NE(manager_, nullptr);
    }
    GameObject* Area(int k) const {
        engine::Transform* t = manager_->AreaRoot()->Find("Area_" + std::to_string(k));
        return t ? t->gameObject() : nullptr;
    }
    static bool Shown(GameObject* area, const std::string& child) {
        engine::Transform* t = area->transform()->Find(child);
        return t && t->gameObject()->activeSelf();
    }
    static engine::Text* TextAt(GameObject* area, const std::string& path) {
        engine::Transform* t = area->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    }
    // The screen point of the centre of the area's tap target.
    static Vector2 ScreenPointOf(GameObject* area) {
        auto* box = area->GetComponent<engine::BoxCollider>();
        engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(
            area->transform()->TransformPoint(box->center));
        return {p.x, p.y};
    }
    static void Tap(Vector2 from, Vector2 to) {
        engine::Input::InjectMousePosition(from);
        engine::Input::InjectMouseButton(0, true);
        Step();
        engine::Input::InjectMousePosition(to);
        Step();
        engine::Input::InjectMouseButton(0, false);
        Step(2);
    }
    static bool Saved(int areaId) {
        const auto& a = GameData::UnlockedAreas();
        return std::find(a.begin(), a.end(), areaId) != a.end();
    }

    testsupport::NewGameSave save_;
    AreaManager* manager_ = nullptr;
};

TEST_F(AreaSceneTest, ASaveOpensItsAreasAndOffersOnlyTheNext) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        int current, next;
    };
    const Case cases[] = {
        {"new game", {}, 0, 1},
        {"areas 0 and 1 bought", [] { GameData::UnlockArea(1); }, 1, 2},
        {"every area bought",
         [] {
             for (int k = 1; k < 4; ++k) GameData::UnlockArea(k);
         },
         3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.prepare);
        EXPECT_EQ(manager_->CurrentAreaId(), c.current);
        EXPECT_EQ(manager_->nextAreaId, c.next);
        ASSERT_EQ(manager_->AreaEntityDic.size(), 4u);
        // What the stations and the experience see of the areas.
        IAreaRegistry* registry = Registered<IAreaRegistry>::Get();
        ASSERT_EQ(registry, static_cast<IAreaRegistry*>(manager_));
        EXPECT_EQ(registry->AreaCount(), 4);
        EXPECT_EQ(registry->CurrentAreaId(), c.current);
        EXPECT_EQ(registry->AreaObject(1), Area(1));
        EXPECT_EQ(registry->AreaObject(4), nullptr);
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE("area " + std::to_string(k));
            GameObject* area = Area(k);
            ASSERT_NE(area, nullptr);
            EXPECT_EQ(manager_->AreaEntityDic[k].get(), area->GetComponent<AreaEntity>());
            bool open = k <= c.current, offered = k == c.next;
            EXPECT_EQ(area->activeSelf(), open || offered);
            if (!open && !offered) continue;
            EXPECT_EQ(Shown(area, "ArtNode"), open);
            EXPECT_EQ(Shown(area, "Rooms"), open);
            EXPECT_EQ(Shown(area, "Area_lock"), offered);
            // An open area no longer takes taps (the first has no tap box at all); the offered
            // one does.
            auto* box = area->GetComponent<engine::BoxCollider>();
            EXPECT_EQ(box && box->enabled(), offered);
            if (k > 0) {
                EXPECT_NE(box, nullptr);
            }
            EXPECT_EQ(area->GetComponent<AreaClickHandler>()->enabled(), offered);
        }
    }
}

TEST_F(AreaSceneTest, TheOfferedAreaShowsItsPriceOnceTheLevelAllowsAndColoursItByTheMoney) {
    const Area_Entity& row = ExcelConfig::Instance()->Area.Data[1];
    const std::string price =
        Kelvo::Common::Format::NumToKMB(Money(static_cast<float>(row.unlock), row.unlock_ten));
    // Level 1: the level-needed look only.
    Start();
    GameObject* area = Area(1);
    EXPECT_FALSE(Shown(area, std::string(kLooks) + "/UnLock"));
    EXPECT_TRUE(Shown(area, std::string(kLooks) + "/Locked"));

    // Enough experience for the wing's level, but not its price.
    Start([] { GameData::AddExp(60); });
    area = Area(1);
    ASSERT_TRUE(Shown(area, std::string(kLooks) + "/UnLock"));
    EXPECT_FALSE(Shown(area, std::string(kLooks) + "/Locked"));
    engine::Text* name = TextAt(area, std::string(kLooks) + "/UnLock/RoomNameText (TMP)");
    engine::Text* cost = TextAt(area, std::string(kLooks) + "/UnLock/RoomNameText (TMP)_1");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(cost, nullptr);
    EXPECT_EQ(name->text(), row.name);
    EXPECT_EQ(cost->text(), price);
    EXPECT_EQ(cost->color, AreaEntity::kTooDear);
    // A money change recolours the price.
    const Money rowPrice(static_cast<float>(row.unlock), row.unlock_ten);
    GameData::MoneyIncrease(rowPrice);
    EXPECT_EQ(cost->color, AreaEntity::kAffordable);
    GameData::MoneyConsume(rowPrice);
    EXPECT_EQ(cost->color, AreaEntity::kTooDear);
}

TEST_F(AreaSceneTest, ATapBuysTheOfferedAreaWhenLevelAndMoneyAllowAndARestartKeepsIt) {
    const Area_Entity& row = ExcelConfig::Instance()->Area.Data[1];
    const Money price(static_cast<float>(row.unlock), row.unlock_ten);
    // Too low a level: a tap buys nothing, even with the money.
    Start([&] { GameData::MoneyIncrease(price); });
    Vector2 at = ScreenPointOf(Area(1));
    Tap(at, at);
    EXPECT_FALSE(Saved(1));
    GameData::MoneyConsume(price);

    // The level, but too little money: nothing either.
    Start([] { GameData::AddExp(60); });
    at = ScreenPointOf(Area(1));
    Tap(at, at);
    EXPECT_FALSE(Saved(1));
    Money before = GameData::Money();
    GameData::MoneyIncrease(price);
    // A drag of six pixels is not a tap.
    Tap(at, {at.x + 6, at.y});
    EXPECT_FALSE(Saved(1));
    Tap(at, {at.x + 4, at.y});
    EXPECT_TRUE(Saved(1));
    EXPECT_EQ(Kelvo::Common::Format::NumToKMB(GameData::Money()),
              Kelvo::Common::Format::NumToKMB(before));
    GameObject* bought = Area(1);
    EXPECT_TRUE(Shown(bought, "Rooms"));
    // The camera flies to the wing's first room: the pivot is on it at once.
    auto* control = engine::Camera::main()->GetComponent<PerspectiveCameraControl>();
    ASSERT_NE(control, nullptr);
    engine::Transform* firstRoom = bought->transform()->Find("Rooms")->GetChild(0);
    EXPECT_EQ(control->lookAtTarget.get(), firstRoom);
    EXPECT_LT((control->target->position() - firstRoom->position()).magnitude(), 1e-3f);
    EXPECT_FALSE(Shown(bought, "Area_lock"));
    EXPECT_EQ(manager_->CurrentAreaId(), 1);
    EXPECT_EQ(manager_->nextAreaId, 2);
    EXPECT_TRUE(Area(2)->activeSelf()) << "the next wing is offered";
    // The bought area stops following the money.
    engine::Text* cost = TextAt(bought, std::string(kLooks) + "/UnLock/RoomNameText (TMP)_1");
    ASSERT_NE(cost, nullptr);
    cost->color = engine::Color(0, 1, 0, 1);
    GameData::MoneyIncrease(Money(1, 0));
    EXPECT_EQ(cost->color, engine::Color(0, 1, 0, 1));
    // A second tap on the bought wing buys nothing more.
    Money after = GameData::Money();
    Tap(at, at);
    EXPECT_EQ(Kelvo::Common::Format::NumToKMB(GameData::Money()),
              Kelvo::Common::Format::NumToKMB(after));

    // The next start from the save finds the same world.
    Start();
    EXPECT_EQ(manager_->CurrentAreaId(), 1);
    EXPECT_TRUE(Shown(Area(1), "Rooms"));
    EXPECT_TRUE(Area(2)->activeSelf());
    EXPECT_FALSE(Area(3)->activeSelf());
}

// Small scenes: a tap handler on an object with no area above it; a manager with no root.
class AreaFaultTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneManager::CreateEmptyScene("areas");
    }
    void TearDown() override {
        EngineTest::TearDown();
        Kelvo::Event::EventSystem::RemoveAllListener();
    }
};

TEST_F(AreaFaultTest, ATapHandlerWithNoAreaLogsAndBuysNothing) {
    GameObject* go = GameObject::Create("Stray");
    auto* click = go->AddComponent<AreaClickHandler>();
    engine::PointerEventData e;
    e.position = {100, 100};
    engine::LogCapture log;
    click->OnPointerDown(e);
    click->OnPointerClick(e);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no AreaEntity"), 1);
}

TEST_F(AreaFaultTest, AManagerWithNoRootLogsAndRegistersNothing) {
    auto* manager = GameObject::Create("AreaManager")->AddComponent<AreaManager>();
    manager->areaRootName = "Nowhere";
    engine::LogCapture log;
    manager->Init();
    manager->Unlock(1);
    EXPECT_TRUE(manager->AreaEntityDic.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "\"Nowhere\""), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no area 1"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

}  // namespace

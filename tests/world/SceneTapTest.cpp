// Taps on the shipped "Map1 Area" through the pointer routing: a station at the start view and a
// head-up display button are reached by a player's tap, not hidden behind another collider or
// the display's panels; a character never takes a tap from what lies behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsRaycaster.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "framework/event/EventSystem.h"
#include "roles/RoleEntity.h"
#include "state/GameData.h"
#include "state/config/ExcelConfig.h"
#include "support/EngineFixture.h"
#include "support/NewGameSave.h"
#include "support/TapDriver.h"
#include "world/StationEntity.h"
#include "world/StationManager.h"

namespace {

using engine::GameObject;

// Counts the clicks its object receives.
class ClickCounter : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    int clicks = 0;
    void OnPointerClick(engine::PointerEventData&) override { ++clicks; }
};

class SceneTapTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        ASSERT_TRUE(ExcelConfig::LoadAll(engine::Paths::DataDir()));
        engine::LogCapture quiet;
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Map1 Area"));
        Step(2);  // starts run and the display is laid out
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::EventSystem::Reset();
        EngineTest::TearDown();
    }
    // The game loads the main scene after the saved state: a new game's.
    testsupport::NewGameSave save;
    testsupport::TapDriver taps;
};

TEST_F(SceneTapTest, ATapOnAStationReachesItsCollider) {
    for (const char* path :
         {"/AreaNodes/Area_0/Rooms/Station_0", "/AreaNodes/Area_0/Rooms/Station_2"}) {
        SCOPED_TRACE(path);
        GameObject* station = engine::InputScriptPlayer::FindObject(path);
        ASSERT_NE(station, nullptr);
        auto* counter = station->AddComponent<ClickCounter>();
        engine::LogCapture log;
        EXPECT_TRUE(taps.Tap(path)) << "the station is off the starting view";
        EXPECT_EQ(counter->clicks, 1) << "another object takes the tap";
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    }
}

TEST_F(SceneTapTest, ATapOnADisplayButtonClicksIt) {
    GameObject* setting =
        engine::InputScriptPlayer::FindObject("/UIRoot/HUD/Canvas/SafeArea/setting_obj");
    ASSERT_NE(setting, nullptr);
    auto* button = setting->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    EXPECT_TRUE(taps.Tap("/UIRoot/HUD/Canvas/SafeArea/setting_obj"));
    EXPECT_EQ(clicks, 1);
}

// Characters lie on the layer the pointer routing leaves out: one standing in front of a station,
// where a ray through it meets its own collider first, does not take the tap; what lies behind
// it does.
TEST_F(SceneTapTest, ATapOnACharacterReachesWhatLiesBehindIt) {
    GameData::InitStationIdLvDic({{0, 1}, {1, 1}, {2, 1}});
    {
        engine::LogCapture quiet;
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Map1 Area"));
        Step(2);
    }
    StationEntity* station = StationManager::Instance()->GetStation(2);
    ASSERT_NE(station, nullptr);
    ASSERT_FALSE(station->Staffs().empty());
    RoleEntity* staff = station->Staffs()[0].get();
    engine::Camera* cam = engine::Camera::main();
    // Stand the worker just outside the station, on the camera's side.
    auto* box = station->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    engine::Vector3 centre = station->transform()->TransformPoint(box->center);
    engine::Vector3 toCamera = cam->transform()->position() - centre;
    toCamera.y = 0;
    float reach = std::max(box->size.x, box->size.z) * 0.5f + 1.5f;
    if (staff->Agent) staff->Agent->SetEnabled(false);
    staff->transform()->SetPosition({centre.x + toCamera.normalized().x * reach,
                                     station->transform()->position().y,
                                     centre.z + toCamera.normalized().z * reach});
    engine::Vector3 onScreen =
        cam->WorldToScreenPoint(staff->transform()->TransformPoint({0, 0.9f, 0}));
    engine::Ray ray = cam->ScreenPointToRay(onScreen);
    std::vector<engine::RaycastHit> all =
        engine::Physics::RaycastAll(ray, engine::Physics::Infinity, engine::Physics::AllLayers);
    ASSERT_FALSE(all.empty());
    auto nearest = std::min_element(all.begin(), all.end(), [](const auto& a, const auto& b) {
        return a.distance < b.distance;
    });
    ASSERT_EQ(nearest->gameObject(), staff->gameObject()) << "the worker is not in front";
    auto* raycaster = cam->GetComponent<engine::PhysicsRaycaster>();
    ASSERT_NE(raycaster, nullptr);
    engine::RaycastHit behind;
    ASSERT_TRUE(raycaster->Raycast({onScreen.x, onScreen.y}, behind));
    ASSERT_NE(behind.gameObject(), staff->gameObject());
    auto* onStaff = staff->gameObject()->AddComponent<ClickCounter>();
    auto* onBehind = behind.gameObject()->AddComponent<ClickCounter>();
    EXPECT_TRUE(taps.Tap(engine::Vector2{onScreen.x, onScreen.y}));
    EXPECT_EQ(onStaff->clicks, 0) << "the character took the tap";
    EXPECT_EQ(onBehind->clicks, 1) << behind.gameObject()->Path() << " missed the tap";
}

}  // namespace

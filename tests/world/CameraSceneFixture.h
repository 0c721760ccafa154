// The shipped "Map1 Area" loaded headless over a fresh save, with the camera control, its pivot
// and the camera manager at hand, and the tap driver for drags, wheel notches and taps.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/save/SaveStore.h"
#include "engine/save/SaveTestFolder.h"
#include "state/GameData.h"
#include "state/config/ExcelConfig.h"
#include "support/EngineFixture.h"
#include "support/TapDriver.h"
#include "world/CameraManager.h"
#include "world/PerspectiveCameraControl.h"

namespace worldtest {

class CameraSceneTest : public testsupport::EngineTest {
protected:
    // `guideDone`: the save has the first-run guide completed (the camera takes input).
    void LoadScene(bool guideDone = true, const std::filesystem::path& saveFolder = {}) {
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::Camera::SetScreenSize(1280, 720);
        GameData::Reset();
        engine::SaveOpenResult opened =
            engine::SaveStore::Open(saveFolder.empty() ? folder.Path() : saveFolder);
        ASSERT_TRUE(opened.store);
        store = std::move(opened.store);
        GameData::Init(*store);
        if (guideDone) GameData::CompleteGuide();
        ASSERT_TRUE(ExcelConfig::LoadAll(engine::Paths::DataDir()));
        engine::LogCapture quiet;
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Map1 Area"));
        Step(2);
        camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        control = camera->GetComponent<PerspectiveCameraControl>();
        ASSERT_NE(control, nullptr);
        pivot = control->target.get();
        ASSERT_NE(pivot, nullptr);
        manager = CameraManager::Instance();
    }
    void SetUp() override {
        EngineTest::SetUp();
        LoadScene();
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        engine::Input::Reset();
        engine::EventSystem::Reset();
        EngineTest::TearDown();
        GameData::Reset();
    }

    engine::Vector3 CameraPosition() const { return camera->transform()->position(); }
    engine::Vector3 Offset() const { return CameraPosition() - pivot->position(); }
    float Distance() const { return Offset().magnitude(); }
    // Moves camera and pivot together, so the view is kept and only the place changes.
    void PutPivot(engine::Vector3 p) {
        engine::Vector3 offset = Offset();
        pivot->SetPosition(p);
        camera->transform()->SetPosition(p + offset);
    }
    // Puts the camera `d` from the pivot along its current line of sight.
    void PutDistance(float d) {
        camera->transform()->SetPosition(pivot->position() - camera->transform()->forward() * d);
    }

    engine::test::SaveTestFolder folder;
    std::unique_ptr<engine::SaveStore> store;
    testsupport::TapDriver taps;
    engine::Camera* camera = nullptr;
    PerspectiveCameraControl* control = nullptr;
    engine::Transform* pivot = nullptr;
    CameraManager* manager = nullptr;
};

}  // namespace worldtest

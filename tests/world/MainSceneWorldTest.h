// The shipped "Map1 Area" over the office-world fixture's save, for the scene tests of the game's
// parts: the shipped templates and tables, a 1280x720 screen and fresh input before and after
// each test. LoadMainScene loads the scene, lets its starts run and expects no error on the way;
// the scene's build setting switches the log off, which a test that reads the log turns back on.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneLoader.h"
#include "state/config/ExcelConfig.h"
#include "world/WorldFixture.h"

namespace worldtest {

class MainSceneWorldTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Templates::Clear();  // the shipped templates, not the fixture's
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::Camera::SetScreenSize(1280, 720);
        ASSERT_TRUE(ExcelConfig::LoadAll(engine::Paths::DataDir()));
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::EventSystem::Reset();
        WorldTest::TearDown();
    }
    void LoadMainScene(int frames = 2) {
        engine::LogCapture log;
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Map1 Area")) << Errors(log);
        Step(frames);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << Errors(log);
    }
};

}  // namespace worldtest

// Test base of the scene tests that open the shipped "Map1 Area Patrol" (or "Map1 Area", to
// compare): a new game's save, the tables, the input and the pointer routing reset around each
// test, the player's taps at 1/30 s a frame and a capture of the log.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "state/config/ExcelConfig.h"
#include "support/EngineFixture.h"
#include "support/NewGameSave.h"
#include "support/TapDriver.h"

namespace testsupport {

class PatrolSceneFixture : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        ASSERT_TRUE(ExcelConfig::LoadAll(engine::Paths::DataDir()));
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::EventSystem::Reset();
        EngineTest::TearDown();
    }
    // Loads the scene and steps its first frames. The scene's GameConfig switches the log off
    // outside the test build as it starts: it is switched on again, so the capture sees what
    // goes wrong afterwards.
    void LoadScene(const char* scene, int frames) {
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene)) << ErrorLines(log);
        engine::Log::SetEnabled(true);
        Step(frames);
        engine::Log::SetEnabled(true);
    }

    NewGameSave save;
    TapDriver taps{1.0f / 30.0f};
    engine::LogCapture log;
};

}  // namespace testsupport

// The shipped "Map1 Area" with its head-up display, for the panel tests: the tables, a save the
// test prepares before Load, a wall clock the test sets, and taps through the pointer routing.
// Restart quits nothing: it is the next start after the process was stopped.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputScriptPlayer.h"
#include "framework/event/EventSystem.h"
#include "state/config/ExcelConfig.h"
#include "support/EngineFixture.h"
#include "support/NewGameSave.h"
#include "support/TapDriver.h"

namespace uitest {

inline constexpr const char* kCanvas = "/UIRoot/HUD/Canvas";

class HudSceneTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::WallClock::SetSource([this] { return clock; });
        ASSERT_TRUE(ExcelConfig::LoadAll(engine::Paths::DataDir()));
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::WallClock::ResetSource();
        EngineTest::TearDown();
    }
    // Loads the main scene on the save as it stands and lets its starts run.
    void Load() {
        engine::LogCapture quiet;
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Map1 Area"));
        Step(2);
    }
    void Restart() {
        engine::Engine::ResetWorld();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        save.Reopen();
        Load();
    }
    static engine::GameObject* Find(const std::string& pathUnderCanvas) {
        return engine::InputScriptPlayer::FindObject(std::string(kCanvas) + "/" + pathUnderCanvas);
    }
    template <class T>
    static T* Panel(const std::string& name) {
        engine::GameObject* go = Find(name);
        return go ? go->GetComponent<T>() : nullptr;
    }
    static bool Shown(const std::string& pathUnderCanvas) {
        engine::GameObject* go = Find(pathUnderCanvas);
        return go && go->activeInHierarchy();
    }
    bool Tap(const std::string& pathUnderCanvas) {
        return taps.Tap(std::string(kCanvas) + "/" + pathUnderCanvas);
    }

    double clock = 1'800'000'000;  // seconds since 1970, as the wall clock reads
    testsupport::NewGameSave save;
    testsupport::TapDriver taps;
};

}  // namespace uitest

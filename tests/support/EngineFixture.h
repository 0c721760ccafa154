// Test base that gives every test a fresh, empty world and steps frames with a fixed delta.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace testsupport {

// Every error line of a capture, one a line, for a failure message.
inline std::string ErrorLines(const engine::LogCapture& log) {
    std::string out;
    for (const auto& t : log.Texts(engine::LogLevel::Error)) out += t + "\n";
    return out;
}

class EngineTest : public ::testing::Test {
protected:
    // A scene's GameConfig switches the log off outside the test build; every test starts and
    // ends with it on, so captures see what went wrong.
    void SetUp() override {
        engine::Engine::ResetWorld();
        engine::Log::SetEnabled(true);
    }
    void TearDown() override {
        engine::Engine::ResetWorld();
        engine::Log::SetEnabled(true);
    }

public:
    static void Step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) engine::Engine::Frame(dt);
    }
    // Steps until `seconds` of real frame time have passed.
    static void StepSeconds(float seconds, float dt = 1.0f / 60.0f) {
        int frames = static_cast<int>(seconds / dt + 0.5f);
        Step(frames, dt);
    }
};

}  // namespace testsupport

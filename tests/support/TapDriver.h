// TapDriver: the taps, holds, drags, wheel notches and keys of scene tests. Each call plays one
// action through an InputScriptPlayer, so it goes through the input layer and the pointer
// routing as a player's would (never by calling handlers): a panel over a station takes the tap.
// A call presses in the next frame and steps fixed frames until the release has been routed.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/input/InputScriptPlayer.h"

namespace testsupport {

class TapDriver {
public:
    explicit TapDriver(float dt = 1.0f / 60.0f) : dt_(dt) {}

    // Each returns false, with the player's warning in the log, when the target could not be
    // tapped (a path missing or inactive, a point off the screen).
    bool Tap(const std::string& path) { return Run(Pointer(engine::InputAction::Kind::Tap, path)); }
    bool Tap(engine::Vector2 screenPoint) {
        return Run(Pointer(engine::InputAction::Kind::Tap, screenPoint));
    }
    bool Hold(const std::string& path, double seconds) {
        engine::InputAction a = Pointer(engine::InputAction::Kind::Hold, path);
        a.seconds = seconds;
        return Run(a);
    }
    bool Drag(engine::Vector2 from, engine::Vector2 to, double seconds) {
        engine::InputAction a = Pointer(engine::InputAction::Kind::Drag, from);
        a.dragTo.point = to;
        a.seconds = seconds;
        return Run(a);
    }
    void Wheel(float notches) {
        engine::InputAction a;
        a.kind = engine::InputAction::Kind::Wheel;
        a.notches = notches;
        Run(a);
    }
    void Key(engine::KeyCode key) {
        engine::InputAction a;
        a.kind = engine::InputAction::Kind::Key;
        a.key = key;
        Run(a);
    }

private:
    static engine::InputAction Pointer(engine::InputAction::Kind kind, const std::string& path) {
        engine::InputAction a;
        a.kind = kind;
        a.target.path = path;
        return a;
    }
    static engine::InputAction Pointer(engine::InputAction::Kind kind, engine::Vector2 point) {
        engine::InputAction a;
        a.kind = kind;
        a.target.point = point;
        return a;
    }
    bool Run(const engine::InputAction& action) {
        player_.Play({"TapDriver", {action}});
        // A second beyond the action's own length is far more than its frames need.
        const int bound = static_cast<int>((action.seconds + 1.0) / dt_);
        for (int i = 0; i < bound && !player_.done(); ++i) engine::Engine::Frame(dt_);
        EXPECT_TRUE(player_.done()) << "the action did not finish within " << bound << " frames";
        return player_.skippedCount() == 0;
    }

    engine::InputScriptPlayer player_;
    float dt_;
};

}  // namespace testsupport

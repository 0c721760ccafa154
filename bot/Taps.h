// Taps: plays one tap, hold, drag, wheel notch or key at a time through an InputScriptPlayer, so
// it goes through the input layer and the pointer routing as a player's would (never by calling
// handlers): a panel over a station takes the tap. A call presses in the next frame and steps
// fixed frames until the release has been routed. Shared by the scene tests and the bot.
#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/input/InputScriptPlayer.h"

namespace bot {

class Taps {
public:
    explicit Taps(float dt = 1.0f / 60.0f) : dt_(dt) {}

    struct Result {
        bool finished = false;  // released within the action's length and a second
        bool tapped = false;    // and nothing was skipped (a target missing or off the screen)
    };

    Result Tap(const std::string& path) { return Run(Pointer(engine::InputAction::Kind::Tap, path)); }
    Result Tap(engine::Vector2 screenPoint) {
        return Run(Pointer(engine::InputAction::Kind::Tap, screenPoint));
    }
    Result Hold(const std::string& path, double seconds) {
        engine::InputAction a = Pointer(engine::InputAction::Kind::Hold, path);
        a.seconds = seconds;
        return Run(a);
    }
    Result Drag(engine::Vector2 from, engine::Vector2 to, double seconds) {
        engine::InputAction a = Pointer(engine::InputAction::Kind::Drag, from);
        a.dragTo.point = to;
        a.seconds = seconds;
        return Run(a);
    }
    Result Wheel(float notches) {
        engine::InputAction a;
        a.kind = engine::InputAction::Kind::Wheel;
        a.notches = notches;
        return Run(a);
    }
    Result Key(engine::KeyCode key) {
        engine::InputAction a;
        a.kind = engine::InputAction::Kind::Key;
        a.key = key;
        return Run(a);
    }
    float dt() const { return dt_; }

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
    Result Run(const engine::InputAction& action) {
        player_.Play({"Taps", {action}});
        // A second beyond the action's own length is far more than its frames need.
        const int bound = static_cast<int>((action.seconds + 1.0) / dt_);
        for (int i = 0; i < bound && !player_.done(); ++i) engine::Engine::Frame(dt_);
        return {player_.done(), player_.done() && player_.skippedCount() == 0};
    }

    engine::InputScriptPlayer player_;
    float dt_;
};

}  // namespace bot

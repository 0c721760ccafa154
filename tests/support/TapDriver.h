// TapDriver: the taps, holds, drags, wheel notches and keys of scene tests. Each call plays one
// action through an InputScriptPlayer, so it goes through the input layer and the pointer
// routing as a player's would (never by calling handlers): a panel over a station takes the tap.
// The taps are the bot's (bot/Taps.h); a test also expects each to finish.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "bot/Taps.h"

namespace testsupport {

class TapDriver {
public:
    explicit TapDriver(float dt = 1.0f / 60.0f) : taps_(dt) {}

    // Each returns false, with the player's warning in the log, when the target could not be
    // tapped (a path missing or inactive, a point off the screen).
    bool Tap(const std::string& path) { return Checked(taps_.Tap(path)); }
    bool Tap(engine::Vector2 screenPoint) { return Checked(taps_.Tap(screenPoint)); }
    bool Hold(const std::string& path, double seconds) { return Checked(taps_.Hold(path, seconds)); }
    bool Drag(engine::Vector2 from, engine::Vector2 to, double seconds) {
        return Checked(taps_.Drag(from, to, seconds));
    }
    void Wheel(float notches) { Checked(taps_.Wheel(notches)); }
    void Key(engine::KeyCode key) { Checked(taps_.Key(key)); }
    // The taps themselves, for the bot's moves.
    bot::Taps& taps() { return taps_; }

private:
    static bool Checked(bot::Taps::Result r) {
        EXPECT_TRUE(r.finished) << "the action did not finish within its length and a second";
        return r.tapped;
    }

    bot::Taps taps_;
};

}  // namespace testsupport

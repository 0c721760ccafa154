// InputScriptPlayer: plays an InputScript through the input layer, as a mouse and a keyboard
// would. While it lives it adds one stage hook that runs in the Input stage just before the
// input snapshot, so what it injects (mouse moves, left-button presses and releases, wheel
// notches, keys) is seen in that same frame and the pointer routing takes each press as a real
// one: a UI panel over a station takes it.
//
// Times count from Play, in seconds of play (Time::playTime: game seconds, and real seconds while
// a pause stops the game, so a script can tap a dialogue away). A tap presses in one frame and releases in the next;
// a hold releases once its seconds have passed; a drag moves every frame along the straight line
// and releases at its end; a key goes down and comes up in the next frame; wheel notches act at
// the mouse's position. Presses run one after another: a press that falls due while another is
// down waits for that one's release, and begins the frame after it.
//
// A target is found when its time comes. A path that is missing or inactive, an object with
// neither a rect under a canvas nor an enabled collider, or a point off the screen logs one
// warning ("file:line: ...; the tap is skipped") and the script goes on.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputScript.h"

namespace engine {

class GameObject;

class InputScriptPlayer {
public:
    InputScriptPlayer();
    ~InputScriptPlayer();
    InputScriptPlayer(const InputScriptPlayer&) = delete;
    InputScriptPlayer& operator=(const InputScriptPlayer&) = delete;

    // Starts the script now; a button or key still down from an earlier script is released.
    void Play(InputScript script);
    // True once every action has been played or skipped and nothing is held (also before Play).
    bool done() const { return !state_.playing; }
    int playedCount() const { return state_.played; }
    int skippedCount() const { return state_.skipped; }

    // The object a script path names (see InputScript.h), active or not; null when none.
    // An active match wins over an inactive one of the same path.
    static GameObject* FindObject(std::string_view path);
    // Where a tap on the target lands: the pixels themselves, a UI object's rect centre, or a
    // world object's collider centre projected through the main camera. False, with the
    // reason in `why`, when the target cannot be tapped now.
    static bool ScreenPointOf(const InputTarget& target, Vector2& out, std::string& why);

private:
    // A press in progress.
    struct Press {
        InputAction action;
        double pressedAt = 0;  // script seconds
        Vector2 from, to;
    };
    struct State {
        InputScript script;
        size_t next = 0;    // the first action not yet begun
        double origin = 0;  // play time at Play
        std::optional<Press> down;
        std::vector<KeyCode> keysToRelease;  // pressed in the last frame
        bool playing = false;
        int played = 0, skipped = 0;
    };

    void Step();
    // Moves or releases the press in progress; true when it was released in this frame.
    bool ContinuePress(double now);
    // Presses for a tap, hold or drag; false (warned) when its target cannot be tapped.
    bool BeginPress(const InputAction& action, double now);
    void Release();
    void ReleaseKeys();
    // Releases whatever is still down.
    void LetGo();

    State state_;
    int hook_ = 0;
};

}  // namespace engine

// The first scene load of a run that failed. A scene the game cannot load leaves the player
// nowhere to go, so the run stops with the reason: it is printed at once (the scene manager has
// logged it), shown on screen in the start-up notice, and the run exits non-zero.
#pragma once

#include <string>

namespace app {

class SceneFailure {
public:
    SceneFailure();
    ~SceneFailure();
    SceneFailure(const SceneFailure&) = delete;
    SceneFailure& operator=(const SceneFailure&) = delete;

    bool Failed() const { return !message_.empty(); }
    // "The game cannot go on: Scene '<name>' cannot be loaded: <file>: ..."; empty until a load
    // fails.
    const std::string& Message() const { return message_; }

    // Puts the message on screen the first time it is called after the failure.
    void ShowOnce();
    // True once the notice that ShowOnce put up has been closed by the player.
    bool NoticeClosed() const;

private:
    int hook_ = 0;
    std::string message_;
    bool shown_ = false;
};

}  // namespace app

// The on-screen notice of a problem the player must know of (a save that could not be read and
// was set aside, or one that cannot be written). It shows GameData's start-up message over any
// scene until the player closes it or it has been seen for a while in the main scene.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
template <class T>
class Fields;
}  // namespace engine

class StartupNotice : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<StartupNotice>& f);

    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Button> closeButton;
    float secondsShown = 8;  // real time, in the scene that is not the loading scene
    std::string loadingSceneName = "Loading";

    // Puts a notice into the active scene when a message is waiting (the app calls this after
    // every scene load).
    static void ShowIfPending();
    // Adds `message` to what the player must be told, and shows it at once when a scene is up
    // (otherwise at the next scene load). A notice already on screen shows the whole text.
    static void Tell(const std::string& message);
    // Makes `message` the waiting message and shows it at once, in the notice already up if
    // there is one (the app tells the player this way that the game cannot go on).
    static void Show(std::string message);
    void Dismiss();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    int closeListener_ = 0;
};

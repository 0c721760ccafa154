/*
 * Listens for failed scene loads, keeps and prints the first message, and shows it once in a
 * notice whose closing can be polled.
 */
#include "app/SceneFailure.h"

#include <cstdio>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "state/StartupNotice.h"

namespace app {

SceneFailure::SceneFailure() {
    hook_ = engine::SceneManager::AddSceneLoadFailed(
        [this](const std::string&, const std::string& message) {
            // A later failure must not replace the first reason.
            if (Failed()) return;
            message_ = "The game cannot go on: " + message;
            std::fprintf(stderr, "desk-of-state: %s\n", message_.c_str());
        });
}

SceneFailure::~SceneFailure() {
    engine::SceneManager::RemoveSceneLoadFailed(hook_);
}

void SceneFailure::ShowOnce() {
    if (!Failed() || shown_) return;
    shown_ = true;
    StartupNotice::Show(message_ + "\nClose this notice to quit.");
}

bool SceneFailure::NoticeClosed() const {
    // Without shown_, having no notice before ShowOnce would count as closed.
    return shown_ && engine::FindObjectOfType<StartupNotice>() == nullptr;
}

}  // namespace app

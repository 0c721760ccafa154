// LoadingScene: the one component of the loading scene. Loads the saved state, starts the
// publisher's SDK and the analytics, fills the progress bar while the SDK gets ready, then loads
// the main scene.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
class SaveStore;
}

class LoadingScene : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<LoadingScene>& f) {
        f("sceneName", &LoadingScene::sceneName).Names(engine::AssetKind::Scene);
        f("slider", &LoadingScene::slider);
        f("loadingProgress_text", &LoadingScene::loadingProgress_text);
    }

    std::string sceneName = "Map1 Area";
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> loadingProgress_text;

    // The store GameData loads from when the app has not loaded it already; it must outlive the
    // run of GameData.
    static void SetSaveStore(engine::SaveStore* store) { saveStore_ = store; }

    // A scene opened in place of sceneName by every loading scene from now on (the command
    // line's choice); empty: sceneName.
    static void SetSceneOverride(std::string name) { sceneOverride_ = std::move(name); }

    // Starts the loading sequence for sceneName (or the override).
    void LoadSceneInBackground();

    // What the bar and its label show now (kept also when the scene wires no bar or label).
    float ShownProgress() const { return shownProgress_; }
    const std::string& ShownText() const { return shownText_; }

    // The bar's value after `t` seconds of loading while the SDK is not ready.
    static float ProgressAt(float t);

protected:
    void Awake() override;

private:
    engine::Sequence LoadSceneAsync(std::string name);
    void ShowProgress(float progress, std::string text);

    float shownProgress_ = 0;
    std::string shownText_;

    static inline engine::SaveStore* saveStore_ = nullptr;
    static inline std::string sceneOverride_;
};

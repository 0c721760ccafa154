// The loading sequence: 0.8 of the bar in the first 2 s, then 0.1 per second up to 0.99 while the
// SDK is not ready; once it is, "100%" and the main scene a tenth of a second later.
#include "state/LoadingScene.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "state/GameData.h"
#include "state/SdkWrap.h"

namespace {

// Opens the saved game if nobody has yet, starts the SDK, then runs a coroutine that checks once
// per frame whether the SDK is ready. Until then elapsed time alone drives the bar; readiness ends
// the loop and changes the scene.
constexpr float firstPhase = 2.0f;
constexpr float firstPhaseShare = 0.8f;
constexpr float secondPhaseDivisor = 10.0f;
constexpr float heldMaximum = 0.99f;

}  // namespace

void LoadingScene::Awake() {
    if (!GameData::IsInitialized()) {
        if (saveStore_)
            GameData::Init(*saveStore_);
        else
            engine::Log::Error("LoadingScene: no save store to load the game from");
    }
    SdkWrap::Init();
    LoadSceneInBackground();
}

void LoadingScene::LoadSceneInBackground() {
    StartCoroutine(LoadSceneAsync(sceneOverride_.empty() ? sceneName : sceneOverride_));
}

float LoadingScene::ProgressAt(float t) {
    if (t < firstPhase) return t / firstPhase * firstPhaseShare;
    return std::clamp((t - firstPhase) / secondPhaseDivisor + firstPhaseShare, 0.0f, heldMaximum);
}

// Takes the name by value so that the coroutine keeps its own copy across suspensions.
engine::Sequence LoadingScene::LoadSceneAsync(std::string name) {
    engine::Log::Info("Game Start");
    ShowProgress(0, "0%");
    float t = 0;
    while (true) {
        if (SdkWrap::Ready()) {
            ShowProgress(1, "100%");
            co_await engine::WaitForSeconds{0.1f};
            engine::SceneManager::LoadScene(name);
            co_return;
        }
        t += engine::Time::deltaTime();
        float progress = ProgressAt(t);
        ShowProgress(progress, fmt::format("{}%", static_cast<int>(progress * 100)));
        co_await engine::NextFrame{};
    }
}

// Records what is shown even when the slider or label is absent.
void LoadingScene::ShowProgress(float progress, std::string text) {
    shownProgress_ = progress;
    shownText_ = std::move(text);
    if (engine::Slider* bar = slider.get()) bar->SetValue(progress);
    if (engine::Text* label = loadingProgress_text.get()) label->SetText(shownText_);
}

ENGINE_REGISTER_COMPONENT(LoadingScene)

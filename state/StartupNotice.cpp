/*
 * Carries one pending text, held by GameData, to the screen through a notice object. Tell merges a
 * message into that text and Show replaces it; both then update the notice already up or have
 * ShowIfPending create one, whose Start reads the text back from GameData. Dismiss, reached from
 * the button or the timer, clears the text and destroys the object.
 */
#include "state/StartupNotice.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/common/MonoExtensions.h"
#include "state/GameData.h"

void StartupNotice::Reflect(engine::Fields<StartupNotice>& f) {
    f("messageText", &StartupNotice::messageText)("closeButton", &StartupNotice::closeButton);
    f("secondsShown", &StartupNotice::secondsShown);
    f("loadingSceneName", &StartupNotice::loadingSceneName).Names(engine::AssetKind::Scene);
}

void StartupNotice::ShowIfPending() {
    if (GameData::StartupMessage().empty() || engine::FindObjectOfType<StartupNotice>()) return;
    if (const engine::GameObject* notice = engine::Templates::Get("StartupNotice"))
        engine::Instantiate(notice);
}

void StartupNotice::Tell(const std::string& message) {
    const std::string& pending = GameData::StartupMessage();
    // Matches any substring, so a repeated message, or an empty one, adds nothing: "A" returns
    // here while "A\nB" is waiting.
    if (pending.find(message) != std::string::npos) return;
    Show(pending.empty() ? message : pending + "\n" + message);
}

void StartupNotice::Show(std::string message) {
    // Stored first, because both branches below read the text from GameData; with no active scene
    // it waits there.
    GameData::SetStartupMessage(std::move(message));
    if (StartupNotice* shown = engine::FindObjectOfType<StartupNotice>()) {
        if (engine::Text* text = shown->messageText.get())
            text->SetText(GameData::StartupMessage());
    } else if (engine::SceneManager::GetActiveScene() != nullptr) {
        ShowIfPending();
    }
}

void StartupNotice::Start() {
    if (engine::Text* text = messageText.get()) text->SetText(GameData::StartupMessage());
    if (engine::Button* button = closeButton.get())
        closeListener_ = button->onClick.AddListener([this] { Dismiss(); });
    // The loading scene goes by in a moment; the player reads the notice in the main scene.
    if (engine::SceneManager::GetActiveScene()->name() != loadingSceneName)
        Kelvo::Common::MonoExtensions::DelayNoTimeScale(this, secondsShown, [this] { Dismiss(); });
}

void StartupNotice::Dismiss() {
    // Cleared along with the object, or the next ShowIfPending would bring the same notice back.
    GameData::SetStartupMessage("");
    engine::Object::Destroy(gameObject());
}

void StartupNotice::OnDestroy() {
    if (engine::Button* button = closeButton.get()) button->onClick.RemoveListener(closeListener_);
}

ENGINE_REGISTER_COMPONENT(StartupNotice)

// SettingFPSClickHandler: counting quick presses of the hidden button and toggling the overlay.
#include "ui/SettingFPSClickHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "framework/common/Tools.h"
#include "state/GameConfig.h"
#include "ui/FpsText.h"

using Kelvo::Common::Tools;

namespace {
FpsText* Overlay() {
    return GameConfig::IsInitialized() ? GameConfig::Instance()->GetComponent<FpsText>() : nullptr;
}
}  // namespace

void SettingFPSClickHandler::Reflect(engine::Fields<SettingFPSClickHandler>& f) {
    f("button", &SettingFPSClickHandler::button);
    f("totalCount", &SettingFPSClickHandler::totalCount);
    f("resetTime", &SettingFPSClickHandler::resetTime);
}

void SettingFPSClickHandler::ClickButton() {
    if (clickCount++ == 0) reset_ = StartCoroutine(ResetClickGm());
    if (clickCount != totalCount) return;
    clickCount = 0;
    // The count is done: its clearing must not cut short the next one.
    StopCoroutine(reset_);
    reset_ = {};
    // Inverted from what the overlay shows, so that the first toggle is seen even where the
    // scene starts with the overlay on (the test build).
    FpsText* overlay = Overlay();
    showFPS = overlay ? !overlay->enabled() : !showFPS;
    ShowGM();
}

void SettingFPSClickHandler::ShowGM() {
    FpsText* overlay = Overlay();
    if (!overlay) {
        engine::Log::Warning(
            "SettingFPSClickHandler: the GameConfig object has no FpsText; no overlay to show");
        return;
    }
    overlay->SetEnabled(showFPS);
}

void SettingFPSClickHandler::Start() {
    clickCount = 0;
    if (!button) {
        engine::Log::Warning(
            "SettingFPSClickHandler: button is not set; the overlay stays as it is");
        return;
    }
    Tools::AddButtonEvent(button.get(), {this, "ClickButton", [this] { ClickButton(); }},
                          engine::Button::Transition::None);
}

void SettingFPSClickHandler::OnDestroy() {
    if (button) Tools::RemoveAllButtonEvent(button.get());
}

engine::Sequence SettingFPSClickHandler::ResetClickGm() {
    co_await engine::WaitForSeconds{static_cast<float>(resetTime)};
    clickCount = 0;
    reset_ = {};
}

ENGINE_REGISTER_COMPONENT(SettingFPSClickHandler)

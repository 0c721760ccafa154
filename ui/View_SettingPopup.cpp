// View_SettingPopup: the three switches, the close button and background, the version label.
#include "ui/View_SettingPopup.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "framework/common/Tools.h"
#include "state/AppVersion.h"
#include "state/AudioController.h"
#include "state/GameData.h"
#include "world/WorldManager.h"

using Kelvo::Common::Tools;

// Each of the three switches is listed as one field that holds its on and off objects.
void View_SettingPopup::Reflect(engine::Fields<View_SettingPopup>& f) {
    f("btnMusic", &View_SettingPopup::btnMusic);
    f("btnSound", &View_SettingPopup::btnSound);
    f("btnVibration", &View_SettingPopup::btnVibration);
    f("btnPrivacy", &View_SettingPopup::btnPrivacy);
    f("btnInGame", &View_SettingPopup::btnInGame);
    f("btnPrivacy2", &View_SettingPopup::btnPrivacy2);
    f("btnQuit", &View_SettingPopup::btnQuit);
    f("btnClose", &View_SettingPopup::btnClose);
    f("bg", &View_SettingPopup::bg);
    f("textVersion", &View_SettingPopup::textVersion);
}

// Changes only the visible face, with no saving and no sound, so Start can use it as well as the
// press handler.
void View_SettingPopup::ShowMusic(bool isMusicOn) {
    ShowSwitch(btnMusic, isMusicOn);
}
void View_SettingPopup::ShowSound(bool isSoundOn) {
    ShowSwitch(btnSound, isSoundOn);
}
void View_SettingPopup::ShowVibration(bool isVibrationOn) {
    ShowSwitch(btnVibration, isVibrationOn);
}

// The click goes before the new state is applied: turning sound or vibration on gives no
// click or buzz from the press itself.
void View_SettingPopup::SetMusic() {
    // The current state is read from the visible face, so it must be taken before ShowMusic flips
    // that face.
    const bool on = !IsOn(btnMusic);
    ShowMusic(on);
    GameData::SetIsMusicOn(on);
    AudioController::PlayUI(WorldManager::Clips().UI_button);
    // Applied last, after the click has been started.
    AudioController::SetMusicState(on);
}

void View_SettingPopup::SetSound() {
    const bool on = !IsOn(btnSound);
    ShowSound(on);
    GameData::SetIsSfxOn(on);
    // A click started on the muted track would be heard once the track is unmuted, so the press
    // that turns sound on only vibrates.
    if (on)
        AudioController::VibrateDefault();
    else
        AudioController::PlayUI(WorldManager::Clips().UI_button);
    // Turning sound off starts the click first and mutes after it; turning it on reaches this line
    // with a vibration only.
    AudioController::SetSoundState(on);
}

void View_SettingPopup::SetVibration() {
    const bool on = !IsOn(btnVibration);
    ShowVibration(on);
    GameData::SetIsVibrationOn(on);
    // Played while the previous vibration state is still in force; the new one follows on the next
    // line.
    AudioController::PlayUI(WorldManager::Clips().UI_button);
    AudioController::SetVibrationState(on);
}

// Shared by the close button and the background. Hiding first is fine for the click, which goes
// through the static AudioController and not through this panel.
void View_SettingPopup::OnCloseClicked() {
    gameObject()->SetActive(false);
    AudioController::PlayUI(WorldManager::Clips().UI_button);
}

void View_SettingPopup::OnEnable() {
    const auto tint = engine::Button::Transition::ColorTint;
    // Takes a member function pointer so one helper can bind every button; unset references are
    // skipped.
    auto add = [&](engine::Ref<engine::GameObject>& go, void (View_SettingPopup::*handler)()) {
        if (go) Tools::AddButtonEvent(go.get(), {this, handler}, tint);
    };
    // Both faces of a switch get the same handler. Only one face is active at a time, and the
    // handler works out the direction from which one it is.
    add(btnMusic.switchOn, &View_SettingPopup::SetMusic);
    add(btnMusic.switchOff, &View_SettingPopup::SetMusic);
    add(btnSound.switchOn, &View_SettingPopup::SetSound);
    add(btnSound.switchOff, &View_SettingPopup::SetSound);
    add(btnVibration.switchOn, &View_SettingPopup::SetVibration);
    add(btnVibration.switchOff, &View_SettingPopup::SetVibration);
    add(btnClose, &View_SettingPopup::OnCloseClicked);
    add(bg, &View_SettingPopup::OnCloseClicked);
}

// Brings the switch faces in line with the stored settings. This matters beyond looks: the press
// handlers toggle from the face, so a wrong face would save the wrong value on the next press.
void View_SettingPopup::Start() {
    if (textVersion)
        textVersion->SetText(std::string("v") + AppVersion());
    else
        engine::Log::Warning("View_SettingPopup: 'textVersion' is not set; no version is shown");
    ShowMusic(GameData::IsMusicOn());
    ShowSound(GameData::IsSfxOn());
    ShowVibration(GameData::IsVibrationOn());
}

// Visits the same eight objects that OnEnable binds. A button added there must also be added to
// ForEachPressable, or its handler would outlive the hiding.
void View_SettingPopup::OnDisable() {
    ForEachPressable([](engine::GameObject* go) { Tools::RemoveAllButtonEvent(go); });
}

// Uses the object's own flag, which stays meaningful while the whole panel is hidden. A missing
// on-face reads as off.
bool View_SettingPopup::IsOn(const SwitchBtn& btn) {
    return btn.switchOn && btn.switchOn->activeSelf();
}

// Keeps the two faces opposite, which IsOn depends on since it looks at the on-face alone.
void View_SettingPopup::ShowSwitch(SwitchBtn& btn, bool on) {
    if (btn.switchOn) btn.switchOn->SetActive(on);
    if (btn.switchOff) btn.switchOff->SetActive(!on);
}

// Calls f with a non-null object each time, so callers need no check of their own. Being a
// template defined in this .cpp, it can be instantiated only from code here.
template <class F>
void View_SettingPopup::ForEachPressable(F&& f) {
    for (SwitchBtn* s : {&btnMusic, &btnSound, &btnVibration})
        for (engine::Ref<engine::GameObject>* go : {&s->switchOn, &s->switchOff})
            if (*go) f(go->get());
    for (engine::Ref<engine::GameObject>* go : {&btnClose, &bg})
        if (*go) f(go->get());
}

ENGINE_REGISTER_COMPONENT(View_SettingPopup)

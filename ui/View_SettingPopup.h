// View_SettingPopup: the settings panel of the head-up display. It opens from the settings
// button (View_MainUI shows it) and closes with its close button or a tap on its background.
// Its three switches (music, sound, vibration) take effect at once through AudioController and
// are saved in GameData; it shows "v" and the application's version.
//
// The switches show the saved state the first time the panel starts; afterwards each switch's
// own objects hold the state, and every press keeps display, save and sound tracks equal.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "framework/ui/UIPanel.h"

namespace engine {
class Text;
}

class View_SettingPopup : public Kelvo::UI::UIPanel {
public:
    // One switch: `switchOn` is shown while it is on, `switchOff` while it is off; both take
    // the press.
    struct SwitchBtn {
        engine::Ref<engine::GameObject> switchOn;
        engine::Ref<engine::GameObject> switchOff;
        static void Reflect(engine::Fields<SwitchBtn>& f) {
            f("switchOn", &SwitchBtn::switchOn);
            f("switchOff", &SwitchBtn::switchOff);
        }
    };

    static void Reflect(engine::Fields<View_SettingPopup>& f);

    SwitchBtn btnMusic;
    SwitchBtn btnSound;
    SwitchBtn btnVibration;
    // Further buttons of the layout; nothing gives them a handler.
    engine::Ref<engine::GameObject> btnPrivacy;
    engine::Ref<engine::GameObject> btnInGame;
    engine::Ref<engine::GameObject> btnPrivacy2;
    engine::Ref<engine::GameObject> btnQuit;
    engine::Ref<engine::GameObject> btnClose;
    engine::Ref<engine::GameObject> bg;  // the dimmed background, which also closes the panel
    engine::Ref<engine::Text> textVersion;

    void ShowMusic(bool isMusicOn);
    void ShowSound(bool isSoundOn);
    void ShowVibration(bool isVibrationOn);

    // The press handlers of the switches: flip, show, save, click sound, apply.
    void SetMusic();
    void SetSound();
    void SetVibration();
    // Switches the panel off, then plays the click.
    void OnCloseClicked();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    // The switch's displayed state: its `switchOn` is shown.
    static bool IsOn(const SwitchBtn& btn);
    static void ShowSwitch(SwitchBtn& btn, bool on);
    // The handlers' targets: the eight objects that take presses.
    template <class F>
    void ForEachPressable(F&& f);
};

// View_MainUI: the panels the world opens.
#include "ui/View_MainUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "framework/common/Tools.h"
#include "state/AudioController.h"
#include "state/GameData.h"
#include "ui/View_GuideTalkPanel.h"
#include "ui/View_SettingPopup.h"
#include "ui/View_UpgradePopup.h"
#include "world/CurrentBuildType.h"
#include "world/WorldManager.h"

void View_MainUI::Reflect(engine::Fields<View_MainUI>& f) {
    f("View_UpgradePopup", &View_MainUI::View_UpgradePopup);
    f("View_GuideTalkPanel", &View_MainUI::View_GuideTalkPanel);
    f("View_SettingPopup", &View_MainUI::View_SettingPopup);
    f("buttonGem_obj", &View_MainUI::buttonGem_obj);
    f("setting_obj", &View_MainUI::setting_obj);
}

void View_MainUI::OpenUpgradePanel(int stationId) {
    if (!View_UpgradePopup) {
        engine::Log::Error("View_MainUI: View_UpgradePopup is not set; no panel opens");
        return;
    }
    View_UpgradePopup->Init(stationId);
}

// The level-up bubble is not built yet, so it is never shown.
bool View_MainUI::IsLevelUpBubbleShownFor(int) const {
    return false;
}

// The level-up and unlock bubbles are not built yet.
void View_MainUI::HideStationBubbles() {}

void View_MainUI::ShowDoubleSpeedButton() {
    if (buttonGem_obj) buttonGem_obj->SetActive(true);
}

void View_MainUI::OpenSettings() {
    AudioController::PlayUI(WorldManager::Clips().UI_button);
    if (!View_SettingPopup) {
        engine::Log::Error("View_MainUI: View_SettingPopup is not set; no panel opens");
        return;
    }
    View_SettingPopup->Show();
}

void View_MainUI::CloseUpgradePanel() {
    if (View_UpgradePopup && View_UpgradePopup->gameObject()->activeSelf())
        View_UpgradePopup->gameObject()->SetActive(false);
}

void View_MainUI::Awake() {
    SingletonMono<View_MainUI>::Awake();
    Registered<IStationPanels>::Set(this);
}

// The double-speed button waits for station 3, and the video build does not show it.
void View_MainUI::Start() {
    const auto& levels = GameData::StationIdLvDic();
    auto it = levels.find(3);
    bool built = it != levels.end() && it->second > 0;
    if (buttonGem_obj) buttonGem_obj->SetActive(built && CurrentBuildType() != EBuildType::Video);
}

void View_MainUI::OnEnable() {
    if (setting_obj)
        Kelvo::Common::Tools::AddButtonEvent(setting_obj.get(),
                                             {this, "OpenSettings", [this] { OpenSettings(); }},
                                             engine::Button::Transition::ColorTint);
}

void View_MainUI::OnDisable() {
    if (setting_obj) Kelvo::Common::Tools::RemoveAllButtonEvent(setting_obj.get());
}

void View_MainUI::OnDestroy() {
    Registered<IStationPanels>::Clear(this);
    SingletonMono<View_MainUI>::OnDestroy();
}

ENGINE_REGISTER_COMPONENT(View_MainUI)

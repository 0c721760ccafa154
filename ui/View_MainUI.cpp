// View_MainUI: the panels the world opens, the bubbles a ground tap hides, the skill button.
#include "ui/View_MainUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "framework/common/Tools.h"
#include "state/AudioController.h"
#include "state/GameData.h"
#include "ui/UI_ApprovalButton.h"
#include "ui/UI_ChapterAndTask.h"
#include "ui/View_ApprovalPopup.h"
#include "ui/View_GuideTalkPanel.h"
#include "ui/View_NewCarPopup.h"
#include "ui/View_OfflineEarningsPopup.h"
#include "ui/View_PoliceStationLevelUpPopup.h"
#include "ui/View_PoliceStationUnlockPopup.h"
#include "ui/View_ReceptionPopup.h"
#include "ui/View_ReceptionSummaryPopup.h"
#include "ui/View_SettingPopup.h"
#include "ui/View_SkillUpgradePopup.h"
#include "ui/View_UpgradePopup.h"
#include "world/CurrentBuildType.h"
#include "world/WorldManager.h"

// Joins the world and the HUD's buttons to the panels, each held as a reference that may be unset
// and is tested before use. Awake registers the object as the world's IStationPanels and OnDestroy
// withdraws it, so calls from the world arrive between those two. OnEnable and OnDisable attach
// and remove the handlers of the settings and skill buttons, while Start sets what is visible at
// first from the saved station levels and the build type.
void View_MainUI::Reflect(engine::Fields<View_MainUI>& f) {
    f("View_UpgradePopup", &View_MainUI::View_UpgradePopup);
    f("View_GuideTalkPanel", &View_MainUI::View_GuideTalkPanel);
    f("guideFinger", &View_MainUI::guideFinger);
    f("View_SettingPopup", &View_MainUI::View_SettingPopup);
    f("buttonGem_obj", &View_MainUI::buttonGem_obj);
    f("setting_obj", &View_MainUI::setting_obj);
    f("View_PoliceStationUnlockPopup", &View_MainUI::View_PoliceStationUnlockPopup);
    f("View_PoliceStationLevelUpPopup", &View_MainUI::View_PoliceStationLevelUpPopup);
    f("View_SkillUpgradePopup", &View_MainUI::View_SkillUpgradePopup);
    f("View_ApprovalPopup", &View_MainUI::View_ApprovalPopup);
    f("skillUpgrade_obj", &View_MainUI::skillUpgrade_obj);
    f("approval_obj", &View_MainUI::approval_obj);
    f("View_OfflineEarningsPopup", &View_MainUI::View_OfflineEarningsPopup);
    f("View_NewCarPopup", &View_MainUI::View_NewCarPopup);
    f("View_ReceptionPopup", &View_MainUI::View_ReceptionPopup);
    f("View_ReceptionSummaryPopup", &View_MainUI::View_ReceptionSummaryPopup);
    f("UI_ChapterAndTask", &View_MainUI::UI_ChapterAndTask);
}

void View_MainUI::OpenUpgradePanel(int stationId) {
    if (!View_UpgradePopup) {
        engine::Log::Error("View_MainUI: View_UpgradePopup is not set; no panel opens");
        return;
    }
    View_UpgradePopup->Init(stationId);
}

bool View_MainUI::IsLevelUpBubbleShownFor(int stationId) const {
    // The tests run in this order because the later ones need the panel to exist. The id alone is
    // not enough: a hidden bubble can still hold the station it was last shown for, so it must
    // also be active together with its parents.
    return View_PoliceStationLevelUpPopup &&
           View_PoliceStationLevelUpPopup->gameObject()->activeInHierarchy() &&
           View_PoliceStationLevelUpPopup->StationId() == stationId;
}

void View_MainUI::HideStationBubbles() {
    // The two bubbles are tested separately, so one that is unset does not keep the other on
    // screen.
    if (View_PoliceStationUnlockPopup)
        View_PoliceStationUnlockPopup->gameObject()->SetActive(false);
    if (View_PoliceStationLevelUpPopup)
        View_PoliceStationLevelUpPopup->gameObject()->SetActive(false);
}

void View_MainUI::ShowDoubleSpeedButton() {
    // Looks at neither the station's level nor the build type, unlike Start; the caller decides
    // when the button is due.
    if (buttonGem_obj) buttonGem_obj->SetActive(true);
}

void View_MainUI::OpenSettings() {
    // The click comes before the check, so the press is heard even when no panel can open.
    AudioController::PlayUI(WorldManager::Clips().UI_button);
    if (!View_SettingPopup) {
        engine::Log::Error("View_MainUI: View_SettingPopup is not set; no panel opens");
        return;
    }
    View_SettingPopup->Show();
}

void View_MainUI::CloseUpgradePanel() {
    // Tests the panel's own switch, so a call while it is already closed changes nothing.
    if (View_UpgradePopup && View_UpgradePopup->gameObject()->activeSelf())
        View_UpgradePopup->gameObject()->SetActive(false);
}

void View_MainUI::OpenSkillPanel() {
    AudioController::PlayUI(WorldManager::Clips().UI_button);
    if (!View_SkillUpgradePopup) {
        engine::Log::Error("View_MainUI: View_SkillUpgradePopup is not set; no panel opens");
        return;
    }
    // Shown first and filled second; Init therefore works on a panel that has already been
    // switched on.
    View_SkillUpgradePopup->Show();
    View_SkillUpgradePopup->Init();
}

void View_MainUI::Awake() {
    // The singleton is set up before the interface is published, and OnDestroy undoes the two
    // steps in reverse.
    SingletonMono<View_MainUI>::Awake();
    Registered<IStationPanels>::Set(this);
}

// The double-speed button waits for station 3, and the video build shows neither it nor the
// skill button.
void View_MainUI::Start() {
    const auto& levels = GameData::StationIdLvDic();
    // A lookup with find adds no entry for a station that was never saved. A missing entry or
    // level 0 counts as not built, and level 1 or more as built.
    auto it = levels.find(3);
    bool built = it != levels.end() && it->second > 0;
    bool video = CurrentBuildType() == EBuildType::Video;
    if (buttonGem_obj) buttonGem_obj->SetActive(built && !video);
    // Only ever switches the button off; in other builds it keeps the state it already has.
    if (video && skillUpgrade_obj) skillUpgrade_obj->SetActive(false);
    if (approval_obj) approval_obj->Init();
}

void View_MainUI::OnEnable() {
    // Attached at each enable and removed at each disable, so hiding and showing the HUD again
    // does not stack a second handler that would open the panel twice per press.
    if (setting_obj)
        Kelvo::Common::Tools::AddButtonEvent(setting_obj.get(),
                                             {this, "OpenSettings", [this] { OpenSettings(); }},
                                             engine::Button::Transition::ColorTint);
    if (skillUpgrade_obj)
        Kelvo::Common::Tools::AddButtonEvent(skillUpgrade_obj.get(),
                                             {this, "OpenSkillPanel", [this] { OpenSkillPanel(); }},
                                             engine::Button::Transition::ColorTint);
}

void View_MainUI::OnDisable() {
    if (setting_obj) Kelvo::Common::Tools::RemoveAllButtonEvent(setting_obj.get());
    if (skillUpgrade_obj) Kelvo::Common::Tools::RemoveAllButtonEvent(skillUpgrade_obj.get());
}

void View_MainUI::OnDestroy() {
    // Withdrawn while the object is still whole, so the world is not left with a pointer to a
    // destroyed HUD.
    Registered<IStationPanels>::Clear(this);
    SingletonMono<View_MainUI>::OnDestroy();
}

ENGINE_REGISTER_COMPONENT(View_MainUI)

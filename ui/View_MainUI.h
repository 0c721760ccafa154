// View_MainUI: the main head-up display, a scene singleton on the "HUD_MainUI" canvas. It holds
// the panels and is what the world's taps ask to open them (IStationPanels, registered while it
// exists): a tap on a built station opens the upgrade panel, a ground tap hides the level-up and
// unlock bubbles. It shows the double-speed button once station 3 is built (never in the video
// build at start); its settings button opens the settings panel. When it starts it draws the
// approval meter once and, in the video build, hides the skill button; while enabled the skill
// button opens and fills the skills panel. The guides and the level bar reach the dialogue box
// through `View_GuideTalkPanel`; the guides point with `guideFinger`.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/common/SingletonMono.h"
#include "world/IStationPanels.h"

class View_GuideTalkPanel;
class View_UpgradePopup;
class View_SettingPopup;
class View_PoliceStationLevelUpPopup;
class View_PoliceStationUnlockPopup;
class View_SkillUpgradePopup;
class View_ApprovalPopup;
class UI_ApprovalButton;
class View_OfflineEarningsPopup;
class View_NewCarPopup;
class View_ReceptionPopup;
class View_ReceptionSummaryPopup;
class UI_ChapterAndTask;

class View_MainUI : public Kelvo::Common::SingletonMono<View_MainUI>, public IStationPanels {
public:
    static void Reflect(engine::Fields<View_MainUI>& f);

    engine::Ref<::View_UpgradePopup> View_UpgradePopup;
    engine::Ref<::View_GuideTalkPanel> View_GuideTalkPanel;  // the guides' dialogue box
    engine::Ref<engine::GameObject> guideFinger;  // the guides' pointing hand; takes no taps
    engine::Ref<::View_SettingPopup> View_SettingPopup;
    engine::Ref<engine::GameObject> buttonGem_obj;  // carries UI_DoubleSpeedButton
    engine::Ref<engine::GameObject> setting_obj;    // the settings button
    // --- Bubbles, skills and approval ---------------------------------------------------------
    engine::Ref<::View_PoliceStationUnlockPopup> View_PoliceStationUnlockPopup;
    engine::Ref<::View_PoliceStationLevelUpPopup> View_PoliceStationLevelUpPopup;
    engine::Ref<::View_SkillUpgradePopup> View_SkillUpgradePopup;
    engine::Ref<::View_ApprovalPopup> View_ApprovalPopup;
    engine::Ref<engine::GameObject> skillUpgrade_obj;                      // the skill button
    engine::Ref<UI_ApprovalButton> approval_obj;                           // the approval meter
    engine::Ref<::View_OfflineEarningsPopup> View_OfflineEarningsPopup;    // the debug panel's
    engine::Ref<::View_NewCarPopup> View_NewCarPopup;                      // nothing opens it
    engine::Ref<::View_ReceptionPopup> View_ReceptionPopup;                // a reception's choices
    engine::Ref<::View_ReceptionSummaryPopup> View_ReceptionSummaryPopup;  // its reward
    engine::Ref<::UI_ChapterAndTask> UI_ChapterAndTask;  // the task slots, set up by TaskSystem

    void OpenUpgradePanel(int stationId) override;
    bool IsLevelUpBubbleShownFor(int stationId) const override;
    void HideStationBubbles() override;
    void ShowDoubleSpeedButton() override;
    // Switches the upgrade panel off if it is open (the reception start, the guide).
    void CloseUpgradePanel();
    // The skill button's press: the click, then the skills panel shown and filled.
    void OpenSkillPanel();

    engine::GameObject* SkillUpgrade_obj() const { return skillUpgrade_obj.get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OpenSettings();
};

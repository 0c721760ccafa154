// View_MainUI: the main head-up display, a scene singleton on the "HUD_MainUI" canvas. It holds
// the panels and is what the world's taps ask to open them (IStationPanels, registered while it
// exists): a tap on a built station opens the upgrade panel. The level-up and unlock bubbles and
// the double-speed button are not built yet: their calls are named steps that do nothing.
#pragma once

#include "engine/core/Ref.h"
#include "framework/common/SingletonMono.h"
#include "world/IStationPanels.h"

namespace engine {
class GameObject;
}
class View_UpgradePopup;
class View_ReceptionPopup;
class View_ReceptionSummaryPopup;

class View_MainUI : public Kelvo::Common::SingletonMono<View_MainUI>, public IStationPanels {
public:
    static void Reflect(engine::Fields<View_MainUI>& f);

    engine::Ref<::View_UpgradePopup> View_UpgradePopup;
    engine::Ref<::View_ReceptionPopup> View_ReceptionPopup;                // a reception's choices
    engine::Ref<::View_ReceptionSummaryPopup> View_ReceptionSummaryPopup;  // its reward
    engine::Ref<engine::GameObject> buttonGem_obj;  // carries the double-speed button

    void OpenUpgradePanel(int stationId) override;
    bool IsLevelUpBubbleShownFor(int stationId) const override;
    void HideStationBubbles() override;
    void ShowDoubleSpeedButton() override;
    // Switches the upgrade panel off if it is open (the reception start, the guide).
    void CloseUpgradePanel();

protected:
    void Awake() override;
    void OnDestroy() override;
};

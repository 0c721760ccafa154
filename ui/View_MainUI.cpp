// View_MainUI: the panels the world opens.
#include "ui/View_MainUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "ui/View_ReceptionPopup.h"
#include "ui/View_ReceptionSummaryPopup.h"
#include "ui/View_UpgradePopup.h"

void View_MainUI::Reflect(engine::Fields<View_MainUI>& f) {
    f("View_UpgradePopup", &View_MainUI::View_UpgradePopup);
    f("View_ReceptionPopup", &View_MainUI::View_ReceptionPopup);
    f("View_ReceptionSummaryPopup", &View_MainUI::View_ReceptionSummaryPopup);
    f("buttonGem_obj", &View_MainUI::buttonGem_obj);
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

// The double-speed button is not built yet.
void View_MainUI::ShowDoubleSpeedButton() {}

void View_MainUI::CloseUpgradePanel() {
    if (View_UpgradePopup && View_UpgradePopup->gameObject()->activeSelf())
        View_UpgradePopup->gameObject()->SetActive(false);
}

void View_MainUI::Awake() {
    SingletonMono<View_MainUI>::Awake();
    Registered<IStationPanels>::Set(this);
}

void View_MainUI::OnDestroy() {
    Registered<IStationPanels>::Clear(this);
    SingletonMono<View_MainUI>::OnDestroy();
}

ENGINE_REGISTER_COMPONENT(View_MainUI)

// UI_RecrptionButton: the direct start of a reception.
#include "ui/UI_RecrptionButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/common/Tools.h"
#include "roles/IReception.h"
#include "state/AudioController.h"
#include "state/config/ExcelConfig.h"
#include "ui/UI_Document.h"
#include "ui/View_MainUI.h"
#include "ui/View_TopUI.h"
#include "world/GameClips.h"

// Starts a reception straight from a tap, using the first row of the main group table.
// StartReception makes all its checks before it changes anything, then updates the other panels
// that exist. The press handler is bound while the component is enabled.
void UI_RecrptionButton::Reflect(engine::Fields<UI_RecrptionButton>& f) {
    f("icon", &UI_RecrptionButton::icon);
    f("slider", &UI_RecrptionButton::slider);
    f("progress_txt", &UI_RecrptionButton::progress_txt);
    f("receive_obj", &UI_RecrptionButton::receive_obj);
}

void UI_RecrptionButton::StartReception() {
    IReception* reception = Registered<IReception>::Get();
    if (!reception || reception->IsReceptionRunning()) {
        engine::Log::Warning(reception ? "UI_RecrptionButton: a reception is running; no second "
                                         "one starts"
                                       : "UI_RecrptionButton: the scene has no reception; "
                                         "nothing starts");
        return;
    }
    const ExcelConfig* config = ExcelConfig::Instance();
    // `front()` below needs at least one row; on an empty list it is undefined.
    if (!config || config->Event_MainGroup.Data.empty()) {
        engine::Log::Error("UI_RecrptionButton: Event_MainGroup has no rows; no reception starts");
        return;
    }
    // Asked before the click sound and the changes below, so a refused start leaves the button on
    // and the document counter as it was.
    if (!reception->InitMainGroup(config->Event_MainGroup.Data.front().id)) return;
    AudioController::PlayUI(GameClips().UI_button);
    // Switching the object off also leads to OnDisable, which takes the handler off the button, so
    // it takes no further tap until it is enabled again.
    gameObject()->SetActive(false);
    if (View_MainUI::IsInitialized()) View_MainUI::Instance()->CloseUpgradePanel();
    // Either panel may be absent; the reception has started by now and goes on without them.
    if (View_TopUI::IsInitialized())
        if (UI_Document* counter = View_TopUI::Instance()->UI_Document.get())
            counter->ClearProgress();
}

void UI_RecrptionButton::OnEnable() {
    if (receive_obj)
        Kelvo::Common::Tools::AddButtonEvent(receive_obj.get(),
                                             {this, "StartReception", [this] { StartReception(); }},
                                             engine::Button::Transition::ColorTint);
}

void UI_RecrptionButton::Start() {
    if (receive_obj) receive_obj->SetActive(true);
}

void UI_RecrptionButton::OnDisable() {
    if (receive_obj) Kelvo::Common::Tools::RemoveAllButtonEvent(receive_obj.get());
}

ENGINE_REGISTER_COMPONENT(UI_RecrptionButton)

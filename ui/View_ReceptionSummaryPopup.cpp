// View_ReceptionSummaryPopup: showing and paying a reception's reward.
#include "ui/View_ReceptionSummaryPopup.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"
#include "framework/common/Tools.h"
#include "roles/ReceptionSystem.h"
#include "state/AudioController.h"
#include "ui/View_TopUI.h"
#include "world/WorldManager.h"

namespace {
// Gives the start point of a reward flight: the position of the text's parent, or of the text
// itself when it has no parent. An unset text gives the zero vector.
engine::Vector3 ParentPosition(const engine::Ref<engine::Text>& text) {
    if (!text) return {};
    engine::Transform* parent = text->transform()->parent();
    return parent ? parent->position() : text->transform()->position();
}
}  // namespace

void View_ReceptionSummaryPopup::Reflect(engine::Fields<View_ReceptionSummaryPopup>& f) {
    f("gem_text", &View_ReceptionSummaryPopup::gem_text);
    f("exp_text", &View_ReceptionSummaryPopup::exp_text);
    f("close_obj", &View_ReceptionSummaryPopup::close_obj);
    f("close2_obj", &View_ReceptionSummaryPopup::close2_obj);
    f("gem", &View_ReceptionSummaryPopup::gem);
    f("exp", &View_ReceptionSummaryPopup::exp);
}

// Keeps the amounts because ClosePanel needs them for the flights. They are for display: 5 shows
// as "+5", while the reward itself is paid by the reception.
void View_ReceptionSummaryPopup::Init(int gemCount, int expCount) {
    gem = gemCount;
    exp = expCount;
    gameObject()->SetActive(true);
    if (gem_text) gem_text->SetText(fmt::format("+{}", gem));
    if (exp_text) exp_text->SetText(fmt::format("+{}", exp));
}

// Hides the panel, has the reception pay, then starts the flights. Each singleton is checked on
// its own, so a missing top bar drops only the flights, not the payment.
void View_ReceptionSummaryPopup::ClosePanel() {
    AudioController::PlayUI(WorldManager::Clips().UI_button);
    gameObject()->SetActive(false);
    if (ReceptionSystem::IsInitialized()) ReceptionSystem::Instance()->CloseSummary();
    if (View_TopUI::IsInitialized()) {
        // The start positions are read after the panel is hidden; deactivating it does not clear
        // gem_text or exp_text.
        View_TopUI::Instance()->GetGem(ParentPosition(gem_text), gem);
        View_TopUI::Instance()->GetExp(ParentPosition(exp_text), exp);
    }
}

void View_ReceptionSummaryPopup::OnEnable() {
    // Both objects get the same handler, and an unset one is skipped. OnDisable walks the same
    // pair to take the handlers off again.
    for (engine::GameObject* close : {close_obj.get(), close2_obj.get()})
        if (close)
            Kelvo::Common::Tools::AddButtonEvent(close,
                                                 {this, "ClosePanel", [this] { ClosePanel(); }},
                                                 engine::Button::Transition::ColorTint);
}

void View_ReceptionSummaryPopup::OnDisable() {
    for (engine::GameObject* close : {close_obj.get(), close2_obj.get()})
        if (close) Kelvo::Common::Tools::RemoveAllButtonEvent(close);
}

ENGINE_REGISTER_COMPONENT(View_ReceptionSummaryPopup)

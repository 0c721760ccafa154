// View_ReceptionPopup: the choice buttons of one exchange.
#include "ui/View_ReceptionPopup.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"
#include "framework/common/ListExtensions.h"
#include "framework/common/Tools.h"
#include "roles/ReceptionSystem.h"
#include "state/AudioController.h"
#include "state/config/ExcelConfig.h"
#include "world/WorldManager.h"

void View_ReceptionPopup::Reflect(engine::Fields<View_ReceptionPopup>& f) {
    f("buttonRoot", &View_ReceptionPopup::buttonRoot);
}

// Init turns buttonRoot back on, so between the two calls the panel is up without choices.
void View_ReceptionPopup::Active() {
    gameObject()->SetActive(true);
    if (buttonRoot) buttonRoot->SetActive(false);
}

// Reuses the existing buttons: clones are added when there are too few, surplus ones are hidden
// and kept for a later exchange. Three ids on a root with two buttons add one clone; one id
// afterwards hides two.
void View_ReceptionPopup::Init(const std::vector<int>& eventIds) {
    // Child 0 is the template for every clone, so at least one child has to exist.
    if (!buttonRoot || buttonRoot->transform()->childCount() == 0) {
        engine::Log::Error("View_ReceptionPopup: buttonRoot has no choice button; no choice shows");
        return;
    }
    buttonRoot->SetActive(true);
    engine::Transform* root = buttonRoot->transform();
    // Ends because each clone is parented to root and raises childCount by one.
    while (root->childCount() < static_cast<int>(eventIds.size()))
        engine::Instantiate(root->GetChild(0)->gameObject(), root);
    const ExcelConfig* config = ExcelConfig::Instance();
    for (int i = 0; i < root->childCount(); ++i) {
        engine::GameObject* button = root->GetChild(i)->gameObject();
        if (i >= static_cast<int>(eventIds.size())) {
            button->SetActive(false);
            continue;
        }
        // Copied per button because the handler below captures it by value and runs long after the
        // loop has ended.
        const int id = eventIds[i];
        button->SetActive(true);
        const Event_Text_Entity* row =
            config ? Kelvo::Common::ListExtensions::Get(config->Event_Text.Data, id) : nullptr;
        if (!row)
            engine::Log::Error(fmt::format("View_ReceptionPopup: Event_Text has no row {}", id));
        if (auto* text = button->GetComponentInChildren<engine::Text>(true))
            text->SetText(row ? row->text : std::string{});
        // Buttons are reused between exchanges; without this a tap would also send the id bound to
        // the button last time.
        Kelvo::Common::Tools::RemoveAllButtonEvent(button);
        Kelvo::Common::Tools::AddButtonEvent(button,
                                             {this, "ChooseEvent", [this, id] { ChooseEvent(id); }},
                                             engine::Button::Transition::ColorTint);
    }
}

// Hides the buttons before passing the choice on. PlayEventText may lead to the next exchange,
// whose Init shows them again; hiding afterwards could undo that.
void View_ReceptionPopup::ChooseEvent(int eventId) {
    AudioController::PlayUI(WorldManager::Clips().UI_button);
    if (buttonRoot) buttonRoot->SetActive(false);
    if (ReceptionSystem::IsInitialized()) ReceptionSystem::Instance()->PlayEventText(eventId);
}

ENGINE_REGISTER_COMPONENT(View_ReceptionPopup)

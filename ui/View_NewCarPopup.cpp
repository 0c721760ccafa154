// View_NewCarPopup: the buttons' handlers and the panel's pause.
#include "ui/View_NewCarPopup.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/common/Tools.h"
#include "state/AudioController.h"
#include "world/WorldManager.h"

using Kelvo::Common::Tools;

// Ties the panel's two buttons and its pause to the time it is enabled: Init switches the object
// on, OnEnable attaches the handlers and holds the pause, and either button switches it off, which
// leads to OnDisable undoing both.
void View_NewCarPopup::Reflect(engine::Fields<View_NewCarPopup>& f) {
    f("carName_text", &View_NewCarPopup::carName_text);
    f("car_img", &View_NewCarPopup::car_img);
    f("close_obj", &View_NewCarPopup::close_obj);
    f("sendOut_obj", &View_NewCarPopup::sendOut_obj);
}

void View_NewCarPopup::Init(int) {
    gameObject()->SetActive(true);
}

void View_NewCarPopup::OnCloseButtonClicked() {
    AudioController::PlayUI(WorldManager::Clips().UI_button);
    gameObject()->SetActive(false);
}

void View_NewCarPopup::OnEnable() {
    for (engine::Ref<engine::GameObject>* go : {&close_obj, &sendOut_obj})
        if (*go)
            Tools::AddButtonEvent(go->get(), {this, &View_NewCarPopup::OnCloseButtonClicked},
                                  engine::Button::Transition::ColorTint);
    // Read before Hold, so the value recorded is the scale from before this panel's own pause.
    originalTimeScale = engine::Time::timeScale();
    pause_.Hold();
}

void View_NewCarPopup::OnDisable() {
    for (engine::Ref<engine::GameObject>* go : {&close_obj, &sendOut_obj})
        if (*go) Tools::RemoveAllButtonEvent(go->get());
    // Gives back the hold taken in OnEnable; the recorded scale is not written back.
    pause_.Release();
}

ENGINE_REGISTER_COMPONENT(View_NewCarPopup)

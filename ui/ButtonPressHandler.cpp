// ButtonPressHandler: the repeated buy of a held button.
#include "ui/ButtonPressHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "ui/UI_UpgradeItem.h"

// A press starts a coroutine that buys through the parent row until a release or disabling cancels
// it. The record that a repeat ran outlives the cancel, so the row can still ask for it at the
// click. Asking clears it, as does the next press.
void ButtonPressHandler::Reflect(engine::Fields<ButtonPressHandler>& f) {
    f("startDelay", &ButtonPressHandler::startDelay);
    f("repeatRate", &ButtonPressHandler::repeatRate);
}

void ButtonPressHandler::PressLevelUpBtn() {
    if (!item) item = GetComponentInParent<UI_UpgradeItem>(true);
    if (item) item->LevelUp();
}

bool ButtonPressHandler::TakeHeldRelease() {
    bool held = repeatedThisPress_;
    repeatedThisPress_ = false;
    return held;
}

void ButtonPressHandler::OnPointerDown(engine::PointerEventData&) {
    // Without this, a second press with no release between would leave two loops buying.
    CancelRepeat();
    repeatedThisPress_ = false;
    repeating_ = StartCoroutine(Repeat());
}

void ButtonPressHandler::OnPointerUp(engine::PointerEventData&) {
    CancelRepeat();
}

void ButtonPressHandler::OnDisable() {
    CancelRepeat();
}

engine::Sequence ButtonPressHandler::Repeat() {
    co_await engine::WaitForSeconds{startDelay};
    for (;;) {
        // Set before the buy, which can hide the button and so cancel this loop.
        repeatedThisPress_ = true;
        PressLevelUpBtn();
        co_await engine::WaitForSeconds{repeatRate};
    }
}

void ButtonPressHandler::CancelRepeat() {
    if (repeating_) StopCoroutine(repeating_);
    repeating_ = {};
}

ENGINE_REGISTER_COMPONENT(ButtonPressHandler)

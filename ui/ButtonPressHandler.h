// ButtonPressHandler: hold to repeat, on a row's buy button in the station upgrade panel. A press
// that starts on the button buys one level after `startDelay` and then one every `repeatRate`
// (game time) until the press ends or the handler is switched off (the button hides when the
// money runs short). The release of a hold is also a click on the button; the row asks
// TakeHeldRelease so that release buys nothing extra.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/input/PointerEvents.h"

namespace engine {
template <class T>
class Fields;
}

class UI_UpgradeItem;

class ButtonPressHandler : public engine::Behaviour,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler {
public:
    static void Reflect(engine::Fields<ButtonPressHandler>& f);

    float startDelay = 0.2f;   // seconds held before the first repeated buy
    float repeatRate = 0.05f;  // seconds between repeated buys

    // One repeated buy: the row among the parents buys a level.
    void PressLevelUpBtn();
    // True once after a press that repeated at least once, so its release is not a buy.
    bool TakeHeldRelease();

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

protected:
    void OnDisable() override;

private:
    engine::Sequence Repeat();
    void CancelRepeat();

    engine::Ref<UI_UpgradeItem> item;  // found among the parents on first use
    engine::Coroutine repeating_;
    bool repeatedThisPress_ = false;  // a repeated buy ran since the press began
};

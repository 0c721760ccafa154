// SettingFPSClickHandler: the hidden button beside the head-up display that turns the frame-rate
// overlay (FpsText on the GameConfig object) on and off: totalCount presses within resetTime
// game seconds of the first toggle it. The press shows nothing (no colour transition).
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
template <class T>
class Fields;
}

class SettingFPSClickHandler : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<SettingFPSClickHandler>& f);

    engine::Ref<engine::GameObject> button;  // the object carrying the hidden button
    std::int32_t clickCount = 0;             // presses counted
    std::int32_t totalCount = 5;             // presses that toggle the overlay
    std::int32_t resetTime = 3;              // game seconds after the first press to clear
    static inline bool showFPS = false;      // the overlay is wanted; shared by every button

    // The press handler: counts, starts the clearing on the first press, toggles on the last.
    void ClickButton();
    // Switches the overlay on the GameConfig object to showFPS (a warning when there is none).
    static void ShowGM();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Sequence ResetClickGm();

    engine::Coroutine reset_;  // the clearing of the running count; empty when none runs
};

// UI_DoubleSpeedButton: the gem button of the head-up display (on `buttonGem_obj`, which the
// main view shows once station 3 is built). For `gemPrice` gems it runs the whole game at double
// speed for `countdowmTime` real seconds, with a countdown on the button; the boost is the time
// scale's boost factor, so a pause that stands when it ends keeps the game paused.
//
// The remaining boost is saved ("BoostDuration") at a purchase, every few seconds while it runs,
// when the application loses focus or quits, and at its end; the next run resumes it. While a
// boost runs the buy button stays hidden, also when a reception shows the button again (Show).
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/Sequence.h"

namespace engine {
class Text;
}

class UI_DoubleSpeedButton : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<UI_DoubleSpeedButton>& f);

    static constexpr float kBoostFactor = 2;
    static constexpr float kSaveInterval = 5;  // real seconds between saves of a running boost

    engine::Ref<engine::GameObject> buy_obj;  // the active buy button (takes the press)
    engine::Ref<engine::Text> price_obj;      // the price on the buy button
    std::int32_t gemPrice = 3;                // gems per boost
    engine::Ref<engine::GameObject> countdown_obj;
    engine::Ref<engine::GameObject> grey_obj;  // too few gems, or a boost running
    engine::Ref<engine::Text> price2_obj;      // the price on the greyed-out button
    float countdowmTime = 300;                 // real seconds added by one purchase
    std::int32_t maxCountdown = 1800;          // nothing reads it
    engine::Ref<engine::Text> countdown_text;  // the remaining time
    float currentCountDown = 0;                // real seconds of boost left

    // The buy rule, and the countdown when a boost runs. Called after a reception.
    void Show();
    // Hides the buy, grey and countdown objects; a running boost goes on. Called when a
    // reception starts.
    void Hide();
    void OnGemChanged();
    // The buy button's press: with enough gems spends them and adds `countdowmTime`.
    void OnButtonClicked();
    bool IsBoosting() const { return run_.running; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

private:
    // Buy shown when the gems suffice and no boost runs, else grey.
    void ApplyBuyRule();
    // Shows the countdown and (re)starts its sequence.
    void StartCountdown();
    engine::Sequence Countdown();
    void ShowRemaining();
    // The sequence is gone with its object (switched off or destroyed): the boost factor ends
    // and the remaining time is kept for when the object comes back.
    void DropBoost();
    void SaveRemaining() const;

    struct BoostRun {
        bool running = false;  // the countdown sequence runs and the boost factor is set
        engine::Coroutine handle;
        std::int64_t shownSecond = -1;  // the whole second the countdown text shows
        float nextSaveAt = 0;           // the remaining seconds at which it is saved next
    } run_;
    bool started_ = false;
    bool hidden_ = false;  // Hide was called (a reception plays): gem changes show nothing
};

// UI_DoubleSpeedButton: the buy rule, the purchase, the countdown and its saved remainder.
#include "ui/UI_DoubleSpeedButton.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "framework/common/Tools.h"
#include "framework/event/EventName.h"
#include "framework/event/EventSystem.h"
#include "state/AudioController.h"
#include "state/GameData.h"
#include "world/WorldManager.h"

using Kelvo::Common::Tools;
using Kelvo::Event::EventName;
using Kelvo::Event::EventSystem;

namespace {
// Runs a bought speed boost down in real time and keeps the button's objects in step with it.
// `currentCountDown` is the shared state: Awake loads it, a press adds to it, and the Countdown
// sequence drains it while the boost factor stands. `run_` describes the one sequence that may
// run, and StartCountdown replaces it whole. `hidden_` affects display only, so a boost runs on
// unseen during a reception.
void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}
}  // namespace

void UI_DoubleSpeedButton::Reflect(engine::Fields<UI_DoubleSpeedButton>& f) {
    f("buy_obj", &UI_DoubleSpeedButton::buy_obj);
    f("price_obj", &UI_DoubleSpeedButton::price_obj);
    f("gemPrice", &UI_DoubleSpeedButton::gemPrice);
    f("countdown_obj", &UI_DoubleSpeedButton::countdown_obj);
    f("grey_obj", &UI_DoubleSpeedButton::grey_obj);
    f("price2_obj", &UI_DoubleSpeedButton::price2_obj);
    f("countdowmTime", &UI_DoubleSpeedButton::countdowmTime);
    f("maxCountdown", &UI_DoubleSpeedButton::maxCountdown);
    f("countdown_text", &UI_DoubleSpeedButton::countdown_text);
}

void UI_DoubleSpeedButton::Show() {
    hidden_ = false;
    ApplyBuyRule();
    if (currentCountDown > 0) SetShown(countdown_obj, true);
}

// `run_` is left alone, so the sequence keeps draining; `hidden_` stops StartCountdown and the end
// of Countdown from showing the objects again.
void UI_DoubleSpeedButton::Hide() {
    hidden_ = true;
    SetShown(buy_obj, false);
    SetShown(grey_obj, false);
    SetShown(countdown_obj, false);
}

void UI_DoubleSpeedButton::OnGemChanged() {
    // A change ignored here is not lost: Show and the end of Countdown apply the buy rule again
    // with the gems held then.
    if (hidden_ || (countdown_obj && countdown_obj->activeSelf())) return;
    ApplyBuyRule();
}

void UI_DoubleSpeedButton::OnButtonClicked() {
    AudioController::PlayUI(WorldManager::Clips().UI_button);
    if (!GameData::IsGemEnough(gemPrice)) return;
    GameData::GemCosume(gemPrice);
    currentCountDown += countdowmTime;
    SetShown(buy_obj, false);
    StartCountdown();
    SaveRemaining();
}

void UI_DoubleSpeedButton::Awake() {
    currentCountDown = GameData::BoostDuration();  // a boost the last run did not finish
}

void UI_DoubleSpeedButton::OnEnable() {
    EventSystem::AddListener<&UI_DoubleSpeedButton::OnGemChanged>(EventName::OnGemChanged, this);
    if (buy_obj)
        Tools::AddButtonEvent(buy_obj.get(), {this, &UI_DoubleSpeedButton::OnButtonClicked},
                              engine::Button::Transition::ColorTint);
    // Back after the object was switched off mid-boost: the boost goes on where it stopped.
    if (started_ && currentCountDown > 0 && !run_.running) StartCountdown();
}

void UI_DoubleSpeedButton::Start() {
    // OnEnable comes before Start the first time, so until this is set it leaves a saved boost for
    // Start to begin.
    started_ = true;
    SetShown(countdown_obj, false);
    const std::string price = fmt::format("{}", gemPrice);
    if (price_obj) price_obj->SetText(price);
    if (price2_obj) price2_obj->SetText(price);
    if (currentCountDown > 0)
        StartCountdown();
    else
        ApplyBuyRule();
}

void UI_DoubleSpeedButton::OnDisable() {
    EventSystem::RemoveListener<&UI_DoubleSpeedButton::OnGemChanged>(EventName::OnGemChanged, this);
    if (buy_obj) Tools::RemoveAllButtonEvent(buy_obj.get());
    // With only the component disabled and its object still active, the countdown and the boost
    // factor stay as they are.
    if (run_.running && !gameObject()->activeInHierarchy()) DropBoost();
}

void UI_DoubleSpeedButton::OnDestroy() {
    if (run_.running) DropBoost();
}

void UI_DoubleSpeedButton::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus && run_.running) SaveRemaining();
}

void UI_DoubleSpeedButton::OnApplicationQuit() {
    if (run_.running) SaveRemaining();
}

void UI_DoubleSpeedButton::ApplyBuyRule() {
    const bool canBuy = !run_.running && GameData::IsGemEnough(gemPrice);
    SetShown(buy_obj, canBuy);
    SetShown(grey_obj, !canBuy);
}

void UI_DoubleSpeedButton::StartCountdown() {
    // Two sequences would both drain `currentCountDown`, ending the boost in half the time.
    if (run_.running) StopCoroutine(run_.handle);
    run_ = {};
    run_.running = true;
    // With 300 seconds left, the first periodic save falls at 295 or just under.
    run_.nextSaveAt = currentCountDown - kSaveInterval;
    if (!hidden_) {
        SetShown(buy_obj, false);
        SetShown(countdown_obj, true);
        SetShown(grey_obj, true);
    }
    run_.handle = StartCoroutine(Countdown());
}

engine::Sequence UI_DoubleSpeedButton::Countdown() {
    engine::Time::SetBoostFactor(kBoostFactor);
    while (currentCountDown > 0) {
        // Unscaled time, so the doubled speed does not use the boost up twice as fast.
        currentCountDown -= engine::Time::unscaledDeltaTime();
        ShowRemaining();
        if (currentCountDown > 0 && currentCountDown <= run_.nextSaveAt) {
            SaveRemaining();
            // Counted from the real remainder: a long frame from 296 to 288 saves once and sets
            // the next mark to 283.
            run_.nextSaveAt = currentCountDown - kSaveInterval;
        }
        co_await engine::NextFrame{};
    }
    // Cleared before ApplyBuyRule, which would otherwise show the grey button. Zeroing the time
    // below drops the last frame's overshoot, which would shorten the next purchase.
    run_.running = false;
    currentCountDown = 0;
    SaveRemaining();
    // Only the boost's own factor ends: a pause standing now keeps the game paused.
    engine::Time::SetBoostFactor(1);
    if (!hidden_) ApplyBuyRule();
    SetShown(countdown_obj, false);
}

void UI_DoubleSpeedButton::ShowRemaining() {
    const double left = std::max(0.0f, currentCountDown);
    const auto second = static_cast<std::int64_t>(std::floor(left));
    // 299.9 and 299.2 both floor to 299, so the text is written once for that second.
    if (second == run_.shownSecond || !countdown_text) return;
    run_.shownSecond = second;
    countdown_text->SetText(Tools::SecondsToTimeFormatShort(left, true));
}

void UI_DoubleSpeedButton::DropBoost() {
    run_.running = false;
    engine::Time::SetBoostFactor(1);
    SaveRemaining();
}

void UI_DoubleSpeedButton::SaveRemaining() const {
    GameData::SetBoostDuration(std::max(0.0f, currentCountDown));
}

ENGINE_REGISTER_COMPONENT(UI_DoubleSpeedButton)

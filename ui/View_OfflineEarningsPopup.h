// View_OfflineEarningsPopup: pays a returning player for the time away. The world start-up calls
// Init once both guides are complete, and again whenever the application regains focus; Init
// opens the panel with the money of every built office and the experience of the time since the
// saved offline timestamp, when that is at least five minutes (paid for at most four hours). A
// press on either button pays the offer once, closes the panel and settles the absence by
// saving the timestamp. A clock set back (a stamp in the future) offers nothing.
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "framework/ui/UIPanel.h"
#include "state/Money.h"

namespace engine {
class Text;
}

class View_OfflineEarningsPopup : public Kelvo::UI::UIPanel {
public:
    static void Reflect(engine::Fields<View_OfflineEarningsPopup>& f);

    static constexpr std::int32_t kMinAbsence = 300;    // seconds away before anything is paid
    static constexpr std::int32_t kMaxAbsence = 14400;  // seconds paid at most
    static constexpr std::int32_t kSecondsPerExp = 300;

    engine::Ref<engine::Text> money_text;  // the money offered
    engine::Ref<engine::Text> exp_text;    // the experience offered
    engine::Ref<engine::GameObject> close_obj;
    engine::Ref<engine::GameObject> claim_obj;
    float offlineMultiplier = 1;  // nothing reads it
    ::Money offlineMoney;         // the money offered
    std::int32_t exp = 0;         // the experience offered
    std::int32_t time = 0;        // seconds away, after the cap

    // Computes the offer and opens the panel when the absence is long enough; before the world
    // has started, or for a shorter absence, leaves the panel as it is.
    void Init();
    // The offices' money for `time` seconds away: each built office (station 2 on) earns its
    // income per cycle for every ten minutes.
    static ::Money CalculateOfflineMoney(float time);
    // Pays the offer (only once per opening), closes the panel, plays the flights and saves the
    // timestamp.
    void OnClaimClicked();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool offered_ = false;  // an offer stands that has not been paid
};

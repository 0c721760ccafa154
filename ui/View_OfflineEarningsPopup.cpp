// View_OfflineEarningsPopup: the offer, its computation from the stations and the claim.
#include "ui/View_OfflineEarningsPopup.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "framework/common/Format.h"
#include "framework/common/Tools.h"
#include "state/AudioController.h"
#include "state/GameData.h"
#include "ui/View_TopUI.h"
#include "world/ExpManager.h"
#include "world/StationEntity.h"
#include "world/StationManager.h"
#include "world/WorldManager.h"

using Kelvo::Common::Tools;

namespace {
// Seconds from `last` to `now` as a whole number, the nearest second with a half going to the
// even neighbour; differences beyond the 32-bit range stop at its ends.
std::int32_t WholeSeconds(double now, double last) {
    const double lo = std::numeric_limits<std::int32_t>::min();
    const double hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(std::nearbyint(now - last), lo, hi));
}

engine::Vector3 ParentPosition(const engine::Ref<engine::Text>& text) {
    engine::Transform* parent = text ? text->transform()->parent() : nullptr;
    return parent ? parent->position() : engine::Vector3{};
}
}  // namespace

void View_OfflineEarningsPopup::Reflect(engine::Fields<View_OfflineEarningsPopup>& f) {
    f("money_text", &View_OfflineEarningsPopup::money_text);
    f("exp_text", &View_OfflineEarningsPopup::exp_text);
    f("close_obj", &View_OfflineEarningsPopup::close_obj);
    f("claim_obj", &View_OfflineEarningsPopup::claim_obj);
    f("offlineMultiplier", &View_OfflineEarningsPopup::offlineMultiplier);
}

void View_OfflineEarningsPopup::Init() {
    if (!WorldManager::IsInitialized() || !WorldManager::Instance()->IsGameStart) return;
    const double now = Kelvo::Common::Format::GetCurrentTimestampInSeconds();
    double last = GameData::OfflineTimestamp();
    if (last == 0) last = now;  // never saved: a first start
    time = WholeSeconds(now, last);
    // Also a stamp in the future (the clock set back): nothing is offered for it.
    if (time < kMinAbsence) return;
    gameObject()->SetActive(true);
    time = std::min(time, kMaxAbsence);
    offlineMoney = CalculateOfflineMoney(static_cast<float>(time));
    if (money_text) money_text->SetText(Kelvo::Common::Format::NumToKMB(offlineMoney));
    exp = time / kSecondsPerExp;
    if (exp_text) exp_text->SetText(fmt::format("{}", exp));
    offered_ = true;
}

::Money View_OfflineEarningsPopup::CalculateOfflineMoney(float time) {
    ::Money sum(0, 0);
    if (StationManager::IsInitialized()) {
        // Stations 0 (the president's office) and 1 (the secretaries) earn nothing away.
        for (const auto& [id, station] : StationManager::Instance()->Stations()) {
            if (id < 2 || !station) continue;
            if (station->GetRoomType() == RoomType::None && station->Level() > 0)
                sum = sum + station->IncomeMoney();
        }
    }
    return ((sum * time) / 60.0f) / 10.0f;
}

void View_OfflineEarningsPopup::OnClaimClicked() {
    AudioController::PlayUI(WorldManager::Clips().UI_button);
    if (!offered_) return;  // a second press of the same offer pays nothing
    offered_ = false;
    GameData::MoneyIncrease(offlineMoney);
    ExpManager::Instance()->AddExp(exp);
    gameObject()->SetActive(false);
    if (View_TopUI::IsInitialized()) {
        View_TopUI::Instance()->GetMoney(ParentPosition(money_text), 0);
        View_TopUI::Instance()->GetExp(ParentPosition(exp_text), exp);
    }
    GameData::SaveOfflineTimestamp();
}

void View_OfflineEarningsPopup::OnEnable() {
    for (engine::Ref<engine::GameObject>* go : {&close_obj, &claim_obj})
        if (*go)
            Tools::AddButtonEvent(go->get(), {this, &View_OfflineEarningsPopup::OnClaimClicked},
                                  engine::Button::Transition::ColorTint);
}

void View_OfflineEarningsPopup::OnDisable() {
    for (engine::Ref<engine::GameObject>* go : {&close_obj, &claim_obj})
        if (*go) Tools::RemoveAllButtonEvent(go->get());
}

ENGINE_REGISTER_COMPONENT(View_OfflineEarningsPopup)

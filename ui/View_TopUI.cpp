// View_TopUI: balance and gem texts, and the three reward flights.
#include "ui/View_TopUI.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/particles/UIParticleSystem.h"
#include "engine/ui/Text.h"
#include "framework/common/Format.h"
#include "state/GameData.h"
#include "ui/UI_Document.h"

// Shows the balance and gem count and plays reward effects on throwaway copies of scene templates.
// Each flight takes the same path: CopyFlight makes a switched-off copy at the given position, the
// caller sets its emission, Launch starts it, and a delayed Destroy removes it. The bar registers
// with GameData in Awake and signs off in OnDestroy; Start writes the first texts.
void View_TopUI::Reflect(engine::Fields<View_TopUI>& f) {
    f("money_text", &View_TopUI::money_text);
    f("gem_text", &View_TopUI::gem_text);
    f("money_fly", &View_TopUI::money_fly);
    f("gem_fly", &View_TopUI::gem_fly);
    f("exp_Fly", &View_TopUI::exp_Fly);
    f("gem_obj", &View_TopUI::gem_obj);
    f("UI_Document", &View_TopUI::UI_Document);
}

void View_TopUI::GetMoney(engine::Vector3 pos, std::int32_t count) {
    engine::UIParticleSystem* fly = CopyFlight(money_fly.get(), "money_fly", pos);
    if (!fly) return;
    // A count of 20 over a duration of 2 seconds gives a rate of 10 a second. With 0 the copy
    // keeps the template's rate, and the division is skipped.
    if (count != 0) fly->rateOverTime = static_cast<float>(count) / fly->duration;
    Launch(fly);
    engine::Object::Destroy(fly->gameObject(), kMoneyFlyLife);
}

void View_TopUI::GetGem(engine::Vector3 pos, std::int32_t count) {
    // Returns before a copy is made, so nothing is left to destroy.
    if (count == 0) return;
    engine::UIParticleSystem* fly = CopyFlight(gem_fly.get(), "gem_fly", pos);
    if (!fly) return;
    // The steady rate is switched off so that it adds nothing to the particles counted below.
    fly->rateOverTime = 0;
    fly->emissionOverLifetime = static_cast<float>(count);
    Launch(fly);
    engine::Object::Destroy(fly->gameObject(), kRewardFlyLife);
}

void View_TopUI::GetExp(engine::Vector3 pos, std::int32_t count) {
    engine::UIParticleSystem* fly = CopyFlight(exp_Fly.get(), "exp_Fly", pos);
    if (!fly) return;
    if (count != 0) {
        fly->rateOverTime = 0;
        // Integer division with a floor of 2: a count of 7 gives 1 and is raised to 2, a count of
        // 50 gives 10.
        fly->emissionOverLifetime = static_cast<float>(std::max(2, count / 5));
    }
    Launch(fly);
    engine::Object::Destroy(fly->gameObject(), kRewardFlyLife);
}

void View_TopUI::SetMoneyText(const std::string& text) {
    if (money_text) money_text->SetText(text);
}

void View_TopUI::SetGemText(const std::string& text) {
    if (gem_text) gem_text->SetText(text);
}

// The base class sets up the singleton first; from the next call on GameData can write to this
// bar.
void View_TopUI::Awake() {
    SingletonMono<View_TopUI>::Awake();
    GameData::SetTopBar(this);
}

void View_TopUI::Start() {
    SetMoneyText(Kelvo::Common::Format::NumToKMB(GameData::Money()));
    SetGemText(fmt::format("{}", GameData::Gem()));
}

// Signs off from GameData before the base class's teardown, so that no text is written to a bar
// that is gone.
void View_TopUI::OnDestroy() {
    GameData::ClearTopBar(this);
    SingletonMono<View_TopUI>::OnDestroy();
}

void View_TopUI::Launch(engine::UIParticleSystem* fly) {
    fly->gameObject()->SetActive(true);  // restarts an effect that plays on awake
    // Skipped when switching on has already started the effect.
    if (!fly->isEmitting()) fly->Play();
}

// `field` serves the error message alone. The caller owns the copy and has to arrange its
// destruction.
engine::UIParticleSystem* View_TopUI::CopyFlight(engine::UIParticleSystem* flight,
                                                 const char* field, engine::Vector3 pos) {
    if (!flight) {
        engine::Log::Error(fmt::format("View_TopUI '{}': {} is not set; no flight is shown",
                                       gameObject()->name, field));
        return nullptr;
    }
    engine::GameObject* copy =
        engine::Instantiate(flight->gameObject(), flight->transform()->parent());
    // Kept off while it is moved and its emission is set, so that it does not start at the
    // template's place or rate.
    copy->SetActive(false);
    copy->transform()->SetPosition(pos);
    return copy->GetComponent<engine::UIParticleSystem>();
}

ENGINE_REGISTER_COMPONENT(View_TopUI)

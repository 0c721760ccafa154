// View_TopUI: the top bar of the head-up display, a scene singleton that other components reach
// through Instance(). It shows the balance and the gem count (GameData writes them through the
// ITopBar interface while the bar exists) and plays the flying money, gem and experience
// effects: each call copies the effect's template beside it, plays it where the reward was
// shown and destroys the copy a few seconds later.
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "framework/common/SingletonMono.h"
#include "state/ITopBar.h"

namespace engine {
class Text;
class UIParticleSystem;
}  // namespace engine

class UI_Document;

class View_TopUI : public Kelvo::Common::SingletonMono<View_TopUI>, public ITopBar {
public:
    static void Reflect(engine::Fields<View_TopUI>& f);

    engine::Ref<engine::Text> money_text;  // the balance
    engine::Ref<engine::Text> gem_text;    // the gem count
    // Templates of the flights, switched off in the scene; each play works on a copy.
    engine::Ref<engine::UIParticleSystem> money_fly;
    engine::Ref<engine::UIParticleSystem> gem_fly;
    engine::Ref<engine::UIParticleSystem> exp_Fly;
    engine::Ref<engine::GameObject> gem_obj;  // the gem icon; nothing uses it
    // The document counter; the president's signing calls its OnFileSigned.
    engine::Ref<::UI_Document> UI_Document;

    // Seconds a flight's copy lives.
    static constexpr float kMoneyFlyLife = 2;
    static constexpr float kRewardFlyLife = 10;

    // `pos` is where the flight starts (the parent of the amount's label on the caller's panel).
    // Money: with a count, emits `count` particles over the effect's duration; with 0 it plays
    // at its design-time rate.
    void GetMoney(engine::Vector3 pos, std::int32_t count);
    // Gems: `count` particles over the effect's life; nothing at all with 0.
    void GetGem(engine::Vector3 pos, std::int32_t count);
    // Experience: max(2, count / 5) particles over the effect's life.
    void GetExp(engine::Vector3 pos, std::int32_t count);

    void SetMoneyText(const std::string& text) override;
    void SetGemText(const std::string& text) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // A live copy of the template under the template's parent at `pos`, not yet switched on;
    // null (with an error) when the template is missing.
    engine::UIParticleSystem* CopyFlight(engine::UIParticleSystem* flight, const char* field,
                                         engine::Vector3 pos);
    // Switches the copy on and makes sure it plays.
    static void Launch(engine::UIParticleSystem* fly);
};

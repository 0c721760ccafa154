// FeedbackStep: one effect of a feedback player, as scene data declares it. `type` is one of
// "ScalePunch" (target, amount, duration), "PositionShake" (target, amplitude, duration),
// "SetActive" (targets, active), "PlaySound" (clip) and "ParticleBurst" (target, count); every
// step starts `delay` seconds after the player starts.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

template <class T>
class Fields;

struct FeedbackStep {
    static void Reflect(Fields<FeedbackStep>& f);

    std::string type;
    Ref<GameObject> target;                // empty: the player's own object
    std::vector<Ref<GameObject>> targets;  // SetActive
    bool active = true;                    // SetActive
    Vector3 amount{0.2f, 0.2f, 0.2f};      // ScalePunch: added to the rest scale at the peak
    float amplitude = 0.2f;                // PositionShake: largest offset
    float duration = 0.3f;
    float delay = 0;
    std::string clip;  // PlaySound
    int count = 10;    // ParticleBurst
};

}  // namespace engine

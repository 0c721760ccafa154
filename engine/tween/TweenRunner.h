// TweenRunner: the store of running tweens and their per-frame step. Slots are reused, and a
// handle names a slot and its generation, so a handle to a finished tween stays harmless.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

class TweenRunner {
public:
    enum class Kind : uint8_t { Move, MoveLocal, Rotate, RotateLocal, Scale, Value };

    struct Slot {
        uint32_t generation = 1;
        bool alive = false;
        bool started = false;
        bool hasOwner = false;
        bool unscaled = false;
        Kind kind = Kind::Move;
        Ease ease = Ease::Linear;
        Ref<Object> target;
        float delay = 0;
        float duration = 0;
        double elapsed = 0;
        Vector3 fromV, toV;
        Quaternion fromQ, toQ;
        std::function<void(float)> setter;
        std::function<void()> onComplete;
    };

    static Tween Start(Kind kind, Object* target, float duration);
    static Slot* Find(const Tween& handle);
    // Advances every tween by the frame's game or real time.
    static void Step(float deltaTime, float unscaledDeltaTime);
    static void Kill(uint32_t slot, bool complete);
    static int KillTweensOf(const Object* target, bool complete);
    static int ActiveCount();
    static void KillAll();

private:
    static void Apply(Slot& s, float eased, bool end);
    static void Begin(Slot& s);
    static void Free(uint32_t slot);
};

}  // namespace engine

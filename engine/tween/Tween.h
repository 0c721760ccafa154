// Tween: moves, turns or scales a transform (or drives a value) over a time, on game time unless
// told otherwise. The factories start a tween and return a handle for chaining settings:
//   Tween::Move(t, target, 1).SetEase(Ease::OutQuad).OnComplete([] { ... });
// A tween takes its start value when it begins (after its delay) and dies silently with its
// target. Tweens advance in the frame's simulation stage.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
class Transform;

class Tween {
public:
    Tween() = default;  // an empty handle: every setting is ignored

    static Tween Move(Transform* target, Vector3 position, float duration);
    static Tween MoveLocal(Transform* target, Vector3 localPosition, float duration);
    static Tween Rotate(Transform* target, Vector3 eulerAngles, float duration);
    static Tween Rotate(Transform* target, Quaternion rotation, float duration);
    static Tween RotateLocal(Transform* target, Vector3 localEulerAngles, float duration);
    static Tween RotateLocal(Transform* target, Quaternion localRotation, float duration);
    static Tween Scale(Transform* target, Vector3 localScale, float duration);
    static Tween Scale(Transform* target, float uniformScale, float duration);
    // Calls `setter` with a value going from `from` to `to`; dies with `owner` when one is given.
    static Tween Value(Object* owner, float from, float to, float duration,
                       std::function<void(float)> setter);

    // Kills every tween of a transform; returns how many.
    static int KillTweensOf(Transform* target, bool complete = false);
    static int ActiveCount();
    // Drops every tween without callbacks (a fresh world).
    static void KillAll();

    Tween& SetEase(Ease ease);
    // Seconds before the tween begins (and takes its start value).
    Tween& SetDelay(float seconds);
    // True: advances on real time, unaffected by the time scale.
    Tween& SetUnscaled(bool unscaled = true);
    Tween& OnComplete(std::function<void()> callback);

    // Stops the tween; with `complete` it jumps to its end value and calls its completion first.
    void Kill(bool complete = false);
    // Running or waiting out its delay.
    bool IsActive() const;

private:
    friend class TweenRunner;
    Tween(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;  // 0: empty
};

}  // namespace engine

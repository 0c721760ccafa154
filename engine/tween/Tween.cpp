// Tween factories and handle settings.
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenRunner.h"

namespace engine {
namespace {

using Kind = TweenRunner::Kind;

// Find cannot return null here, because Start has just made the slot alive and handed out its
// generation. Both end values are stored whatever the kind, and Apply reads the one its kind
// needs.
Tween StartOn(Kind kind, Transform* target, float duration, Vector3 toV, Quaternion toQ) {
    if (!target || !target->IsAlive()) {
        Log::Warning("Tween started on a missing transform; ignored");
        return {};
    }
    Tween h = TweenRunner::Start(kind, target, duration);
    TweenRunner::Slot* s = TweenRunner::Find(h);
    s->toV = toV;
    // SlerpUnclamped takes the arc cosine of a dot product as the angle, which holds only for unit
    // quaternions.
    s->toQ = toQ.normalized();
    return h;
}

}  // namespace

Tween Tween::Move(Transform* target, Vector3 position, float duration) {
    return StartOn(Kind::Move, target, duration, position, {});
}

Tween Tween::MoveLocal(Transform* target, Vector3 localPosition, float duration) {
    return StartOn(Kind::MoveLocal, target, duration, localPosition, {});
}

Tween Tween::Rotate(Transform* target, Vector3 eulerAngles, float duration) {
    // The angles become one orientation, so the turn takes the shorter arc: from no rotation, 270
    // degrees about an axis plays as 90 degrees the other way.
    return StartOn(Kind::Rotate, target, duration, {}, Quaternion::Euler(eulerAngles));
}

Tween Tween::Rotate(Transform* target, Quaternion rotation, float duration) {
    return StartOn(Kind::Rotate, target, duration, {}, rotation);
}

Tween Tween::RotateLocal(Transform* target, Vector3 localEulerAngles, float duration) {
    return StartOn(Kind::RotateLocal, target, duration, {}, Quaternion::Euler(localEulerAngles));
}

Tween Tween::RotateLocal(Transform* target, Quaternion localRotation, float duration) {
    return StartOn(Kind::RotateLocal, target, duration, {}, localRotation);
}

Tween Tween::Scale(Transform* target, Vector3 localScale, float duration) {
    return StartOn(Kind::Scale, target, duration, localScale, {});
}

Tween Tween::Scale(Transform* target, float uniformScale, float duration) {
    return Scale(target, Vector3(uniformScale, uniformScale, uniformScale), duration);
}

Tween Tween::Value(Object* owner, float from, float to, float duration,
                   std::function<void(float)> setter) {
    // A null owner is allowed and gives a tween that runs until it ends or is killed; a dead owner
    // gives an empty handle.
    if (owner && !owner->IsAlive()) return {};
    Tween h = TweenRunner::Start(Kind::Value, owner, duration);
    TweenRunner::Slot* s = TweenRunner::Find(h);
    // Both ends share toV, from in x and to in y. Going from 2 to 10, an eased progress of 0.25
    // passes 4 to the setter.
    s->toV = Vector3(from, to, 0);
    s->setter = std::move(setter);
    return h;
}

int Tween::KillTweensOf(Transform* target, bool complete) {
    return TweenRunner::KillTweensOf(target, complete);
}

int Tween::ActiveCount() {
    return TweenRunner::ActiveCount();
}

void Tween::KillAll() {
    TweenRunner::KillAll();
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* s = TweenRunner::Find(*this)) s->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Once begun, the start value is taken and the delay is part of the progress sum, so a change
    // would make the tween jump. Negative delays become 0.
    if (auto* s = TweenRunner::Find(*this); s && !s->started) s->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (auto* s = TweenRunner::Find(*this)) s->unscaled = unscaled;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* s = TweenRunner::Find(*this)) s->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    // The lookup keeps an old handle from killing a newer tween that has since taken the same
    // slot.
    if (TweenRunner::Find(*this)) TweenRunner::Kill(slot_, complete);
}

bool Tween::IsActive() const {
    auto* s = TweenRunner::Find(*this);
    // A tween whose owner has died keeps its slot until the next step frees it, so the owner is
    // checked here too.
    return s && (!s->hasOwner || s->target.get());
}

}  // namespace engine

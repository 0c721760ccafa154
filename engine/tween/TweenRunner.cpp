// Tween storage and stepping.
#include "engine/tween/TweenRunner.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Handles hold indices into slots, so entries are never erased or reordered. Adding one may move
// them all, so a Slot pointer or reference must not be kept across a Start.
struct Store {
    std::vector<TweenRunner::Slot> slots;
    std::vector<uint32_t> freeSlots;
    // Slots freed during a step wait for its end, so no new tween takes one mid-step.
    std::vector<uint32_t> freedInStep;
    bool inStep = false;
};

// Built on the first call, so it is ready even for code that runs during static initialisation.
Store& St() {
    static Store s;
    return s;
}

// Float sums of frame steps land a hair short of round durations.
constexpr double kTimeSlack = 1e-6;

// Only the initialiser's side effect matters: it hooks Step into the simulation stage before main
// runs.
[[maybe_unused]] const int kStepHook = Engine::AddStageHook(FrameStage::Simulation, [] {
    TweenRunner::Step(Time::deltaTime(), Time::unscaledDeltaTime());
});

Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Quaternion::Dot(a, b);
    // A quaternion and its negation are the same rotation; flipping one when the dot is negative
    // picks the shorter arc.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa, wb;
    // Near-equal rotations make sin(theta) almost 0, and rounding can push d above 1, where acos
    // gives NaN. Plain linear weights avoid both, and the final normalising restores unit length.
    if (d > 0.9995f) {
        wa = 1 - t;
        wb = t;
    } else {
        float theta = std::acos(d);
        float s = std::sin(theta);
        wa = std::sin((1 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                      a.w * wa + b.w * wb)
        .normalized();
}

}  // namespace

Tween TweenRunner::Start(Kind kind, Object* target, float duration) {
    Store& st = St();
    uint32_t index;
    // During a step new tweens are only appended, past the count Step took at its start. A reused
    // slot further along the loop would be advanced in the same step.
    if (!st.inStep && !st.freeSlots.empty()) {
        index = st.freeSlots.back();
        st.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(st.slots.size());
        st.slots.emplace_back();
    }
    Slot& s = st.slots[index];
    s.alive = true;
    s.started = false;
    s.hasOwner = target != nullptr;
    s.unscaled = false;
    s.kind = kind;
    s.ease = Ease::Linear;
    s.target = target;
    s.delay = 0;
    // A zero or negative duration finishes on the first step that passes the delay.
    s.duration = duration > 0 ? duration : 0;
    s.elapsed = 0;
    return Tween(index, s.generation);
}

TweenRunner::Slot* TweenRunner::Find(const Tween& h) {
    Store& st = St();
    if (h.generation_ == 0 || h.slot_ >= st.slots.size()) return nullptr;
    Slot& s = st.slots[h.slot_];
    // Free raises the generation, so after slot 3 goes from generation 5 to 6, a handle holding 3
    // and 5 finds nothing.
    return s.alive && s.generation == h.generation_ ? &s : nullptr;
}

void TweenRunner::Begin(Slot& s) {
    s.started = true;
    // Value tweens carry their start in toV.x and may have no owner, so the target is not read.
    if (s.kind == Kind::Value) return;
    // The cast relies on every other kind being started with a Transform, as StartOn does; callers
    // check first that the target is alive.
    auto* t = static_cast<Transform*>(s.target.get());
    switch (s.kind) {
        case Kind::Move:
            s.fromV = t->position();
            break;
        case Kind::MoveLocal:
            s.fromV = t->localPosition();
            break;
        case Kind::Rotate:
            s.fromQ = t->rotation();
            break;
        case Kind::RotateLocal:
            s.fromQ = t->localRotation();
            break;
        case Kind::Scale:
            s.fromV = t->localScale();
            break;
        case Kind::Value:
            break;
    }
}

// At the end the exact end value is put, free of rounding.
void TweenRunner::Apply(Slot& s, float eased, bool end) {
    Transform* t = s.kind == Kind::Value ? nullptr : static_cast<Transform*>(s.target.get());
    switch (s.kind) {
        case Kind::Move:
            t->SetPosition(end ? s.toV : Vector3::LerpUnclamped(s.fromV, s.toV, eased));
            break;
        case Kind::MoveLocal:
            t->SetLocalPosition(end ? s.toV : Vector3::LerpUnclamped(s.fromV, s.toV, eased));
            break;
        case Kind::Rotate:
            t->SetRotation(end ? s.toQ : SlerpUnclamped(s.fromQ, s.toQ, eased));
            break;
        case Kind::RotateLocal:
            t->SetLocalRotation(end ? s.toQ : SlerpUnclamped(s.fromQ, s.toQ, eased));
            break;
        case Kind::Scale:
            t->SetLocalScale(end ? s.toV : Vector3::LerpUnclamped(s.fromV, s.toV, eased));
            break;
        case Kind::Value:
            if (s.setter) s.setter(end ? s.toV.y : Mathf::LerpUnclamped(s.toV.x, s.toV.y, eased));
            break;
    }
}

void TweenRunner::Free(uint32_t index) {
    Store& st = St();
    Slot& s = st.slots[index];
    s.alive = false;
    ++s.generation;
    if (s.generation == 0) s.generation = 1;  // 0 marks an empty handle
    // Clearing the callbacks along with the target releases whatever they captured, rather than
    // holding it until the slot is reused.
    s.target.reset();
    s.setter = nullptr;
    s.onComplete = nullptr;
    (st.inStep ? st.freedInStep : st.freeSlots).push_back(index);
}

void TweenRunner::Step(float deltaTime, float unscaledDeltaTime) {
    Store& st = St();
    st.inStep = true;
    // Tweens started by a completion callback begin with the next step.
    const size_t count = st.slots.size();
    for (size_t i = 0; i < count; ++i) {
        Slot& s = st.slots[i];
        if (!s.alive) continue;
        // The owner died: the slot is freed without an end value or a completion call.
        if (s.hasOwner && !s.target.get()) {
            Free(static_cast<uint32_t>(i));
            continue;
        }
        // Elapsed time includes the delay. With a delay of 0.5 and a duration of 1, an elapsed 0.6
        // gives local 0.1, so time past the delay is not lost.
        s.elapsed += s.unscaled ? unscaledDeltaTime : deltaTime;
        if (s.elapsed + kTimeSlack < s.delay) continue;
        if (!s.started) Begin(s);
        double local = s.elapsed - s.delay;
        // The slack ends a 1 second tween at 0.9999995 instead of one frame later.
        if (local + kTimeSlack >= s.duration) {
            // Taken out first because Free clears it. The callback runs last, when the tween's own
            // handle is already inactive.
            auto done = std::move(s.onComplete);
            Apply(s, 1.0f, true);  // may start tweens: `s` is not touched after this
            Free(static_cast<uint32_t>(i));
            if (done) done();
        } else {
            Apply(s, Easing::Evaluate(s.ease, static_cast<float>(local / s.duration)), false);
        }
    }
    st.inStep = false;
    // Slots freed in this step become reusable only now that the loop is over.
    st.freeSlots.insert(st.freeSlots.end(), st.freedInStep.begin(), st.freedInStep.end());
    st.freedInStep.clear();
}

// The index must be that of a live slot; Tween::Kill and KillTweensOf check this before calling.
void TweenRunner::Kill(uint32_t index, bool complete) {
    Store& st = St();
    Slot& s = st.slots[index];
    // With a dead owner there is nothing to put the end value on, so even a completing kill ends
    // silently.
    if (!complete || (s.hasOwner && !s.target.get())) {
        Free(index);
        return;
    }
    // A tween killed with complete during its delay still jumps to its end value and calls its
    // completion.
    if (!s.started) Begin(s);
    auto done = std::move(s.onComplete);
    Apply(s, 1.0f, true);
    Free(index);
    if (done) done();
}

int TweenRunner::KillTweensOf(const Object* target, bool complete) {
    // Without this, null would match every tween that has no owner or whose owner has died.
    if (!target) return 0;
    Store& st = St();
    int killed = 0;
    for (size_t i = 0; i < st.slots.size(); ++i) {
        if (!st.slots[i].alive || st.slots[i].target.get() != target) continue;
        Kill(static_cast<uint32_t>(i), complete);
        ++killed;
    }
    return killed;
}

int TweenRunner::ActiveCount() {
    int n = 0;
    for (auto& s : St().slots) n += s.alive && (!s.hasOwner || s.target.get()) ? 1 : 0;
    return n;
}

// Slots are freed one by one, not cleared from the vector: fresh slots would start again at
// generation 1 and old handles could match them.
void TweenRunner::KillAll() {
    Store& st = St();
    for (size_t i = 0; i < st.slots.size(); ++i)
        if (st.slots[i].alive) Free(static_cast<uint32_t>(i));
}

}  // namespace engine

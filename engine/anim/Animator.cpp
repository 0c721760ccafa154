// Animator parameters, transitions and stepping.
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Runs animation state machines. OnEnable puts an animator in one shared list, and a hook on the
// frame's simulation stage steps the active ones. Parameter access, state queries and Step go
// through Resolve first, which fetches the shared controller on demand and starts it in its
// default state, so no separate load call is needed. Setters write into the animator's own value
// array and bump a serial; Step reads both to pick a transition, and Enter makes its target
// current.
std::vector<Ref<Animator>>& Live() {
    static std::vector<Ref<Animator>> live;
    return live;
}

// parameters() returns a reference, so its empty answer needs an object that outlives the call.
const std::vector<AnimatorControllerParameter> kNoParameters;

// Initialising this constant registers the hook as a side effect; nothing reads the value itself.
[[maybe_unused]] const int kStepHook = Engine::AddStageHook(
    FrameStage::Simulation, [] { Animator::StepAll(Time::deltaTime()); }, 10);

const char* TypeText(AnimatorControllerParameterType t) {
    switch (t) {
        case AnimatorControllerParameterType::Float:
            return "Float";
        case AnimatorControllerParameterType::Bool:
            return "Bool";
        case AnimatorControllerParameterType::Trigger:
            return "Trigger";
    }
    return "?";
}

}  // namespace

void Animator::Reflect(Fields<Animator>& f) {
    f("controller", &Animator::controller);
    f("speed", &Animator::speed);
    f("keepStateOnDisable", &Animator::keepStateOnDisable);
}

// True only with a controller loaded under the current name. Because names are compared on each
// call, assigning `controller` at run time takes effect at the next one, with default values and
// state. An empty name returns false but leaves the old controller in place, so setting the same
// name back resumes it.
bool Animator::Resolve() {
    if (ctrl_ && loadedName_ == controller) return true;
    if (controller.empty()) return false;
    if (loadedName_ == controller && !ctrl_) return false;  // already failed under this name
    if (loadedName_ != controller) missingReported_ = false;
    // Stored before the load, so a failed name is remembered and later calls stop at the check
    // above.
    loadedName_ = controller;
    ctrl_ = AnimatorController::Get(controller);
    if (!ctrl_) {
        if (!missingReported_)
            Log::Error(fmt::format("Animator on '{}' has no controller '{}'", name(), controller));
        missingReported_ = true;
        return false;
    }
    // The new controller may have other parameters and states, so old values and indexes must not
    // outlive the switch.
    Restart();
    return true;
}

// Needs ctrl_ to be set. values_ gets one slot per parameter, which keeps the indexes from
// FindParameter valid; triggers keep the 0 from assign and so start unset.
void Animator::Restart() {
    values_.assign(ctrl_->parameters.size(), 0.0f);
    for (size_t i = 0; i < values_.size(); ++i) {
        const auto& p = ctrl_->parameters[i];
        if (p.type == AnimatorControllerParameterType::Float) values_[i] = p.defaultFloat;
        if (p.type == AnimatorControllerParameterType::Bool)
            values_[i] = p.defaultBool ? 1.0f : 0.0f;
    }
    Enter(ctrl_->defaultState, 0);
}

// Both serials move even when the same state is entered again; the change of inputSerial_ makes
// the next Step search the transitions afresh.
void Animator::Enter(int state, float normalizedTime) {
    state_ = state;
    time_ = normalizedTime;
    ++stateSerial_;
    ++inputSerial_;
    // Passing time alone can make such a transition hold, so Step may not skip its search while
    // one could leave this state.
    timedExit_ = std::any_of(ctrl_->transitions.begin(), ctrl_->transitions.end(),
                             [state](const AnimatorTransition& t) {
                                 return t.hasExitTime && (t.from == -1 || t.from == state);
                             });
}

// Turns a name into an index into values_, or -1 after a failed load, an unknown name or a type
// mismatch; callers then skip the write or return a neutral value. `op` is more than message text:
// the literal "GetBool" is what lets a trigger through.
int Animator::Parameter(std::string_view pname, AnimatorControllerParameterType type,
                        const char* op) {
    if (!Resolve()) return -1;
    int i = ctrl_->FindParameter(pname);
    if (i < 0) {
        Log::Warning(fmt::format("Animator '{}': parameter '{}' does not exist", name(), pname));
        return -1;
    }
    auto actual = ctrl_->parameters[i].type;
    // Triggers read like bools; every other mismatch is a mistake in the caller.
    bool fits = actual == type || (std::string_view(op) == "GetBool" &&
                                   actual == AnimatorControllerParameterType::Trigger);
    if (!fits) {
        Log::Warning(fmt::format("Animator '{}': {} on the {} parameter '{}'", name(), op,
                                 TypeText(actual), pname));
        return -1;
    }
    return i;
}

// The trigger stays set across steps until a transition that tests it is taken, ResetTrigger
// clears it or the controller restarts.
void Animator::SetTrigger(std::string_view n) {
    int i = Parameter(n, AnimatorControllerParameterType::Trigger, "SetTrigger");
    if (i >= 0) values_[i] = 1;
    ++inputSerial_;
}

void Animator::ResetTrigger(std::string_view n) {
    int i = Parameter(n, AnimatorControllerParameterType::Trigger, "ResetTrigger");
    if (i >= 0) values_[i] = 0;
    ++inputSerial_;
}

void Animator::SetBool(std::string_view n, bool value) {
    int i = Parameter(n, AnimatorControllerParameterType::Bool, "SetBool");
    if (i >= 0) values_[i] = value ? 1.0f : 0.0f;
    ++inputSerial_;
}

bool Animator::GetBool(std::string_view n) {
    int i = Parameter(n, AnimatorControllerParameterType::Bool, "GetBool");
    return i >= 0 && values_[i] != 0;
}

void Animator::SetFloat(std::string_view n, float value) {
    int i = Parameter(n, AnimatorControllerParameterType::Float, "SetFloat");
    if (i >= 0) values_[i] = value;
    ++inputSerial_;
}

float Animator::GetFloat(std::string_view n) {
    int i = Parameter(n, AnimatorControllerParameterType::Float, "GetFloat");
    return i >= 0 ? values_[i] : 0.0f;
}

// Bypasses transitions and their conditions. Parameters and set triggers keep their values, so the
// next Step may leave the state again.
void Animator::Play(std::string_view stateName, float normalizedTime) {
    if (!Resolve()) return;
    int s = ctrl_->FindState(stateName);
    if (s < 0) {
        Log::Warning(fmt::format("Animator '{}': state '{}' does not exist", name(), stateName));
        return;
    }
    Enter(s, normalizedTime);
}

const std::vector<AnimatorControllerParameter>& Animator::parameters() {
    return Resolve() ? ctrl_->parameters : kNoParameters;
}

const AnimatorController* Animator::runtimeAnimatorController() {
    return Resolve() ? ctrl_.get() : nullptr;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() {
    AnimatorStateInfo info;
    if (!Resolve()) return info;
    const AnimatorState& s = ctrl_->states[state_];
    info.name = s.name;
    info.normalizedTime = time_;
    // The two speeds multiply: a 3 second clip at state speed 1.5 and animator speed 2 gives speed
    // 3 and a length of 1 second. At speed 0 the plain clip length is returned, which avoids a
    // division by zero.
    info.speed = s.speed * speed;
    info.length = info.speed != 0 ? s.clip.length / std::abs(info.speed) : s.clip.length;
    return info;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo() {
    if (!Resolve()) return {};
    return {AnimatorClipInfo{ctrl_->states[state_].clip, 1.0f}};
}

std::string Animator::currentStateName() {
    return Resolve() ? ctrl_->states[state_].name : std::string();
}

// All conditions must hold; an empty list passes and leaves the decision to the exit time. time_
// keeps counting whole loops, so an exit time of 1 is met from the end of the first pass on.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        float v = values_[c.parameter];
        switch (c.mode) {
            case AnimatorConditionMode::Trigger:
            case AnimatorConditionMode::If:
                if (v == 0) return false;
                break;
            case AnimatorConditionMode::IfNot:
                if (v != 0) return false;
                break;
            case AnimatorConditionMode::Greater:
                if (!(v > c.threshold)) return false;
                break;
            case AnimatorConditionMode::Less:
                if (!(v < c.threshold)) return false;
                break;
        }
    }
    if (t.hasExitTime && time_ < t.exitTime) return false;
    return true;
}

void Animator::Step(float deltaTime) {
    if (!Resolve()) return;
    const AnimatorState& cur = ctrl_->states[state_];
    // Seconds become a share of the clip: 0.1 s at speeds 1 and 2 over a 0.5 s clip adds 0.4. The
    // loader rejects lengths of 0 or below, so the divisor is positive.
    time_ += deltaTime * speed * cur.speed / cur.clip.length;
    if (quietSerial_ == inputSerial_ && !timedExit_) return;
    // Transitions from any state are looked at first, then those of the current state, each in
    // the order written; the first that holds is taken and consumes the triggers it tested.
    const AnimatorTransition* chosen = nullptr;
    for (int pass = 0; pass < 2 && !chosen; ++pass) {
        for (const AnimatorTransition& t : ctrl_->transitions) {
            if (pass == 0 ? t.from != -1 : t.from != state_) continue;
            // Without this, a condition that stays true would restart the target state on every
            // step.
            if (t.from == -1 && t.to == state_ && !t.canTransitionToSelf) continue;
            if (ConditionsHold(t)) {
                chosen = &t;
                break;
            }
        }
    }
    if (!chosen) {
        quietSerial_ = inputSerial_;
        return;
    }
    for (const AnimatorCondition& c : chosen->conditions)
        if (c.mode == AnimatorConditionMode::Trigger) values_[c.parameter] = 0;
    Enter(chosen->to, 0);
}

void Animator::StepAll(float deltaTime) {
    auto& live = Live();
    std::erase_if(live, [](const Ref<Animator>& a) { return !a; });
    // An index with the size read again each turn stays usable if the list grows during a step,
    // where an iterator might not.
    for (size_t i = 0; i < live.size(); ++i)
        if (Animator* a = live[i].get(); a && a->isActiveAndEnabled()) a->Step(deltaTime);
}

void Animator::OnEnable() {
    // Only a re-enable restarts, so parameters set before the first enable survive. If the name
    // changed meanwhile, Resolve below loads the new controller and restarts again.
    if (enabledBefore_ && !keepStateOnDisable && ctrl_) Restart();
    enabledBefore_ = true;
    Resolve();
    Live().emplace_back(this);
}

// Also drops dead references. When OnDestroy runs it a second time, no entry of this animator is
// left to remove.
void Animator::OnDisable() {
    std::erase_if(Live(), [this](const Ref<Animator>& a) { return !a || a.get() == this; });
}

void Animator::OnDestroy() {
    OnDisable();
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::Animator, Animator)

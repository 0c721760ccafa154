// Animator: plays a data-described controller (AnimatorController) on an object: parameters set by
// game code (triggers, bools, floats), the current state and its normalized time, and the clips.
// Animators step on game time after the frame's updates.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"

namespace engine {

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;  // whole loops plus the fraction of the current one
    float length = 0;          // seconds of one pass at the current speeds
    float speed = 1;
    bool IsName(std::string_view n) const { return name == n; }
};

struct AnimatorClipInfo {
    AnimationClip clip;
    float weight = 1;
};

class Animator : public Behaviour {
public:
    static void Reflect(Fields<Animator>& f);

    std::string controller;  // name under data/animators
    float speed = 1;
    // Off: re-enabling the object starts the controller afresh (default state and values).
    bool keepStateOnDisable = false;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    // For a trigger, whether it is set.
    bool GetBool(std::string_view name);
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name);
    // Jumps to a state at once.
    void Play(std::string_view stateName, float normalizedTime = 0);

    // The controller's parameters (empty without a controller).
    const std::vector<AnimatorControllerParameter>& parameters();
    int parameterCount() { return static_cast<int>(parameters().size()); }
    // Null when the controller cannot be loaded.
    const AnimatorController* runtimeAnimatorController();

    AnimatorStateInfo GetCurrentAnimatorStateInfo();
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo();
    // Empty without a controller.
    std::string currentStateName();
    // Counts state entries; pose followers use it to notice a change (or a re-entry).
    uint64_t stateSerial() const { return stateSerial_; }

    // Advances by `deltaTime` seconds and takes at most one transition.
    void Step(float deltaTime);
    // Steps every active and enabled animator (the frame's simulation stage calls this).
    static void StepAll(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool Resolve();
    void Restart();
    int Parameter(std::string_view name, AnimatorControllerParameterType type, const char* op);
    bool ConditionsHold(const AnimatorTransition& t) const;
    void Enter(int state, float normalizedTime);

    std::shared_ptr<const AnimatorController> ctrl_;
    std::string loadedName_;
    bool missingReported_ = false;
    std::vector<float> values_;  // per parameter: the float, or 0/1 for bools and triggers
    int state_ = -1;
    float time_ = 0;  // normalized
    uint64_t stateSerial_ = 0;
    // Bumped by every change of a parameter or of the state. While it reads as it did at a step
    // that took no transition, and no transition out of the state waits for an exit time, no
    // transition can hold: the step only advances the time.
    uint64_t inputSerial_ = 1;
    uint64_t quietSerial_ = 0;
    bool timedExit_ = false;
    bool enabledBefore_ = false;
};

}  // namespace engine

// Behaviour: a component with per-frame hooks (Start, Update, LateUpdate, OnGUI), application
// hooks and timed sequences.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace engine {

class Behaviour : public Component {
public:
    ~Behaviour() override;

    // Runs the sequence's first step at once; it then resumes each frame after the updates.
    // A sequence ends silently when this object is deactivated or destroyed.
    Coroutine StartCoroutine(Sequence sequence);
    void StopCoroutine(Coroutine handle);
    void StopAllCoroutines();
    int RunningSequenceCount() const { return runningSequences_; }

protected:
    Behaviour();

    virtual void Start() {}
    // A behaviour that has no Update or LateUpdate of its own is called once and then left out
    // of that loop, and so is every other object of its class (these bodies mark it).
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnGUI() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Engine;
    friend class SequenceRunner;
    int runningSequences_ = 0;
    bool noUpdate_ = false;
    bool noLateUpdate_ = false;
    uint64_t classesSeen_ = 0;  // how many classes the engine knew to lack them when it looked
};

}  // namespace engine

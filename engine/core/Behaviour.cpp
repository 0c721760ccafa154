/*
 * Checks whether a component may start a timed sequence, then hands starting and stopping to
 * SequenceRunner, with coroutine handles linking the two.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SequenceRunner.h"

namespace engine {

// Engine tests this flag before it casts a Component to Behaviour with static_cast.
Behaviour::Behaviour() { isBehaviour_ = true; }

Behaviour::~Behaviour() = default;

Coroutine Behaviour::StartCoroutine(Sequence sequence) {
    if (!gameObject() || !gameObject()->activeInHierarchy() || !IsAlive()) {
        Log::Error(fmt::format("Coroutine couldn't be started because the game object '{}' is "
                               "inactive!",
                               gameObject() ? gameObject()->name : std::string("?")));
        return {};
    }
    // An invalid sequence gives the same empty handle, but logs nothing here.
    if (!sequence.valid()) return {};
    return SequenceRunner::Start(this, std::move(sequence));
}

void Behaviour::StopCoroutine(Coroutine handle) {
    if (handle) SequenceRunner::Stop(handle);
}

void Behaviour::StopAllCoroutines() {
    if (runningSequences_ > 0) SequenceRunner::StopAll(this);
}

}  // namespace engine

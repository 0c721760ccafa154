// Delayed actions and waits for any behaviour: run an action after some game or real time, or
// once a condition stops or starts holding. Each starts a sequence on the host and returns its
// handle; the action never runs if the host is destroyed or deactivated first.
#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Sequence.h"

namespace Kelvo::Common {

class MonoExtensions {
public:
    using Action = std::function<void()>;
    using Condition = std::function<bool()>;

    static engine::Coroutine Delay(engine::Behaviour* host, float time, Action action);
    static engine::Coroutine DelayNoTimeScale(engine::Behaviour* host, float time, Action action);
    static engine::Coroutine WaitWhile(engine::Behaviour* host, Condition condition, Action action);
    static engine::Coroutine WaitUntil(engine::Behaviour* host, Condition condition, Action action);

    // The sequences themselves, not yet started.
    static engine::Sequence IEDelay(float time, bool noTimeScale, Action action);
    static engine::Sequence IEWaitWhile(Condition condition, Action action);
    static engine::Sequence IEWaitUntil(Condition condition, Action action);
};

}  // namespace Kelvo::Common

/*
 * Runs an action after a single engine wait, by time or by condition. The starters build the
 * matching sequence and hand it to the host's StartCoroutine, so the host must not be null.
 * Callbacks are passed by value, which lets the suspended sequence own them after the caller has
 * returned.
 */
#include "framework/common/MonoExtensions.h"

namespace Kelvo::Common {

engine::Sequence MonoExtensions::IEDelay(float time, bool noTimeScale, Action action) {
    if (noTimeScale) {
        co_await engine::WaitForSecondsRealtime{time};
    } else {
        co_await engine::WaitForSeconds{time};
    }
    // An empty std::function would throw when called, so a missing action just ends the sequence
    // after its wait.
    if (action) action();
}

engine::Sequence MonoExtensions::IEWaitWhile(Condition condition, Action action) {
    co_await engine::WaitWhile{std::move(condition)};
    if (action) action();
}

engine::Sequence MonoExtensions::IEWaitUntil(Condition condition, Action action) {
    co_await engine::WaitUntil{std::move(condition)};
    if (action) action();
}

engine::Coroutine MonoExtensions::Delay(engine::Behaviour* host, float time, Action action) {
    return host->StartCoroutine(IEDelay(time, false, std::move(action)));
}

engine::Coroutine MonoExtensions::DelayNoTimeScale(engine::Behaviour* host, float time, Action action) {
    return host->StartCoroutine(IEDelay(time, true, std::move(action)));
}

engine::Coroutine MonoExtensions::WaitWhile(engine::Behaviour* host, Condition condition, Action action) {
    return host->StartCoroutine(IEWaitWhile(std::move(condition), std::move(action)));
}

engine::Coroutine MonoExtensions::WaitUntil(engine::Behaviour* host, Condition condition, Action action) {
    return host->StartCoroutine(IEWaitUntil(std::move(condition), std::move(action)));
}

}  // namespace Kelvo::Common

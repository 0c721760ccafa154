// PublisherSdk: the publisher's SDK on this platform. Initialize never reports ready at once:
// the ready listener runs on a later frame, once the ready delay of real time has passed.
#pragma once

#include <functional>

namespace engine {

class PublisherSdk {
public:
    static constexpr float defaultReadyDelay = 0.5f;

    // The listener called once when the SDK is ready (replaces an earlier one).
    static void SetReadyListener(std::function<void()> listener);
    // Starts the SDK; a second call while it starts or after it is ready does nothing.
    static void Initialize();
    static bool Initialized();
    static bool Ready();

    // Real seconds between Initialize and the ready report (at least one frame in any case).
    static void SetReadyDelay(float seconds);

    // Back to the start state, for tests.
    static void Reset();
};

}  // namespace engine

// The publisher SDK stand-in: a frame hook counts real time after Initialize and reports ready
// from the input stage of a later frame, as a real SDK's callback would arrive.
#include "engine/analytics/PublisherSdk.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct SdkState {
    std::function<void()> listener;
    float delay = PublisherSdk::defaultReadyDelay;
    bool initialized = false;
    bool ready = false;
    int hook = -1;
    int framesSeen = 0;
    double waited = 0;
};

SdkState& S() {
    static SdkState s;
    return s;
}

void Tick() {
    SdkState& s = S();
    ++s.framesSeen;
    // The frame that Initialize ran in may already be past its input stage; count from the next.
    if (s.framesSeen > 1) s.waited += Time::unscaledDeltaTime();
    if (s.framesSeen < 2 && s.delay > 0) return;
    if (s.waited + 1e-9 < s.delay) return;
    Engine::RemoveStageHook(s.hook);
    s.hook = -1;
    s.ready = true;
    if (auto listener = s.listener) listener();
}

}  // namespace

void PublisherSdk::SetReadyListener(std::function<void()> listener) {
    S().listener = std::move(listener);
}

void PublisherSdk::Initialize() {
    SdkState& s = S();
    if (s.initialized) return;
    s.initialized = true;
    s.framesSeen = 0;
    s.waited = 0;
    s.hook = Engine::AddStageHook(FrameStage::Input, Tick);
}

bool PublisherSdk::Initialized() {
    return S().initialized;
}

bool PublisherSdk::Ready() {
    return S().ready;
}

void PublisherSdk::SetReadyDelay(float seconds) {
    S().delay = seconds < 0 ? 0 : seconds;
}

void PublisherSdk::Reset() {
    SdkState& s = S();
    if (s.hook >= 0) Engine::RemoveStageHook(s.hook);
    s = SdkState{};
}

}  // namespace engine

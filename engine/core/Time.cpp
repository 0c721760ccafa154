/*
 * Advances the game's clocks once per frame and decides the effective time scale. Each change of a
 * factor or a pause goes through Arbitrate, which recomputes the scale from stored parts; the
 * deltas follow at the next BeginFrame. WallClock is separate and reads either an injected source
 * or the system clock.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>

namespace engine {

void Time::BeginFrame(float realSeconds) {
    if (!(realSeconds >= 0)) realSeconds = 0;  // also catches NaN
    unscaledDeltaTime_ = realSeconds;
    // Only game steps are clamped. A frame of 0.5 s at scale 2 gives a delta of about 0.667, while
    // unscaled time gains the full 0.5.
    float step = realSeconds < maximumDeltaTime ? realSeconds : maximumDeltaTime;
    deltaTime_ = step * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += realSeconds;
    playTime_ += timeScale_ > 0 ? deltaTime_ : step;
    ++frameCount_;
}

namespace {
float NonNegative(float value) {
    return value >= 0 ? value : 0;
}  // also catches NaN
}  // namespace

void Time::SetTimeScale(float scale) {
    baseScale_ = NonNegative(scale);
    Arbitrate();
}

void Time::SetBoostFactor(float factor) {
    boostFactor_ = NonNegative(factor);
    Arbitrate();
}

void Time::SetDebugFactor(float factor) {
    debugFactor_ = NonNegative(factor);
    Arbitrate();
}

uint32_t Time::RequestPause() {
    if (++lastToken_ == 0) ++lastToken_;  // 0 means "no pause held"
    pauses_.push_back(lastToken_);
    Arbitrate();
    return lastToken_;
}

void Time::ReleasePause(uint32_t& token) {
    if (token == 0) return;
    auto it = std::find(pauses_.begin(), pauses_.end(), token);
    // Zeroed even when the pause is no longer listed, so a stale token does not linger with its
    // owner.
    token = 0;
    if (it == pauses_.end()) return;
    pauses_.erase(it);
    Arbitrate();
}

void Time::Arbitrate() {
    timeScale_ = pauses_.empty() ? baseScale_ * boostFactor_ * debugFactor_ : 0.0f;
}

// The token counter runs on, so a token from before the reset does not match a pause requested
// soon after it.
void Time::Reset() {
    deltaTime_ = 0;
    unscaledDeltaTime_ = 0;
    timeScale_ = 1;
    baseScale_ = 1;
    boostFactor_ = 1;
    debugFactor_ = 1;
    pauses_.clear();
    time_ = 0;
    unscaledTime_ = 0;
    playTime_ = 0;
    frameCount_ = 0;
}

namespace {
std::function<double()>& Source() {
    static std::function<double()> source;
    return source;
}
}  // namespace

double WallClock::Now() {
    // An empty function means that no source is set.
    if (auto& s = Source()) return s();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void WallClock::SetSource(std::function<double()> source) {
    Source() = std::move(source);
}
void WallClock::ResetSource() {
    Source() = nullptr;
}

}  // namespace engine

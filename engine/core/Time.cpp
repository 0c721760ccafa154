#include "engine/core/Time.h"

#include <chrono>

namespace engine {

void Time::BeginFrame(float realSeconds) {
    if (!(realSeconds >= 0)) realSeconds = 0;  // also catches NaN
    unscaledDeltaTime_ = realSeconds;
    float step = realSeconds < maximumDeltaTime ? realSeconds : maximumDeltaTime;
    deltaTime_ = step * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += realSeconds;
    ++frameCount_;
}

void Time::Reset() {
    deltaTime_ = 0;
    unscaledDeltaTime_ = 0;
    timeScale_ = 1;
    time_ = 0;
    unscaledTime_ = 0;
    frameCount_ = 0;
}

namespace {
std::function<double()>& Source() {
    static std::function<double()> source;
    return source;
}
}  // namespace

double WallClock::Now() {
    if (auto& s = Source()) return s();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void WallClock::SetSource(std::function<double()> source) { Source() = std::move(source); }
void WallClock::ResetSource() { Source() = nullptr; }

}  // namespace engine

// Game time (scaled by the time scale, each step clamped to 1/3 s), real time, frame count, and
// the injectable wall clock.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Time {
public:
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    static float deltaTime() { return deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static double unscaledTimeAsDouble() { return unscaledTime_; }
    static int64_t frameCount() { return frameCount_; }
    static float realtimeSinceStartup() { return static_cast<float>(unscaledTime_); }

    // Starts a frame that took `realSeconds` of real time.
    static void BeginFrame(float realSeconds);
    static void Reset();

private:
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline float timeScale_ = 1;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline int64_t frameCount_ = 0;
};

// Seconds since the Unix epoch. Tests and the headless mode replace the source.
class WallClock {
public:
    static double Now();
    static void SetSource(std::function<double()> source);
    static void ResetSource();
};

}  // namespace engine

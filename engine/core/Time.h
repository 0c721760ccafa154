// Game time (scaled by the time scale, each step clamped to 1/3 s), real time, frame count, and
// the injectable wall clock.
//
// The time scale has one arbiter, here: pauses stack (each request holds a token, and the game
// runs again only when the last one is released), while the base scale, the boost factor and the
// debug factor multiply. The effective scale is 0 while any pause stands, otherwise the product.
// So a panel that pauses the game releases its own pause and never writes back a scale it found,
// and a boost that ends under a pause leaves the game paused.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Time {
public:
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    static float deltaTime() { return deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    // The effective scale, as the arbiter above computes it.
    static float timeScale() { return timeScale_; }

    // The base factor (1 unless a test or tool sets it); negative or NaN reads as 0.
    static void SetTimeScale(float scale);
    // The double-speed boost's factor (1 when none runs).
    static void SetBoostFactor(float factor);
    static float boostFactor() { return boostFactor_; }
    // The debug panel's speed (1, 2 or 5 there).
    static void SetDebugFactor(float factor);
    static float debugFactor() { return debugFactor_; }

    // A new pause; its token (never 0) releases it. Prefer TimePause, which releases itself.
    static uint32_t RequestPause();
    // Releases the pause of `token` and sets it to 0. A token of 0, or one already released
    // (or dropped by Reset), changes nothing.
    static void ReleasePause(uint32_t& token);
    static int pauseCount() { return static_cast<int>(pauses_.size()); }
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static double unscaledTimeAsDouble() { return unscaledTime_; }
    static int64_t frameCount() { return frameCount_; }
    // Seconds of play: game time while the game runs, real time while a pause holds it. What
    // input scripts and headless runs count, so a dialogue that stops the game stops neither.
    static double playTime() { return playTime_; }
    static float realtimeSinceStartup() { return static_cast<float>(unscaledTime_); }

    // Starts a frame that took `realSeconds` of real time.
    static void BeginFrame(float realSeconds);
    static void Reset();

private:
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static void Arbitrate();

    static inline float timeScale_ = 1;
    static inline float baseScale_ = 1;
    static inline float boostFactor_ = 1;
    static inline float debugFactor_ = 1;
    static inline std::vector<uint32_t> pauses_;  // tokens of the pauses that stand
    static inline uint32_t lastToken_ = 0;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline double playTime_ = 0;
    static inline int64_t frameCount_ = 0;
};

// One pause of the game, held by its owner (a panel, a guide): Hold requests it once, Release
// and the destructor let it go. Holding twice is still one pause.
class TimePause {
public:
    TimePause() = default;
    TimePause(const TimePause&) = delete;
    TimePause& operator=(const TimePause&) = delete;
    ~TimePause() { Release(); }

    void Hold() {
        if (token_ == 0) token_ = Time::RequestPause();
    }
    void Release() { Time::ReleasePause(token_); }
    bool held() const { return token_ != 0; }

private:
    uint32_t token_ = 0;
};

// Seconds since the Unix epoch. Tests and the headless mode replace the source.
class WallClock {
public:
    static double Now();
    static void SetSource(std::function<double()> source);
    static void ResetSource();
};

}  // namespace engine

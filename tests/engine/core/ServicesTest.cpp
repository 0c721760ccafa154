// Time, the wall clock, the random source, the log and the layer table.
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The services are reached through static calls, so what a test sets in them is not tied to that
// test's own objects: the tests that swap the clock source or switch the log off put it back
// before they end.
class ServicesTest : public testsupport::EngineTest {};

TEST_F(ServicesTest, TimeClampsTheScaledStepButNotRealTime) {
    Time::SetTimeScale(2);
    Step(1, 0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.2f);
    Step(1, 5.0f);  // a long pause
    // The real step is cut to a third of a second before the scale applies: 5 s counts as 1/3 s,
    // and times 2 that is 2/3 s. The unscaled clock still gains the full 5 s and reads 5.1.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 5.0f);
    EXPECT_NEAR(Time::unscaledTimeAsDouble(), 5.1, 1e-6);
    EXPECT_EQ(Time::frameCount(), 2);
    Time::SetTimeScale(0);
    Step(1);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
}

TEST_F(ServicesTest, WallClockCanBeReplaced) {
    WallClock::SetSource([] { return 1234.5; });
    EXPECT_EQ(WallClock::Now(), 1234.5);
    WallClock::ResetSource();
    // The bound lies far above 1234.5, so a replaced source that survived the reset would fail
    // here.
    EXPECT_GT(WallClock::Now(), 1.7e9);
}

TEST_F(ServicesTest, RandomIsSeededAndKeepsItsRanges) {
    Random::InitState(42);
    float first = Random::Range(0.0f, 1.0f);
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0.0f, 1.0f), first);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        // The integer range leaves out its upper end, so only 3, 4 and 5 may come up, while the
        // float range below allows both ends.
        int v = Random::Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        sawLow |= v == 3;
        sawHigh |= v == 5;
        float f = Random::Range(-2.0f, 2.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 2.0f);
        ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // A range of zero width must give back its one value rather than fail.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(1.0f, 1.0f), 1.0f);
}

TEST_F(ServicesTest, LogCaptureAndSwitch) {
    LogCapture capture;
    Log::Info("one");
    Log::Warning("two");
    Log::SetEnabled(false);
    Log::Error("hidden");
    Log::SetEnabled(true);
    Log::Error("three");
    // The three are "one", "two" and "three"; the line logged while the switch was off reaches no
    // sink, even though it is an error.
    EXPECT_EQ(capture.Entries().size(), 3u);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_FALSE(capture.Contains("hidden"));
}

TEST_F(ServicesTest, DebugLinesReachTheSinksButNotTheConsole) {
    LogCapture capture(/*silenceConsole=*/false);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    Log::Debug("quiet line");
    Log::Info("loud line");
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(capture.Count(LogLevel::Debug, "quiet line"), 1);
    EXPECT_EQ(out.find("quiet line"), std::string::npos) << out;
    EXPECT_EQ(err.find("quiet line"), std::string::npos) << err;
    EXPECT_NE(out.find("[info] loud line"), std::string::npos) << out;
}

TEST_F(ServicesTest, LayerTable) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("UI_3D"), 6);
    EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(LayerMask::LayerToName(5), "UI");
    // Layer numbers become bit positions: 32 | 64 = 96.
    EXPECT_EQ(LayerMask::GetMask({"UI", "UI_3D"}), (1 << 5) | (1 << 6));
}

}  // namespace

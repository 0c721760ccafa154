// The time-scale arbiter: stacked pauses against the boost and debug factors, played as the
// orders in which panels, the boost and the debug panel really cross each other.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using engine::Time;
using engine::TimePause;

namespace {

class TimeScaleTest : public testsupport::EngineTest {};

// Two panels that pause (a guide dialogue and the new-car panel), the boost and the debug speed.
struct World {
    TimePause guide;
    TimePause newCar;
};

struct Step {
    std::function<void(World&)> act;
    float expected;  // the effective scale after the step
};

struct Crossing {
    const char* name;
    std::vector<Step> steps;
};

TEST_F(TimeScaleTest, PausesStackAndFactorsMultiplyInEveryOrderOfCrossing) {
    auto boost = [](float f) { return [f](World&) { Time::SetBoostFactor(f); }; };
    auto debug = [](float f) { return [f](World&) { Time::SetDebugFactor(f); }; };
    auto hold = [](TimePause World::*p) { return [p](World& w) { (w.*p).Hold(); }; };
    auto release = [](TimePause World::*p) { return [p](World& w) { (w.*p).Release(); }; };
    const std::vector<Crossing> crossings = {
        {"the boost ending under a pause does not unpause",
         {{boost(2), 2}, {hold(&World::guide), 0}, {boost(1), 0}}},
        {"a pause closing after the boost ended does not restore 2, and closing again is nothing",
         {{boost(2), 2},
          {hold(&World::guide), 0},
          {boost(1), 0},
          {release(&World::guide), 1},
          {release(&World::guide), 1}}},
        {"a boost bought under a pause starts only when the pause is released",
         {{hold(&World::guide), 0}, {boost(2), 0}, {release(&World::guide), 2}}},
        {"the game runs again only when the last of two pauses is released",
         {{hold(&World::guide), 0},
          {hold(&World::newCar), 0},
          {release(&World::guide), 0},
          {release(&World::newCar), 1}}},
        {"pauses released in the order they were requested",
         {{boost(2), 2},
          {hold(&World::newCar), 0},
          {hold(&World::guide), 0},
          {release(&World::newCar), 0},
          {release(&World::guide), 2}}},
        {"holding twice is one pause",
         {{hold(&World::guide), 0}, {hold(&World::guide), 0}, {release(&World::guide), 1}}},
        {"the boost and the debug speed multiply",
         {{debug(5), 5},
          {boost(2), 10},
          {hold(&World::guide), 0},
          {debug(1), 0},
          {release(&World::guide), 2},
          {boost(1), 1}}},
    };
    for (const Crossing& c : crossings) {
        SCOPED_TRACE(c.name);
        Time::Reset();
        {
            World w;
            for (size_t i = 0; i < c.steps.size(); ++i) {
                c.steps[i].act(w);
                EXPECT_FLOAT_EQ(Time::timeScale(), c.steps[i].expected) << "after step " << i;
            }
        }
        EXPECT_EQ(Time::pauseCount(), 0) << "pauses still held are released with their holder";
    }
}

// Play time (what scripts and headless runs count) follows game time, boost included, and real
// time while a pause stands, so a dialogue that stops the game never stops a run.
TEST_F(TimeScaleTest, APauseStopsGameTimeButNotRealTimeNorPlayTime) {
    Time::SetBoostFactor(2);
    TimePause pause;
    pause.Hold();
    Time::BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    EXPECT_NEAR(Time::playTime(), 0.1, 1e-6);
    pause.Release();
    Time::BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.2f);
    EXPECT_NEAR(Time::playTime(), 0.3, 1e-6);
    EXPECT_NEAR(Time::timeAsDouble(), 0.2, 1e-6);
}

TEST_F(TimeScaleTest, APauseDroppedByAResetIsNotReleasedTwice) {
    TimePause stale;
    stale.Hold();
    Time::Reset();
    TimePause fresh;
    fresh.Hold();
    stale.Release();  // its token must not be mistaken for the new pause's
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(stale.held());
    fresh.Release();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(TimeScaleTest, NegativeOrNaNFactorsReadAsStopped) {
    Time::SetBoostFactor(-2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    Time::SetBoostFactor(1);
    Time::SetDebugFactor(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(std::isnan(Time::timeScale()));
}

}  // namespace

// Delayed actions and waits on game time and real time.
#include <gtest/gtest.h>

#include "framework/common/MonoExtensions.h"
#include "support/EngineFixture.h"

using namespace engine;
using Kelvo::Common::MonoExtensions;

namespace {

// Adds nothing of its own; it is just a component for the delays to run on.
struct Host : Behaviour {};

class MonoExtensionsTest : public testsupport::EngineTest {
protected:
    Host* host = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        // Made after the base SetUp and anew for each test, so no delay carries over through the
        // host.
        host = GameObject::Create("Host")->AddComponent<Host>();
    }
};

TEST_F(MonoExtensionsTest, GameTimeDelayStopsWhileTimeScaleIsZeroRealTimeDoesNot) {
    int game = 0, real = 0;
    Time::SetTimeScale(0);
    MonoExtensions::Delay(host, 1.0f, [&] { ++game; });
    MonoExtensions::DelayNoTimeScale(host, 1.0f, [&] { ++real; });
    // A default step is a sixtieth of a second, so 70 steps are about 1.17 seconds of real time.
    // Game time gains nothing meanwhile, so the first delay still has its full second to wait when
    // the scale returns to 1.
    Step(70);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    Time::SetTimeScale(1);
    // Sixty steps make up the second; the extra one absorbs float rounding.
    Step(61);
    EXPECT_EQ(game, 1);
}

TEST_F(MonoExtensionsTest, DoubleSpeedHalvesTheWait) {
    int done = 0;
    Time::SetTimeScale(2);
    MonoExtensions::Delay(host, 1.0f, [&] { ++done; });
    // At double speed each step adds 2/60 of a second: 29 steps reach about 0.97 and the thirtieth
    // reaches 1.
    Step(29);
    EXPECT_EQ(done, 0);
    Step(1);
    EXPECT_EQ(done, 1);
}

TEST_F(MonoExtensionsTest, DestroyedHostNeverRunsTheAction) {
    int done = 0;
    MonoExtensions::Delay(host, 0.1f, [&] { ++done; });
    // Delays belong to their host and end with it. Thirty steps are half a second, well past the
    // 0.1 that was asked for.
    Object::Destroy(host->gameObject());
    Step(30);
    EXPECT_EQ(done, 0);
}

TEST_F(MonoExtensionsTest, StoppingByHandleAndTwoDelaysBothRun) {
    int a = 0, b = 0;
    Coroutine h = MonoExtensions::Delay(host, 0.1f, [&] { ++a; });
    MonoExtensions::Delay(host, 0.1f, [&] { ++b; });
    MonoExtensions::Delay(host, 0.1f, [&] { ++b; });
    // The handle stops only its own delay; the other two on the same host are independent and both
    // run.
    host->StopCoroutine(h);
    Step(10);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 2);
}

TEST_F(MonoExtensionsTest, WaitUntilAndWaitWhile) {
    bool flag = false;
    int until = 0, whileCount = 0;
    MonoExtensions::WaitUntil(
        host, [&] { return flag; }, [&] { ++until; });
    // The condition is the reverse of the one above, so both waits end on the same change of flag.
    MonoExtensions::WaitWhile(
        host, [&] { return !flag; }, [&] { ++whileCount; });
    Step(3);
    EXPECT_EQ(until + whileCount, 0);
    flag = true;
    Step(1);
    EXPECT_EQ(until, 1);
    EXPECT_EQ(whileCount, 1);
    // A condition already met runs the action at once.
    MonoExtensions::WaitUntil(
        host, [&] { return flag; }, [&] { ++until; });
    MonoExtensions::WaitWhile(
        host, [&] { return !flag; }, [&] { ++whileCount; });
    // No Step comes between the calls and this check: with the condition already met, the action
    // runs before the call returns. Callers cannot rely on having the handle first.
    EXPECT_EQ(until, 2);
    EXPECT_EQ(whileCount, 2);
}

}  // namespace

// The publisher SDK stand-in reports ready through its listener on a later frame, never inside
// Initialize, once the ready delay of real time has passed.
#include <gtest/gtest.h>

#include "engine/analytics/PublisherSdk.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class PublisherSdkTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PublisherSdk::Reset();
        PublisherSdk::SetReadyListener([this] {
            ++calls_;
            readyFrame_ = Time::frameCount();
        });
    }
    void TearDown() override {
        PublisherSdk::Reset();
        EngineTest::TearDown();
    }
    int calls_ = 0;
    int64_t readyFrame_ = -1;
};

TEST_F(PublisherSdkTest, ReadyComesOnALaterFrameAfterTheDelay) {
    Step(2);
    PublisherSdk::Initialize();
    EXPECT_FALSE(PublisherSdk::Ready());
    EXPECT_EQ(calls_, 0);
    // Half a second of real time at 50 ms frames, counted from the frame after Initialize.
    Step(10, 0.05f);
    EXPECT_EQ(calls_, 0);
    Step(1, 0.05f);
    EXPECT_EQ(calls_, 1);
    EXPECT_TRUE(PublisherSdk::Ready());
    EXPECT_EQ(readyFrame_, 13);
    Step(20);
    PublisherSdk::Initialize();  // already started: nothing happens again
    Step(40);
    EXPECT_EQ(calls_, 1);
}

TEST_F(PublisherSdkTest, EvenWithoutADelayReadyWaitsForTheNextFrame) {
    PublisherSdk::SetReadyDelay(0);
    PublisherSdk::Initialize();
    EXPECT_EQ(calls_, 0);
    Step();
    EXPECT_EQ(calls_, 1);
    EXPECT_EQ(readyFrame_, 1);
}

TEST_F(PublisherSdkTest, TimeScaleDoesNotSlowTheSdk) {
    Time::SetTimeScale(0);
    PublisherSdk::Initialize();
    Step(40, 0.05f);
    EXPECT_EQ(calls_, 1);
}

}  // namespace

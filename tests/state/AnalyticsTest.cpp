// SdkWrap and GAWrap: events wait until the publisher's SDK is ready, then go out after the
// custom dimension, valued ones first, each in the order raised; the event names' formats.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/analytics/AnalyticsSink.h"
#include "engine/analytics/GraphicsDeviceInfo.h"
#include "engine/analytics/PublisherSdk.h"
#include "engine/core/Log.h"
#include "engine/save/SaveTestFolder.h"
#include "state/GAEventNames.h"
#include "state/GAWrap.h"
#include "state/SdkWrap.h"
#include "support/EngineFixture.h"

using engine::AnalyticsSink;
using engine::GraphicsDeviceInfo;
using engine::GraphicsDeviceType;

namespace {

// Events raised through GAWrap end up as JSON objects, one per line, in a file that AnalyticsSink
// writes, and the tests judge the wrapper by reading that file back with Lines(). The sink, the
// publisher SDK, SdkWrap and the device override hold static state that outlives a test, so the
// fixture clears all four before and after each one. Readiness comes only as frames are stepped,
// so most tests run Init, raise events, and then step until the wrapper reports ready.
class AnalyticsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetAll();
        // gtest builds a new fixture object per test, so folder_ differs each time and the sink
        // has to be pointed at it again.
        AnalyticsSink::SetFolder(folder_.Path());
    }
    void TearDown() override {
        ResetAll();
        EngineTest::TearDown();
    }
    static void ResetAll() {
        AnalyticsSink::Reset();
        engine::PublisherSdk::Reset();
        SdkWrap::Reset();
        GraphicsDeviceInfo::SetOverrideForTests(std::nullopt);
    }
    // Reads the file afresh on each call, so a later call sees events sent since. If the file does
    // not exist the result is empty, because the loop gets no line; a line that is not valid JSON
    // throws and fails the test.
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(folder_.File(AnalyticsSink::FileName));
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    // Steps frames until SdkWrap reports ready; the count of frames it took.
    int StepUntilReady() {
        int frames = 0;
        // The limit keeps a wrapper that does not become ready from hanging the test run; the
        // count returned is then 600.
        while (!SdkWrap::Ready() && frames < 600) {
            Step();
            ++frames;
        }
        return frames;
    }
    engine::test::SaveTestFolder folder_;
};

TEST_F(AnalyticsTest, ReadyIsNeverReportedInsideInitButOnALaterFrame) {
    engine::LogCapture log;
    SdkWrap::Init();
    EXPECT_FALSE(SdkWrap::Ready());
    Step();
    EXPECT_FALSE(SdkWrap::Ready());
    // The added 1 is the Step() made above. Ready was still false after it, so the loop runs at
    // least once and the total is at least 2.
    int frames = StepUntilReady() + 1;
    EXPECT_TRUE(SdkWrap::Ready());
    EXPECT_GT(frames, 1);
    EXPECT_LT(frames, 600);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "on_sdk_ready"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "当前图形API: "), 1);
}

TEST_F(AnalyticsTest, EventsRaisedBeforeReadyGoOutAfterTheDimensionInOrder) {
    GraphicsDeviceInfo::SetOverrideForTests(GraphicsDeviceType::OpenGLES3);
    SdkWrap::Init();
    GAWrap::DesignEvent("guide:stage:open:guide_0:totalTime");
    GAWrap::DesignEvent("game:Area0:Room2:Unlock:totalTime", 3);
    GAWrap::DesignEvent("game:Area0:Room2:Star2:totalTime", 4);
    GAWrap::CustomEvent1("Vulkan");  // before ready: lost
    // Events with a value and events without one wait in separate containers: Unlock and Star
    // here, the guide event in GAEventNames. That is why the guide event, raised first, is written
    // third.
    EXPECT_EQ(SdkWrap::GAEvents.size(), 2u);
    EXPECT_EQ(SdkWrap::GAEventNames.size(), 1u);
    EXPECT_TRUE(Lines().empty());

    StepUntilReady();
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "game:Area0:Room2:Unlock:totalTime");
    EXPECT_EQ(lines[0]["value"], 3);
    EXPECT_EQ(lines[1]["name"], "game:Area0:Room2:Star2:totalTime");
    EXPECT_EQ(lines[1]["value"], 4);
    EXPECT_EQ(lines[2]["name"], "guide:stage:open:guide_0:totalTime");
    // On a non-const JSON object, operator[] adds an absent key as null, so this accepts a null
    // value as well as a line with no value at all.
    EXPECT_TRUE(lines[2]["value"].is_null());
    // The dimension comes from the device type set before Init; the "Vulkan" passed too early left
    // no trace.
    for (auto& line : lines) EXPECT_EQ(line["custom01"], "OpenGLES3");
    EXPECT_TRUE(SdkWrap::GAEvents.empty());
    EXPECT_TRUE(SdkWrap::GAEventNames.empty());
}

TEST_F(AnalyticsTest, AfterReadyEventsAreSentAtOnceAndNeverQueued) {
    SdkWrap::Init();
    StepUntilReady();
    GAWrap::DesignEvent("meeting:Area1:Room5:mainGroup_2:totalTime", 12);
    EXPECT_TRUE(SdkWrap::GAEvents.empty());
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["value"], 12);
    GAWrap::CustomEvent1("Vulkan");
    GAWrap::DesignEvent("x", 1);
    // The dimension set last sticks to the events that follow, so the line for "x" carries
    // "Vulkan" although the device was not asked again.
    EXPECT_EQ(Lines().back()["custom01"], "Vulkan");
}

TEST_F(AnalyticsTest, TheGraphicsInterfaceChoosesTheCustomDimension) {
    struct Case {
        GraphicsDeviceType device;
        const char* dimension;
    };
    for (Case c :
         {Case{GraphicsDeviceType::OpenGLES2, "OpenGLES2"},
          Case{GraphicsDeviceType::Vulkan, "Vulkan"},
          Case{GraphicsDeviceType::OpenGLES3, "OpenGLES3"},
          Case{GraphicsDeviceType::OpenGLCore, "Other"}, Case{GraphicsDeviceType::Null, "Other"}}) {
        SCOPED_TRACE(c.dimension);
        // SetUp runs once per test and not once per case, so the loop resets by itself to begin
        // each device type with a wrapper that is not ready yet.
        ResetAll();
        GraphicsDeviceInfo::SetOverrideForTests(c.device);
        SdkWrap::Init();
        StepUntilReady();
        EXPECT_EQ(AnalyticsSink::CustomDimension01(), c.dimension);
    }
}

TEST(GAEventNames, MatchTheGameFormats) {
    // Numbers go into the names exactly as given, with no shift by one: area 0 and room 3 become
    // Area0 and Room3.
    EXPECT_EQ(GAEventNames::Unlock(0, 3), "game:Area0:Room3:Unlock:totalTime");
    EXPECT_EQ(GAEventNames::Star(1, 4, 7), "game:Area1:Room4:Star7:totalTime");
    EXPECT_EQ(GAEventNames::Meeting(2, 5, 11), "meeting:Area2:Room5:mainGroup_11:totalTime");
    EXPECT_EQ(GAEventNames::Guide("open", 6), "guide:stage:open:guide_6:totalTime");
    EXPECT_EQ(GAEventNames::Guide("file", 3), "guide:stage:file:guide_3:totalTime");
    EXPECT_EQ(GAEventNames::Guide("meeting", 0), "guide:stage:meeting:guide_0:totalTime");
}

}  // namespace

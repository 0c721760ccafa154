// The analytics sink: one JSON line per design event in the save folder, with the custom
// dimension once it is set to a declared value.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/analytics/AnalyticsSink.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/save/SaveTestFolder.h"

using namespace engine;

namespace {

// Runs the static analytics sink against a temporary save folder and reads its file back as parsed
// JSON, so spacing and field order do not matter. The fixture resets the sink before and after
// each test, because its folder, dimension and already-reported state are shared by the whole
// process. ReadLines gives an empty list when the file cannot be opened, and a line that is not
// JSON throws and fails the test.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

class AnalyticsSinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        AnalyticsSink::Reset();
        // The fixed time has an exact binary value, so the parsed "time" can be compared with ==;
        // its half second shows that fractions are kept.
        WallClock::SetSource([] { return 1700000000.5; });
    }
    void TearDown() override {
        AnalyticsSink::Reset();
        WallClock::ResetSource();
    }
    test::SaveTestFolder folder_;
};

TEST_F(AnalyticsSinkTest, EachEventIsOneJsonLineInTheSaveFolder) {
    AnalyticsSink::SetFolder(folder_.Path());
    AnalyticsSink::AddDesignEvent("game:Area0:Room2:Unlock:totalTime", 7);
    AnalyticsSink::AddDesignEvent("guide:stage:open:guide_0:totalTime", std::nullopt);
    EXPECT_EQ(AnalyticsSink::FilePath(), folder_.File("analytics.jsonl"));
    auto lines = ReadLines(folder_.File("analytics.jsonl"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"name": "game:Area0:Room2:Unlock:totalTime",
                                                  "value": 7, "time": 1700000000.5})"));
    EXPECT_EQ(lines[1]["name"], "guide:stage:open:guide_0:totalTime");
    EXPECT_TRUE(lines[1]["value"].is_null());

    // Appends across runs: a later sink keeps the earlier lines.
    AnalyticsSink::Reset();
    // The folder is set again because Reset forgets it. Two earlier lines plus this one make 3; a
    // sink that truncated the file on opening would leave 1.
    AnalyticsSink::SetFolder(folder_.Path());
    AnalyticsSink::AddDesignEvent("x", 1);
    EXPECT_EQ(ReadLines(folder_.File("analytics.jsonl")).size(), 3u);
}

TEST_F(AnalyticsSinkTest, OnlyADeclaredCustomDimensionIsTakenAndItMarksLaterEvents) {
    AnalyticsSink::SetFolder(folder_.Path());
    AnalyticsSink::ConfigureAvailableCustomDimensions01({"Vulkan", "Other"});
    // Declaring the allowed values selects none of them, so this event must carry no "custom01".
    AnalyticsSink::AddDesignEvent("before", 1);
    LogCapture log;
    EXPECT_FALSE(AnalyticsSink::SetCustomDimension01("Metal"));
    EXPECT_EQ(log.Count(LogLevel::Warning, "Metal"), 1);
    EXPECT_TRUE(AnalyticsSink::SetCustomDimension01("Other"));
    AnalyticsSink::AddDesignEvent("after", 2);
    auto lines = ReadLines(folder_.File("analytics.jsonl"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FALSE(lines[0].contains("custom01"));
    EXPECT_EQ(lines[1]["custom01"], "Other");
}

TEST_F(AnalyticsSinkTest, WithoutAUsableFolderEventsAreDroppedWithOneMessage) {
    LogCapture log;
    AnalyticsSink::AddDesignEvent("a", 1);
    AnalyticsSink::AddDesignEvent("b", 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);

    // The sink does not create its folder. The count below looks at errors only, so the warning
    // already captured does not disturb it.
    AnalyticsSink::SetFolder(folder_.Path() / "missing" / "deeper");
    AnalyticsSink::AddDesignEvent("c", 1);
    AnalyticsSink::AddDesignEvent("d", 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "analytics.jsonl"), 1);
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "missing"));
}

}  // namespace

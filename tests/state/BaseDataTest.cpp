// Tests of the base numbers asset: reading, its faults, and the one asset that DataConfig hands
// out.
#include "state/BaseData.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/save/SaveTestFolder.h"
#include "state/DataConfig.h"
#include "support/EngineFixture.h"

namespace basedatatest {

using engine::test::SaveTestFolder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Each test puts a BaseData.json into a temporary folder, or leaves it out, loads it, and checks
// the returned errors, the log and the asset then in force. That asset is static, so TearDown puts
// the defaults back; otherwise the numbers of one test would reach the next.
class BaseDataTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        BaseData::ResetAsset();
        EngineTest::TearDown();
    }
    // Replaces the file of an earlier call, which lets a loop try one text after another in the
    // same folder.
    std::string Write(const std::string& text) {
        SaveTestFolder::WriteBytes(folder.File("BaseData.json"), text);
        return folder.File("BaseData.json").string();
    }
    SaveTestFolder folder;
};

TEST_F(BaseDataTest, TheShippedAssetHoldsTheNumbersOfANewAsset) {
    BaseData read;
    // Differs from the default of 100, so the 100 expected below can only have come from the file.
    read.money_base = -1;
    std::vector<std::string> errors =
        BaseData::Read(std::string(DOS_DEFAULT_DATA_DIR) + "/" + BaseData::AssetPath, read);
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // an empty vector.
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(read.money_base, 100);
    EXPECT_EQ(read.criminal_base_count, 1);
    EXPECT_EQ(read.criminal_spawn_interval, 5.0f);
    EXPECT_EQ(read.criminal_catch_time, 5.0f);
}

TEST_F(BaseDataTest, LoadedValuesBecomeTheAssetThatDataConfigHandsOut) {
    Write(R"({"money_base": 250, "criminal_spawn_interval": 2.5})");
    ASSERT_TRUE(BaseData::LoadAsset(folder.Path().string()).empty());
    EXPECT_EQ(BaseData::Asset().money_base, 250);
    EXPECT_EQ(BaseData::Asset().criminal_spawn_interval, 2.5f);
    EXPECT_EQ(BaseData::Asset().criminal_base_count, 1) << "a field left out keeps its default";
    // Compares addresses: DataConfig has to hand out this very object, not a copy with equal
    // numbers.
    EXPECT_EQ(&DataConfig::Instance()->BaseData(), &BaseData::Asset());
}

TEST_F(BaseDataTest, AMissingAssetKeepsTheDefaultsWithAWarning) {
    engine::LogCapture log;
    // A file that is not there counts as no error, so the returned list stays empty and only the
    // log tells of it.
    EXPECT_TRUE(BaseData::LoadAsset(folder.Path().string()).empty());
    EXPECT_EQ(BaseData::Asset().money_base, 100);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "BaseData.json"), 1);
}

TEST_F(BaseDataTest, FaultyAssetsAreReportedAndChangeNothing) {
    struct Case {
        std::string text;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"{\n  \"money_base\": 10,\n  \"criminal_base_count\": x\n}",
         "BaseData.json:3:26: not valid JSON"},
        {R"({"money_base": 10, "moneyBase": 3})", "unknown field 'moneyBase'"},
        {R"({"money_base": "ten"})", "field 'money_base' has a value of the wrong kind"},
        {R"({"money_base": 2.5})", "field 'money_base' has a value of the wrong kind"},
        {R"({"money_base": 3000000000})", "field 'money_base' has a value of the wrong kind"},
        {R"({"criminal_catch_time": true})", "field 'criminal_catch_time'"},
        {"[1, 2]", "expected an object"},
        {R"({"money_base": 1e400})", "BaseData.json:1:16: not valid JSON: number overflow"},
        {R"({"criminal_catch_time": -1e400})", "BaseData.json:1:25: not valid JSON"},
        {R"({"criminal_catch_time": 1e39})", "field 'criminal_catch_time'"},
        {"{\"money_base\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
         "BaseData.json: not valid JSON: nested deeper than 256 levels"},
        {R"({"money_base": ")" + std::string(100000, 'x') + R"("})",
         "field 'money_base' has a value of the wrong kind: \"xxxxxxxxxx"},
    };
    for (const Case& c : cases) {
        // Two of the texts are over 100000 characters long, so the trace shows only their start.
        SCOPED_TRACE(c.text.substr(0, 80));
        Write(c.text);
        engine::LogCapture log;
        std::vector<std::string> errors = BaseData::LoadAsset(folder.Path().string());
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], HasSubstr(c.message));
        EXPECT_LT(errors[0].size(), 200u) << "messages quote only the start of a value";
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        // The first two texts also contain a valid money_base of 10. The 100 shows that a file
        // with one bad entry is refused as a whole.
        EXPECT_EQ(BaseData::Asset().money_base, 100);
    }
}

}  // namespace basedatatest

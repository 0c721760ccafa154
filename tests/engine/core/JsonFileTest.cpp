// The guarded reader of the data folder's JSON files, and the excerpts that messages quote.
#include "engine/core/JsonFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/save/SaveTestFolder.h"

using namespace engine;
using engine::test::SaveTestFolder;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// Nested(2, '[', "1", ']') gives "[[1]]", so depth counts the containers around inner and not
// inner itself.
std::string Nested(int depth, char open, const std::string& inner, char close) {
    return std::string(depth, open) + inner + std::string(depth, close);
}

// Every fault is one short line that names the file; the value read is null.
TEST(JsonFile, MalformedFilesAreRefusedWithTheirFileAndPlace) {
    struct Case {
        const char* what;
        std::string text;
        std::string message;  // after "<file>"
    };
    // Built as flat text in a loop: each round adds the five characters of one opening level, the
    // value 1 sits innermost and 100000 braces close it. The text is well formed, so depth alone
    // can get it refused.
    const std::string deepObjects = [] {
        std::string s;
        for (int i = 0; i < 100000; ++i) s += "{\"a\":";
        return s + "1" + std::string(100000, '}');
    }();
    const Case cases[] = {
        {"number too large for a double", "{\n  \"money\": 1e400\n}",
         ":2:12: not valid JSON: number overflow parsing '1e400'"},
        {"negative number too large", "[1, -1e400]", ":1:5: not valid JSON: number overflow"},
        {"arrays 100000 deep", Nested(100000, '[', "", ']'),
         ": not valid JSON: nested deeper than 256 levels"},
        {"objects 100000 deep", deepObjects, ": not valid JSON: nested deeper than 256 levels"},
        {"syntax error", "{\"a\": 1,\n \"b\": x}", ":2:7: not valid JSON: syntax error"},
        {"empty file", "", ":1:1: not valid JSON"},
        {"text after the value", "{} {}", ":1:4: not valid JSON"},
        {"long string left open", "[\"" + std::string(1'000'000, 'x'),
         ":1:1000003: not valid JSON: syntax error"},
    };
    SaveTestFolder folder;
    const std::string file = folder.File("data.json").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveTestFolder::WriteBytes(file, c.text);
        // Starts non-null so that the is_null check below proves a failed Read clears the value.
        Json out = {{"stale", true}};
        std::string error;
        EXPECT_FALSE(JsonFile::Read(file, out, error));
        EXPECT_THAT(error, StartsWith(file + c.message));
        // Keeps the message short even for the million-character string, which would break this
        // bound if it were quoted whole.
        EXPECT_LT(error.size(), file.size() + 200);
        EXPECT_TRUE(out.is_null());
    }

    // Exactly at the limit is still read.
    SaveTestFolder::WriteBytes(file, Nested(JsonFile::kMaxDepth, '[', "1", ']'));
    Json out;
    std::string error;
    EXPECT_TRUE(JsonFile::Read(file, out, error)) << error;

    // Neither path yields any text to parse, so the message has no place and is compared whole.
    EXPECT_FALSE(JsonFile::Read(folder.Path().string(), out, error));
    EXPECT_EQ(error, folder.Path().string() + ": is a directory, not a JSON file");
    EXPECT_FALSE(JsonFile::Read(folder.File("none.json").string(), out, error));
    EXPECT_EQ(error, folder.File("none.json").string() + ": cannot open the file");
}

TEST(JsonFile, TextInMemoryIsGuardedAlikeForBothKindsOfValue) {
    nlohmann::json plain;
    std::string error;
    EXPECT_FALSE(JsonFile::Parse("[1e400]", "key", plain, error));
    EXPECT_THAT(error, StartsWith("key:1:2: not valid JSON: number overflow"));
    // The label given by the caller stands where a file's path would.
    EXPECT_FALSE(JsonFile::Parse(Nested(300, '[', "", ']'), "key", plain, error));
    EXPECT_EQ(error, "key: not valid JSON: nested deeper than 256 levels");
    ASSERT_TRUE(JsonFile::Parse(R"({"b": 1, "a": [2.5, "x"]})", "key", plain, error));
    EXPECT_EQ(plain["a"][0], 2.5);

    Json ordered;
    ASSERT_TRUE(JsonFile::Parse(R"({"b": 1, "a": 2})", "key", ordered, error));
    // "b" is first in the text but second alphabetically, so this holds only if Json keeps the
    // order of insertion; a plain nlohmann::json sorts its keys.
    EXPECT_EQ(ordered.begin().key(), "b");
}

TEST(JsonExcerpt, QuotesOnlyTheStartOfLargeOrDeepValues) {
    EXPECT_EQ(JsonExcerpt(Json::parse(R"({"a":[1,2],"b":"x"})")), R"({"a":[1,2],"b":"x"})");

    // Built in place: nothing in the data can reach this depth, but a message must not care.
    Json deep = Json::array();
    Json* inner = &deep;
    // emplace_back returns the new element, so inner always points at the deepest array and
    // building needs no recursion.
    for (int i = 0; i < 100000; ++i) inner = &inner->emplace_back(Json::array());
    const std::string cut = JsonExcerpt(deep);
    EXPECT_EQ(cut, std::string(kExcerptBytes, '[') + "…");

    const std::string quoted = JsonExcerpt(Json(std::string(5'000'000, 'y')));
    EXPECT_THAT(quoted, StartsWith("\"yyyy"));
    // The limit covers the quoted bytes; the ellipsis comes on top and takes several bytes itself.
    EXPECT_LE(quoted.size(), kExcerptBytes + std::string("…").size());

    // A cut never splits a character.
    EXPECT_EQ(Excerpt("ab\xC3\xA9", 3), "ab…");
    EXPECT_EQ(Excerpt("short"), "short");
    EXPECT_EQ(Excerpt(std::string(100, 'z'), 40), std::string(40, 'z') + "…");
}

}  // namespace

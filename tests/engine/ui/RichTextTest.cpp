// Rich-text tags split a label into coloured and sized runs; anything else stays literal.
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

using namespace engine;

namespace {

// Feeds tagged strings to RichText::Parse and checks the runs that come back, each with its text,
// colour and size. This colour and a size passed to each call are the style outside any tag, so a
// run that differs from them proves a tag took effect.
const Color kBase{1, 1, 1, 1};

TEST(RichText, ColourAndSizeTagsNest) {
    // Closing the inner size tag restores 20 but keeps the red of the colour tag still open, so K
    // is a run of its own.
    auto runs = RichText::Parse("Pay <color=#ff0000>$<size=30>12</size>K</color> now", kBase, 20);
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "Pay ");
    EXPECT_EQ(runs[0].color, kBase);
    EXPECT_EQ(runs[1].text, "$");
    EXPECT_EQ(runs[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(runs[1].size, 20);
    EXPECT_EQ(runs[2].text, "12");
    EXPECT_EQ(runs[2].size, 30);
    EXPECT_EQ(runs[2].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(runs[3].text, "K");
    EXPECT_EQ(runs[3].size, 20);
    EXPECT_EQ(runs[4].text, " now");
    EXPECT_EQ(runs[4].color, kBase);
}

// In each row shown equals input: a rejected tag loses no character.
struct LiteralCase {
    const char* input;
    const char* shown;
};

class RichTextLiteral : public ::testing::TestWithParam<LiteralCase> {};

TEST_P(RichTextLiteral, MalformedOrUnknownTagsStayAsWritten) {
    auto runs = RichText::Parse(GetParam().input, kBase, 20);
    std::string shown;
    // Joins the runs, since how many pieces literal text comes in does not matter.
    for (auto& r : runs) {
        shown += r.text;
        EXPECT_EQ(r.color, kBase);
        EXPECT_EQ(r.size, 20);
    }
    EXPECT_EQ(shown, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextLiteral,
    ::testing::Values(LiteralCase{"a < b", "a < b"}, LiteralCase{"<b>bold</b>", "<b>bold</b>"},
                      LiteralCase{"<color=red>x", "<color=red>x"},
                      LiteralCase{"<color=#12345>x", "<color=#12345>x"},
                      LiteralCase{"<size=0>x", "<size=0>x"},
                      LiteralCase{"<size=1x>y", "<size=1x>y"},
                      LiteralCase{"stray </color> close", "stray </color> close"},
                      LiteralCase{"unclosed <color=#00ff00", "unclosed <color=#00ff00"}));

TEST(RichText, AlphaQuotesAndUnclosedTags) {
    // The tag is never closed and so applies to the end of the string. Hex 80 is 128, giving an
    // alpha of 128 / 255.
    auto runs = RichText::Parse("<color=\"#00ff0080\">go", kBase, 12);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "go");
    EXPECT_NEAR(runs[0].color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(runs[0].color.g, 1.0f);
    Color c;
    EXPECT_TRUE(RichText::ParseHexColor("#0A0b0C", c));
    EXPECT_NEAR(c.b, 12 / 255.0f, 1e-6);
    // One character that is no hex digit rejects the whole colour.
    EXPECT_FALSE(RichText::ParseHexColor("#0g0000", c));
}

}  // namespace

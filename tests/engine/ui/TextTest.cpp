// Text lays glyphs out by alignment and wrapping, and re-laying a changed number reuses the
// glyphs already in the atlas.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Checks the glyph quads that Text produces for a rect and the draw list it fills from them. Most
// tests set a string, ask GlyphsFor a 200 by 100 rect and compare the bounds, count or colours of
// the quads, with y pointing up. The last two go through Populate, where glyph reuse and the
// missing font case show.
class TextTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Skipping in SetUp also keeps the test body from running, so no test meets the null
        // pointers below.
        if (!Font::Get(Font::kDefaultPath, 20)) GTEST_SKIP() << "the default font is not installed";
        canvas = MakeCanvas();
        rt = Place("Label", canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {200, 100}, {0, 0});
        text = rt->gameObject()->AddComponent<Text>();
        text->fontSize = 20;
    }
    // The starting values are inverted so that the first quad replaces them all; with no quads x0
    // stays above x1.
    static void Bounds(const std::vector<Text::GlyphQuad>& q, float& x0, float& x1, float& y0,
                       float& y1) {
        x0 = y0 = 1e9f;
        x1 = y1 = -1e9f;
        for (auto& g : q) {
            x0 = std::min(x0, g.x0), x1 = std::max(x1, g.x1);
            y0 = std::min(y0, g.y0), y1 = std::max(y1, g.y1);
        }
    }
    Canvas* canvas = nullptr;
    RectTransform* rt = nullptr;
    Text* text = nullptr;
};

TEST_F(TextTest, AlignmentPlacesTheTextInItsRect) {
    text->SetText("1234");
    float x0, x1, y0, y1;
    text->alignment = TextAnchor::UpperLeft;
    // The few pixels of slack in these checks allow for the space a font leaves around its glyphs.
    Bounds(text->GlyphsFor({200, 100}), x0, x1, y0, y1);
    EXPECT_LT(x0, 4);
    EXPECT_GT(y1, 100 - 8);
    EXPECT_LE(y1, 100);
    float width = x1 - x0;

    text->alignment = TextAnchor::LowerRight;
    Bounds(text->GlyphsFor({200, 100}), x0, x1, y0, y1);
    EXPECT_GT(x1, 200 - 4);
    EXPECT_LT(y0, 10);
    EXPECT_NEAR(x1 - x0, width, 1e-3);

    text->alignment = TextAnchor::MiddleCenter;
    Bounds(text->GlyphsFor({200, 100}), x0, x1, y0, y1);
    EXPECT_NEAR((x0 + x1) * 0.5f, 100, 3);
    EXPECT_NEAR((y0 + y1) * 0.5f, 50, 6);
}

TEST_F(TextTest, WrapsAtSpacesWithinTheRectWidth) {
    text->SetText("alpha beta gamma delta epsilon");
    float unwrapped = text->preferredWidth();
    EXPECT_GT(unwrapped, 200);
    const auto& quads = text->GlyphsFor({200, 100});
    // 5 + 4 + 5 + 5 + 7 letters.
    EXPECT_EQ(quads.size(), 26u);  // spaces draw nothing
    float x0, x1, y0, y1;
    Bounds(quads, x0, x1, y0, y1);
    EXPECT_LE(x1, 200);
    EXPECT_GT(text->preferredHeight(), 1.5f * Font::Get(Font::kDefaultPath, 20)->lineHeight());

    // Without wrapping the line runs past the rect instead of being cut.
    text->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    Bounds(text->GlyphsFor({200, 100}), x0, x1, y0, y1);
    EXPECT_GT(x1, 200);
}

TEST_F(TextTest, RichTextRunsTakeTheirColourAndSize) {
    text->SetText("a<color=#00ff00>b</color><size=40>c</size>");
    const auto& quads = text->GlyphsFor({200, 100});
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].color, Color::white());
    EXPECT_EQ(quads[1].color, (Color{0, 1, 0, 1}));
    // The size doubles from 20 to 40; 1.5 leaves room for the letters' different shapes.
    EXPECT_GT(quads[2].y1 - quads[2].y0, 1.5f * (quads[0].y1 - quads[0].y0));
}

TEST_F(TextTest, ChangingANumberReusesCachedGlyphs) {
    // All ten digits are rendered up front, so the numbers in the loop need no new glyph.
    text->SetText("0123456789");
    DrawList2D list;
    text->Populate(list, UiGeometry{{0, 0, 200, 100}, {1, 1}, false, {}});
    int rendered = Font::renderedGlyphCount();
    for (int i = 0; i < 50; ++i) {
        text->SetText(std::to_string(i * 7919));
        // Cleared so that the vertex count is that of this number alone, four per digit.
        list.Clear();
        text->Populate(list, UiGeometry{{0, 0, 200, 100}, {1, 1}, false, {}});
        EXPECT_EQ(list.vertices.size(), 4 * text->text().size());
    }
    EXPECT_EQ(Font::renderedGlyphCount(), rendered);
    // Every glyph of one font and size comes from the atlas: one texture, one command.
    EXPECT_EQ(list.commands.size(), 1u);
}

TEST_F(TextTest, AMissingFontIsLoggedOnceAndDrawsNothing) {
    LogCapture log;
    text->font = "/no/such/font.ttf";
    text->SetText("hello");
    DrawList2D list;
    // Repeated draws stand for repeated frames: the error must not be logged on each.
    for (int i = 0; i < 3; ++i)
        text->Populate(list, UiGeometry{{0, 0, 200, 100}, {1, 1}, false, {}});
    EXPECT_TRUE(list.vertices.empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "/no/such/font.ttf"), 1);
    EXPECT_EQ(text->preferredWidth(), 0);
}

}  // namespace

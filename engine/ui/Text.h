// Text: a label drawn from a glyph atlas, aligned nine ways in its rect, wrapped to the rect's
// width, with optional colour and size tags. The laid-out glyphs are cached, so a text that
// changes every frame (a counter) only re-lays its own few glyphs.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Text : public Graphic, public ILayoutElement {
public:
    enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };

    static void Reflect(Fields<Text>& f);

    const std::string& text() const { return text_; }
    void SetText(std::string value);

    std::string font = Font::kDefaultPath;  // a TrueType file
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    float lineSpacing = 1;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;

    // Width of the text unwrapped, and height when wrapped to the current rect width.
    float preferredWidth();
    float preferredHeight();

    void Populate(DrawList2D& list, const UiGeometry& g) override;

    float minSize(int) const override { return 0; }
    float preferredSize(int axis) const override;
    float flexibleSize(int) const override { return -1; }

    struct GlyphQuad {
        float x0, y0, x1, y1, u0, v0, u1, v1;
        const Texture* texture;
        Color color;
    };
    // The glyphs for a rect of this size, relative to its bottom-left corner (tests read them).
    const std::vector<GlyphQuad>& GlyphsFor(Vector2 rectSize);

private:
    struct Measure {
        float width = 0, height = 0;
    };
    // Lays the text out; fills quads (relative to the rect's bottom left) when `out` is given.
    Measure Layout(float width, float height, bool wrap, std::vector<GlyphQuad>* out);

    std::string text_;
    // What the cached glyphs were made for.
    struct Key {
        std::string text, font;
        int fontSize = -1;
        TextAnchor alignment{};
        bool rich = false, wrap = false;
        float lineSpacing = 0, width = -1, height = -1;
        Color color;
    };
    Key MakeKey(Vector2 size, bool wrap) const;
    bool Matches(const Key& k, Vector2 size, bool wrap) const;
    Key quadsKey_, widthKey_, heightKey_;
    std::vector<GlyphQuad> quads_;
    float preferredWidth_ = 0, preferredHeight_ = 0;
};

}  // namespace engine

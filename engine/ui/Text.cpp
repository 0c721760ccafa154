// Text: line breaking, alignment and glyph quads.
#include "engine/ui/Text.h"

#include "engine/core/Reflect.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace engine {

namespace {
// Decodes one UTF-8 sequence; malformed bytes read as U+FFFD.
char32_t NextCodepoint(const std::string& s, size_t& i) {
    // Needs i < s.size(). At least one byte is consumed per call, so the caller's loop ends on
    // malformed text too.
    auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // The mask keeps the payload bits of the lead byte. For E2 82 AC, extra is 2 and the mask
    // 0x0F: 0x2, then 0x82, then 0x20AC.
    char32_t cp = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so it is read again as the start of the next
        // character.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

// One laid-out character: run indexes both runs and fonts in Layout, and glyph is null for a line
// break.
struct Char {
    char32_t cp;
    uint16_t run;
    float advance;
    const Glyph* glyph;
};

// A half-open range [begin, end) of chars with its metrics.
struct Line {
    size_t begin, end;
    float width, ascent, descent, height;
};
}  // namespace

void Text::Reflect(Fields<Text>& f) {
    ReflectBase<Graphic>(f);
    f.Property("text", &Text::text, &Text::SetText);
    f("font", &Text::font).Names(AssetKind::Font);
    f("fontSize", &Text::fontSize);
    f("alignment", &Text::alignment);
    f("supportRichText", &Text::supportRichText);
    f("lineSpacing", &Text::lineSpacing);
    f("horizontalOverflow", &Text::horizontalOverflow);
}

void Text::SetText(std::string value) {
    // An unchanged value stops here, so setting the same text each frame does not dirty the size.
    if (value == text_) return;
    text_ = std::move(value);
    SetSizeDirty();
}

// The values follow the declaration order of Key. A new field that affects layout belongs here and
// in Matches, or stale glyphs would be reused.
Text::Key Text::MakeKey(Vector2 size, bool wrap) const {
    return Key{text_, font,        fontSize, alignment, supportRichText,
               wrap,  lineSpacing, size.x,   size.y,    color};
}

// Compares in place: building a key would copy two texts for every label every frame.
bool Text::Matches(const Key& k, Vector2 size, bool wrap) const {
    // Cheap numbers come first and the strings last. A default key has font size -1 and width -1,
    // so it does not match a normal label and the first request lays out.
    return k.fontSize == fontSize && k.width == size.x && k.height == size.y && k.wrap == wrap &&
           k.alignment == alignment && k.rich == supportRichText && k.lineSpacing == lineSpacing &&
           k.color == color && k.text == text_ && k.font == font;
}

// Splits the text into runs, turns them into chars, breaks those into lines, then sums the lines
// and, if asked, emits quads. Without a base font the result is zero and `out` is left empty.
Text::Measure Text::Layout(float width, float height, bool wrap, std::vector<GlyphQuad>* out) {
    Measure m;
    if (out) out->clear();
    Font* base = Font::Get(font, fontSize);
    if (!base) return m;

    // Runs: one for plain text, so a counter never goes through the tag parser.
    thread_local std::vector<RichTextRun> runs;
    // fonts[r] belongs to runs[r]. These buffers keep their capacity between calls, hence the
    // clearing.
    thread_local std::vector<Font*> fonts;
    runs.clear();
    fonts.clear();
    if (supportRichText && text_.find('<') != std::string::npos) {
        runs = RichText::Parse(text_, color, fontSize);
    } else {
        runs.push_back({text_, color, fontSize});
    }
    thread_local std::vector<Char> chars;
    chars.clear();
    for (size_t r = 0; r < runs.size(); ++r) {
        // A size that fails to load falls back to the base font, so fonts stays parallel to runs
        // and holds no null.
        Font* f = runs[r].size == fontSize ? base : Font::Get(font, runs[r].size);
        fonts.push_back(f ? f : base);
        const std::string& s = runs[r].text;
        for (size_t i = 0; i < s.size();) {
            char32_t cp = NextCodepoint(s, i);
            if (cp == '\r') continue;
            // The glyph's address is kept until the quads are emitted, so it must stay valid while
            // later glyphs are fetched.
            const Glyph* g = cp == '\n' ? nullptr : &fonts.back()->GetGlyph(cp);
            chars.push_back({cp, static_cast<uint16_t>(r), g ? g->advance : 0, g});
        }
    }

    thread_local std::vector<Line> lines;
    lines.clear();
    auto finish = [&](size_t b, size_t e) {
        Line ln{b, e, 0, 0, 0, 0};
        // Trailing spaces are left out of the width, so centred and right-aligned lines are placed
        // by their visible text.
        size_t visibleEnd = e;
        while (visibleEnd > b && chars[visibleEnd - 1].cp == ' ') --visibleEnd;
        for (size_t k = b; k < visibleEnd; ++k) ln.width += chars[k].advance;
        bool any = false;
        for (size_t k = b; k < e; ++k) {
            Font* f = fonts[chars[k].run];
            ln.ascent = std::max(ln.ascent, f->ascent());
            ln.descent = std::min(ln.descent, f->descent());
            ln.height = std::max(ln.height, f->lineHeight());
            any = true;
        }
        // An empty range takes the base font's metrics, so blank lines and empty text still have a
        // line's height.
        if (!any)
            ln.ascent = base->ascent(), ln.descent = base->descent(),
            ln.height = base->lineHeight();
        lines.push_back(ln);
    };
    size_t lineStart = 0, lastSpace = SIZE_MAX;
    float x = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (chars[i].cp == '\n') {
            finish(lineStart, i);
            lineStart = i + 1;
            x = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        float adv = chars[i].advance;
        // A space does not start a new line; it may hang past the edge. Requiring i > lineStart
        // leaves at least one character on a line, however narrow the rect.
        if (wrap && chars[i].cp != ' ' && x + adv > width && i > lineStart) {
            if (lastSpace != SIZE_MAX && lastSpace >= lineStart) {
                finish(lineStart, lastSpace);
                // The space at the break belongs to neither line. With advances of 10 and width
                // 50, "abc def" breaks on reaching 'e': the first line is "abc", and x restarts at
                // 10 for the 'd' already passed.
                lineStart = lastSpace + 1;
                x = 0;
                for (size_t k = lineStart; k < i; ++k) x += chars[k].advance;
            } else {
                // No space to break at: the word is split before this character.
                finish(lineStart, i);
                lineStart = i;
                x = 0;
            }
            lastSpace = SIZE_MAX;
        }
        if (chars[i].cp == ' ') lastSpace = i;
        x += adv;
    }
    // Closes the last line, so lines is not empty even for empty text, and a trailing line break
    // adds a blank line.
    finish(lineStart, chars.size());

    for (auto& ln : lines) {
        m.width = std::max(m.width, ln.width);
        m.height += ln.height * lineSpacing;
    }
    if (!out) return m;

    // MiddleRight is 5, giving column 2 and row 1.
    int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    // y grows upwards and top is the upper edge of the text block. In a rect 100 high, a block of
    // 40 in the middle row starts at 70, leaving 30 above and below.
    float top = row == 0 ? height : row == 1 ? (height + m.height) * 0.5f : m.height;
    for (auto& ln : lines) {
        float baseline = top - ln.ascent;
        top -= ln.height * lineSpacing;
        // A line wider than the rect gives a negative pen when centred or right-aligned, so it
        // sticks out on both sides or on the left.
        float pen = col == 0 ? 0 : col == 1 ? (width - ln.width) * 0.5f : width - ln.width;
        for (size_t k = ln.begin; k < ln.end; ++k) {
            const Char& c = chars[k];
            // Glyphs without a texture draw nothing but still move the pen.
            if (c.glyph && c.glyph->texture) {
                const Glyph& g = *c.glyph;
                out->push_back({pen + g.x0, baseline + g.y0, pen + g.x1, baseline + g.y1, g.u0,
                                g.v0, g.u1, g.v1, g.texture, runs[c.run].color});
            }
            pen += c.advance;
        }
    }
    return m;
}

// Takes the size in unscaled units. The returned vector is refilled when a later call finds a
// changed key, so don't hold on to it.
const std::vector<Text::GlyphQuad>& Text::GlyphsFor(Vector2 size) {
    bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    if (!Matches(quadsKey_, size, wrap)) {
        Layout(size.x, size.y, wrap, &quads_);
        quadsKey_ = MakeKey(size, wrap);
    }
    return quads_;
}

float Text::preferredWidth() {
    // The unwrapped width does not depend on the rect, so a fixed zero size in the key keeps
    // resizing from causing a new layout.
    if (!Matches(widthKey_, {0, 0}, false)) {
        preferredWidth_ = Layout(0, 0, false, nullptr).width;
        widthKey_ = MakeKey({0, 0}, false);
    }
    return preferredWidth_;
}

float Text::preferredHeight() {
    RectTransform* rt = rectTransform();
    // The height depends on the rect's current width, so the width must be settled before the
    // height is asked for.
    float width = rt ? rt->rect().width : 0;
    bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    if (!Matches(heightKey_, {width, 0}, wrap)) {
        preferredHeight_ = Layout(width, 0, wrap, nullptr).height;
        heightKey_ = MakeKey({width, 0}, wrap);
    }
    return preferredHeight_;
}

float Text::preferredSize(int axis) const {
    // The layout interface is const, while measuring refreshes the cached sizes and keys.
    auto* self = const_cast<Text*>(this);
    return axis == 0 ? self->preferredWidth() : self->preferredHeight();
}

void Text::Populate(DrawList2D& list, const UiGeometry& g) {
    Color tint = tintColor();
    // The label's own alpha decides for the whole text: at zero, runs coloured by tags are not
    // drawn either.
    if (color.a * tint.a <= 0 || text_.empty()) return;
    // The rect arrives scaled but layout works in unscaled units: a width of 200 at scale 2 is
    // laid out as 100. A zero scale gives size 0 instead of a division by zero.
    Vector2 size{g.scale.x != 0 ? g.rect.width / g.scale.x : 0,
                 g.scale.y != 0 ? g.rect.height / g.scale.y : 0};
    const Rect* clip = g.clipped ? &g.clip : nullptr;
    // The tint is applied here and is not part of the key, so a changing tint reuses the cached
    // quads, while a change of color lays out again.
    for (const GlyphQuad& q : GlyphsFor(size))
        list.AddQuad(g.rect.x + q.x0 * g.scale.x, g.rect.y + q.y0 * g.scale.y,
                     g.rect.x + q.x1 * g.scale.x, g.rect.y + q.y1 * g.scale.y, q.u0, q.v0, q.u1,
                     q.v1, q.color * tint, q.texture, clip);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::Text, Text)

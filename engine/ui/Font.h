// Font: one TrueType face at one pixel size, with its glyphs rendered once (SDL2_ttf) into
// shared atlas textures. Fonts are cached per file and size and live for the program.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture;

struct Glyph {
    float advance = 0;
    // Quad relative to the pen on the baseline, y up.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    const Texture* texture = nullptr;  // null for blank glyphs (space)
};

class Font {
public:
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // The cached font; null (and one error per file and size) when it cannot be opened.
    static Font* Get(const std::string& path, int pixelSize);
    ~Font();

    int pixelSize() const { return size_; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative, below the baseline
    float lineHeight() const { return lineHeight_; }
    const Glyph& GetGlyph(char32_t codepoint);
    // How many glyphs have been rendered into atlases (tests check that caching works).
    static int renderedGlyphCount();

private:
    Font() = default;
    Glyph RenderGlyph(char32_t codepoint);

    void* ttf_ = nullptr;  // TTF_Font
    int size_ = 0;
    float ascent_ = 0, descent_ = 0, lineHeight_ = 0;
    std::array<Glyph, 128> ascii_{};
    std::array<bool, 128> asciiReady_{};
    std::unordered_map<char32_t, Glyph> others_;
};

}  // namespace engine

// Font: SDL2_ttf faces and the glyph atlas pages they fill.
#include "engine/ui/Font.h"

#include <SDL_ttf.h>

#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// A page is kept on the CPU and again in the GL driver; every text of the whole building, at
// every size, fits one page of 512 (a page of 1024 held 8 MB of which three quarters stayed
// empty). The largest glyph of the scenes (size 96) is far inside a page.
constexpr int kPageSize = 512;

// Shelf packing over atlas pages shared by every font.
struct Atlas {
    // Only the last page is filled. Earlier pages must stay in this list because glyphs keep plain
    // pointers to them.
    std::vector<std::shared_ptr<Texture>> pages;
    // The next free spot on the last page, and the height of the tallest glyph on the current
    // shelf.
    int x = 0, y = 0, shelf = 0;

    // Returns the page and the top left corner of a free w by h area, or null with the outputs
    // untouched if it exceeds a page. A 10x12 glyph on a new page lands at 0,0 and the next at
    // 11,0; if nothing taller follows, the next shelf starts at y 13.
    Texture* Place(int w, int h, int& outX, int& outY) {
        if (w > kPageSize || h > kPageSize) return nullptr;
        if (pages.empty() || x + w > kPageSize) {
            x = 0;
            y += shelf + 1;
            shelf = 0;
        }
        // This check comes after the shelf wrap because the wrap moves y down and may push the
        // glyph off the page.
        if (pages.empty() || y + h > kPageSize) {
            auto page = std::make_shared<Texture>(kPageSize, kPageSize);
            page->pixels().assign(static_cast<size_t>(kPageSize) * kPageSize * 4, 0);
            pages.push_back(page);
            x = y = shelf = 0;
        }
        outX = x;
        outY = y;
        // The one-pixel gap keeps filtered samples at a glyph's edge from picking up its
        // neighbour.
        x += w + 1;
        shelf = std::max(shelf, h);
        return pages.back().get();
    }
};

Atlas& SharedAtlas() {
    static Atlas atlas;
    return atlas;
}

std::map<std::pair<std::string, int>, std::unique_ptr<Font>>& Fonts() {
    static std::map<std::pair<std::string, int>, std::unique_ptr<Font>> fonts;
    return fonts;
}

int& GlyphCount() {
    static int n = 0;
    return n;
}

bool InitTtf() {
    // The static runs the start-up once, so a failure is logged once and remembered.
    static bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Log::Error(fmt::format("Font: TTF_Init failed: {}", TTF_GetError()));
        return false;
    }();
    return ok;
}
}  // namespace

int Font::renderedGlyphCount() {
    return GlyphCount();
}

Font* Font::Get(const std::string& path, int pixelSize) {
    // Clamping before the key is built makes sizes 0 and 1 share one entry.
    pixelSize = std::max(1, pixelSize);
    auto key = std::make_pair(path, pixelSize);
    auto& fonts = Fonts();
    if (auto it = fonts.find(key); it != fonts.end()) return it->second.get();
    std::unique_ptr<Font> font;
    if (InitTtf()) {
        if (TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize)) {
            font.reset(new Font());
            font->ttf_ = f;
            font->size_ = pixelSize;
            font->ascent_ = static_cast<float>(TTF_FontAscent(f));
            font->descent_ = static_cast<float>(TTF_FontDescent(f));
            font->lineHeight_ = static_cast<float>(TTF_FontLineSkip(f));
        } else {
            // Keyed by path alone, so a file that fails at several sizes is logged once.
            static std::set<std::string> reported;
            if (reported.insert(path).second)
                Log::Error(fmt::format("Font: cannot open '{}': {}", path, TTF_GetError()));
        }
    }
    Font* out = font.get();
    // A failed open is stored as null too, so later calls return null without trying the file
    // again.
    fonts[key] = std::move(font);
    return out;
}

Font::~Font() {
    // The cache is destroyed at program exit, when SDL_ttf may already be shut down and its faces
    // must not be closed.
    if (ttf_ && TTF_WasInit()) TTF_CloseFont(static_cast<TTF_Font*>(ttf_));
}

// Renders on first request and then serves the stored copy. The reference stays valid while the
// font lives: the ASCII array is not resized, and unordered_map keeps its elements in place when
// it rehashes.
const Glyph& Font::GetGlyph(char32_t cp) {
    if (cp < 128) {
        if (!asciiReady_[cp]) {
            ascii_[cp] = RenderGlyph(cp);
            asciiReady_[cp] = true;
        }
        return ascii_[cp];
    }
    if (auto it = others_.find(cp); it != others_.end()) return it->second;
    return others_[cp] = RenderGlyph(cp);
}

Glyph Font::RenderGlyph(char32_t cp) {
    Glyph blank;
    auto* f = static_cast<TTF_Font*>(ttf_);
    Uint32 ch = static_cast<Uint32>(cp);
    // A character the face lacks is drawn as a question mark but cached under its own code point.
    if (!TTF_GlyphIsProvided32(f, ch)) ch = '?';
    int minx, maxx, miny, maxy, advance;
    if (TTF_GlyphMetrics32(f, ch, &minx, &maxx, &miny, &maxy, &advance) != 0) return blank;
    // Set before rendering, so a space or a glyph that fails to render still moves the pen.
    blank.advance = static_cast<float>(advance);
    SDL_Surface* surf = TTF_RenderGlyph32_Blended(f, ch, SDL_Color{255, 255, 255, 255});
    if (!surf) return blank;
    // On a little-endian machine this format stores the bytes as R, G, B, A, which is why alpha is
    // read at offset 3.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(surf);
    if (!rgba) return blank;
    // Trim the empty margin around the glyph so atlases stay small.
    const auto* px = static_cast<const uint8_t*>(rgba->pixels);
    // The bounds start inverted; if no pixel has alpha, x1 stays -1 and the glyph keeps its null
    // texture.
    int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            if (px[y * rgba->pitch + x * 4 + 3]) {
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    if (x1 >= x0) {
        int w = x1 - x0 + 1, h = y1 - y0 + 1, ax = 0, ay = 0;
        if (Texture* page = SharedAtlas().Place(w, h, ax, ay)) {
            auto& dst = page->pixels();
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    size_t d = (static_cast<size_t>(ay + y) * kPageSize + ax + x) * 4;
                    // Colour is plain white and the shape lives in alpha alone, so the text colour
                    // can be multiplied in when drawing.
                    dst[d] = dst[d + 1] = dst[d + 2] = 255;
                    dst[d + 3] = px[(y0 + y) * rgba->pitch + (x0 + x) * 4 + 3];
                }
            page->MarkChanged();
            // The surface's top is the font's ascent above the baseline.
            blank.x0 = static_cast<float>(x0);
            blank.x1 = static_cast<float>(x1 + 1);
            // Rows count down from the surface top, while the quad counts up from the baseline:
            // with ascent 20, a first visible row of 5 gives y1 = 15.
            blank.y1 = ascent_ - static_cast<float>(y0);
            blank.y0 = ascent_ - static_cast<float>(y1 + 1);
            blank.u0 = static_cast<float>(ax) / kPageSize;
            blank.u1 = static_cast<float>(ax + w) / kPageSize;
            // Texture coordinates grow upwards; atlas rows are stored from the top.
            blank.v0 = 1.0f - static_cast<float>(ay + h) / kPageSize;
            // A glyph 128 rows high at atlas row 0 gets v1 = 1 and v0 = 0.75.
            blank.v1 = 1.0f - static_cast<float>(ay) / kPageSize;
            blank.texture = page;
            ++GlyphCount();
        } else {
            Log::Error(fmt::format("Font: glyph {} of size {} does not fit an atlas page",
                                   static_cast<uint32_t>(cp), size_));
        }
    }
    SDL_FreeSurface(rgba);
    return blank;
}

}  // namespace engine

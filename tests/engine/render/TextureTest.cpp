// Image files: a PNG is decoded to RGBA rows from the top, and a file that is not a PNG, whose
// header states a size beyond the limit or whose chunks run past its end is refused, naming the
// file, before anything is decoded.
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/save/SaveTestFolder.h"

using namespace engine;
using engine::test::SaveTestFolder;

namespace {

std::string BigEndian(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

// A 69-byte PNG: signature, a header stating the size, a small data chunk and the end chunk
// (checksums left zero: the size is read before any of it is checked).
std::string PngClaiming(std::uint32_t width, std::uint32_t height) {
    const std::string zero4(4, '\0');
    std::string png("\x89PNG\r\n\x1a\n", 8);
    png += BigEndian(13) + "IHDR" + BigEndian(width) + BigEndian(height);
    png += std::string("\x08\x06\x00\x00\x00", 5) + zero4;
    png += BigEndian(12) + "IDAT" + std::string(12, '\x01') + zero4;
    png += BigEndian(0) + "IEND" + zero4;
    return png;
}

TEST(Texture, ImagesThatCannotOrMustNotBeDecodedAreRefused) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;  // after "Cannot load image '<file>': "
    };
    const Case cases[] = {
        {"header claims 60000x60000", PngClaiming(60000, 60000),
         "its header says 60000x60000 pixels; images from 1 to 8192 pixels on a side are "
         "loaded"},
        {"too wide", PngClaiming(8193, 16), "its header says 8193x16 pixels"},
        {"too high", PngClaiming(16, 8193), "its header says 16x8193 pixels"},
        {"no pixels", PngClaiming(0, 16), "its header says 0x16 pixels"},
        {"not a PNG", "GIF89a" + std::string(40, '\0'), "not a PNG file"},
        {"cut off in the header", PngClaiming(4, 4).substr(0, 20), "not a PNG file"},
        // The decoder would inflate stale bytes for the 1.2 GB the data chunk claims (seconds).
        {"a chunk longer than the file",
         PngClaiming(4, 4).replace(33, 4, BigEndian(1195984556)),
         "it is cut short or damaged: the chunk at byte 33 claims 1195984556 bytes, more than the "
         "69-byte file holds"},
        {"cut off before the end chunk", PngClaiming(4, 4).substr(0, 60),
         "it is cut short or damaged: the file ends at byte 60 before its IEND chunk"},
        {"empty", "", "not a PNG file"},
    };
    ASSERT_EQ(PngClaiming(60000, 60000).size(), 69u);
    SaveTestFolder folder;
    const std::string file = folder.File("icon.png").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveTestFolder::WriteBytes(file, c.bytes);
        LogCapture log;
        EXPECT_EQ(Texture::LoadPNG(file), nullptr);
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.Entries()[0].text.rfind("Cannot load image '" + file + "': " + c.message, 0),
                  0u)
            << log.Entries()[0].text;
    }

    LogCapture log;
    EXPECT_EQ(Texture::LoadPNG(folder.Path().string()), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "': it is a directory, not an image file"), 1);
    EXPECT_EQ(Texture::LoadPNG(folder.File("none.png").string()), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "none.png': cannot open the file"), 1);
}

TEST(Texture, APngIsDecodedToRgbaRowsFromTheTop) {
    SaveTestFolder folder;
    const std::string file = folder.File("two.png").string();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 3, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_memset(s->pixels, 0, static_cast<size_t>(s->pitch) * s->h);
    auto* top = static_cast<std::uint8_t*>(s->pixels);
    top[0] = 255;  // red, opaque: the first pixel of the top row
    top[3] = 255;
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);

    auto texture = Texture::LoadPNG(file);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->height(), 3);
    EXPECT_EQ(texture->pixels()[0], 255);
    EXPECT_EQ(texture->pixels()[3], 255);
    EXPECT_EQ(texture->pixels()[4 * 2 * 3 - 1], 0);
}

}  // namespace

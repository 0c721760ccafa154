// Fuzz target: the bytes of an image file read by the PNG loader, with its checks of the size
// that the file's header states and of the chunks fitting in the file.
//
// An input is the file's bytes. The largest side is kept at 512 pixels here (the game's is
// Texture::kMaxSide) so that a header claiming a huge image stays cheap to try; the check is the
// same. An image that does not load must say why; one that loads has the size its header
// allowed and four bytes a pixel.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/render/Texture.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::uint32_t kMaxSide = 512;
    fuzz::QuietLog log;
    std::shared_ptr<engine::Texture> texture =
        engine::Texture::DecodePNG(fuzz::Text(data, size), "fuzz.png", kMaxSide);
    if (!texture) {
        fuzz::Check(log.Errors() == 1, "an image that does not load logs one error");
        fuzz::Check(log.Contains("fuzz.png"), "the error names the file");
        return 0;
    }
    const int w = texture->width(), h = texture->height();
    fuzz::Check(w >= 1 && h >= 1 && w <= static_cast<int>(kMaxSide) &&
                    h <= static_cast<int>(kMaxSide),
                "a loaded image has a size the check allowed");
    fuzz::Check(texture->pixels().size() == static_cast<std::size_t>(w) * h * 4,
                "a loaded image has four bytes a pixel");
    return 0;
}

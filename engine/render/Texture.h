// Texture: an RGBA8 image kept on the CPU, uploaded to the GPU by the OpenGL renderer when it is
// first drawn or after it changed (sprites, the glyph atlas, textures of materials).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture {
public:
    Texture(int width, int height);
    static std::shared_ptr<Texture> FromRGBA(int width, int height, std::vector<uint8_t> rgba);
    // The largest side of an image file that LoadPNG decodes (a 8192x8192 image takes 256 MB).
    static constexpr std::uint32_t kMaxSide = 8192;

    // Null (and an error in the log naming the file) when the file is missing, not a PNG, its
    // header states a side of 0 or above kMaxSide, or a chunk claims more bytes than the file
    // holds; the size and the chunks are checked before decoding.
    static std::shared_ptr<Texture> LoadPNG(const std::string& path);
    // The same for a PNG file's bytes in memory, `label` naming them in the error. A caller may
    // set a smaller largest side than kMaxSide.
    static std::shared_ptr<Texture> DecodePNG(std::string_view bytes, const std::string& label,
                                              std::uint32_t maxSide = kMaxSide);
    ~Texture();

    int width() const { return width_; }
    int height() const { return height_; }
    // width * height * 4, rows from the top (read from the file again if they were released).
    std::vector<uint8_t>& pixels() {
        if (released_) Restore();
        return pixels_;
    }
    const std::vector<uint8_t>& pixels() const {
        if (released_) Restore();
        return pixels_;
    }
    // Call after changing pixels(), so the renderer uploads them again.
    void MarkChanged() { ++version_; }

    // For an image read from a file: drops the CPU copy once the renderer holds its own (the
    // building's sprites would otherwise be kept twice); pixels() reads the file again.
    void ReleasePixels();
    bool HoldsPixels() const { return !released_; }
    uint64_t version() const { return version_; }

    // The renderer's handle and the version it uploaded (owned by the renderer).
    uint32_t gpuId = 0;
    uint64_t gpuVersion = 0;
    bool linearFilter = true;

private:
    void Restore() const;

    int width_, height_;
    mutable std::vector<uint8_t> pixels_;
    std::string file_;  // the image file the pixels came from; empty for built textures
    mutable bool released_ = false;
    uint64_t version_ = 1;
};

}  // namespace engine

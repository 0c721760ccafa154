// Texture construction and PNG loading (SDL2_image); the GPU copy is the renderer's business.
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

Texture::Texture(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * height_ * 4, 0) {}

namespace detail {
// GPU copies of destroyed textures, freed by the renderer on its next frame.
std::vector<uint32_t>& PendingTextureDeletes() {
    static std::vector<uint32_t> ids;
    return ids;
}
}  // namespace detail

Texture::~Texture() {
    if (gpuId) detail::PendingTextureDeletes().push_back(gpuId);
}

std::shared_ptr<Texture> Texture::FromRGBA(int width, int height, std::vector<uint8_t> rgba) {
    auto t = std::make_shared<Texture>(width, height);
    if (rgba.size() != t->pixels_.size()) {
        Log::Error(fmt::format("Texture::FromRGBA: {} bytes for a {}x{} image (expected {})",
                               rgba.size(), width, height, t->pixels_.size()));
        return nullptr;
    }
    t->pixels_ = std::move(rgba);
    return t;
}

namespace {

// The file's bytes; empty with `error` set when it cannot be read.
std::string ReadBytes(const std::string& path, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "it is a directory, not an image file";
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return {};
    }
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) error = "cannot read the file";
    return bytes;
}

// The size that a PNG's header (its first chunk, IHDR) states, read before any decoding so that
// a small file that claims a huge image costs nothing. False when the bytes are not a PNG.
bool ReadPngSize(std::string_view bytes, std::uint32_t& width, std::uint32_t& height) {
    constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    constexpr std::size_t kHeaderEnd = 8 + 4 + 4 + 8;  // signature, length, "IHDR", sizes
    if (bytes.size() < kHeaderEnd || bytes.substr(0, 8) != kSignature ||
        bytes.substr(12, 4) != "IHDR")
        return false;
    auto bigEndian = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    width = bigEndian(16);
    height = bigEndian(20);
    return true;
}

// The image's RGBA rows from the top; false (and an error in the log naming the file) when it
// cannot be read, is not a PNG, or states a size out of bounds.
bool DecodePNG(const std::string& path, int& outWidth, int& outHeight,
               std::vector<uint8_t>& pixels) {
    std::string error;
    const std::string bytes = ReadBytes(path, error);
    if (!error.empty()) {
        Log::Error(fmt::format("Cannot load image '{}': {}", path, error));
        return false;
    }
    std::uint32_t width = 0, height = 0;
    if (!ReadPngSize(bytes, width, height)) {
        Log::Error(fmt::format("Cannot load image '{}': not a PNG file", path));
        return false;
    }
    if (width == 0 || height == 0 || width > Texture::kMaxSide || height > Texture::kMaxSide) {
        Log::Error(
            fmt::format("Cannot load image '{}': its header says {}x{} pixels; images "
                        "from 1 to {} pixels on a side are loaded",
                        path, width, height, Texture::kMaxSide));
        return false;
    }
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        Log::Error(fmt::format("Cannot load image '{}': the file is larger than 2 GB", path));
        return false;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!loaded) {
        Log::Error(fmt::format("Cannot load image '{}': {}", path, IMG_GetError()));
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error(fmt::format("Cannot convert image '{}': {}", path, SDL_GetError()));
        return false;
    }
    outWidth = rgba->w;
    outHeight = rgba->h;
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    pixels.assign(row * static_cast<size_t>(rgba->h), 0);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(pixels.data() + y * row, src + static_cast<size_t>(y) * rgba->pitch, row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace

std::shared_ptr<Texture> Texture::LoadPNG(const std::string& path) {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    if (!DecodePNG(path, width, height, pixels)) return nullptr;
    auto t = std::make_shared<Texture>(0, 0);
    t->width_ = width;
    t->height_ = height;
    t->pixels_ = std::move(pixels);
    t->file_ = path;
    return t;
}

void Texture::ReleasePixels() {
    if (file_.empty() || released_) return;
    std::vector<uint8_t>().swap(pixels_);
    released_ = true;
}

void Texture::Restore() const {
    released_ = false;
    int width = 0, height = 0;
    if (DecodePNG(file_, width, height, pixels_) && width == width_ && height == height_) return;
    // The file changed or went away since it was loaded: transparent rather than out of bounds.
    Log::Error(fmt::format("Image '{}' could not be read again; its texture is left blank", file_));
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
}

}  // namespace engine

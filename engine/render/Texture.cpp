// Texture construction and PNG loading (SDL2_image); the GPU copy is the renderer's business.
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>
#include <string_view>

#include "engine/core/FileBytes.h"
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
    std::string bytes;
    switch (ReadFileBytes(path, bytes)) {
        case FileReadStatus::Read:
            break;
        case FileReadStatus::IsDirectory:
            error = "it is a directory, not an image file";
            break;
        case FileReadStatus::CannotOpen:
            error = "cannot open the file";
            break;
        case FileReadStatus::CannotRead:
            error = "cannot read the file";
            break;
    }
    return bytes;
}

constexpr std::size_t kPngSignatureSize = 8;

std::uint32_t ReadBigEndian(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// The size that a PNG's header (its first chunk, IHDR) states, read before any decoding so that
// a small file that claims a huge image costs nothing. False when the bytes are not a PNG.
bool ReadPngSize(std::string_view bytes, std::uint32_t& width, std::uint32_t& height) {
    constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", kPngSignatureSize);
    constexpr std::size_t kHeaderEnd = 8 + 4 + 4 + 8;  // signature, length, "IHDR", sizes
    if (bytes.size() < kHeaderEnd || bytes.substr(0, 8) != kSignature ||
        bytes.substr(12, 4) != "IHDR")
        return false;
    width = ReadBigEndian(bytes, 16);
    height = ReadBigEndian(bytes, 20);
    return true;
}

// Where a PNG's chunks (length, type, data, checksum) stop fitting in the file; empty when every
// chunk up to IEND fits. The decoder is not told when a read runs past the end of the bytes, so
// a chunk claiming more than the file holds would be inflated from stale data for as long as it
// claims: seconds of a frozen game for a small damaged file.
std::string ChunkProblem(std::string_view bytes) {
    constexpr std::size_t kChunkFrame = 4 + 4 + 4;  // length, type, checksum
    std::size_t at = kPngSignatureSize;
    while (true) {
        if (bytes.size() - at < kChunkFrame)
            return fmt::format("the file ends at byte {} before its IEND chunk", bytes.size());
        const std::uint32_t length = ReadBigEndian(bytes, at);
        if (length > bytes.size() - at - kChunkFrame)
            return fmt::format(
                "the chunk at byte {} claims {} bytes, more than the {}-byte file holds", at,
                length, bytes.size());
        if (bytes.substr(at + 4, 4) == "IEND") return {};
        at += kChunkFrame + length;
    }
}

}  // namespace

std::shared_ptr<Texture> Texture::LoadPNG(const std::string& path) {
    std::string error;
    const std::string bytes = ReadBytes(path, error);
    if (!error.empty()) {
        Log::Error(fmt::format("Cannot load image '{}': {}", path, error));
        return nullptr;
    }
    std::shared_ptr<Texture> t = DecodePNG(bytes, path);
    if (t) t->file_ = path;
    return t;
}

void Texture::ReleasePixels() {
    if (file_.empty() || released_) return;
    std::vector<uint8_t>().swap(pixels_);
    released_ = true;
}

void Texture::Restore() const {
    released_ = false;
    std::shared_ptr<Texture> again = LoadPNG(file_);
    if (again && again->width_ == width_ && again->height_ == height_) {
        pixels_ = std::move(again->pixels_);
        return;
    }
    // The file changed or went away since it was loaded: transparent rather than out of bounds.
    Log::Error(fmt::format("Image '{}' could not be read again; its texture is left blank", file_));
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
}

std::shared_ptr<Texture> Texture::DecodePNG(std::string_view bytes, const std::string& label,
                                            std::uint32_t maxSide) {
    std::uint32_t width = 0, height = 0;
    if (!ReadPngSize(bytes, width, height)) {
        Log::Error(fmt::format("Cannot load image '{}': not a PNG file", label));
        return nullptr;
    }
    if (width == 0 || height == 0 || width > maxSide || height > maxSide) {
        Log::Error(
            fmt::format("Cannot load image '{}': its header says {}x{} pixels; images "
                        "from 1 to {} pixels on a side are loaded",
                        label, width, height, maxSide));
        return nullptr;
    }
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        Log::Error(fmt::format("Cannot load image '{}': the file is larger than 2 GB", label));
        return nullptr;
    }
    if (const std::string problem = ChunkProblem(bytes); !problem.empty()) {
        Log::Error(fmt::format("Cannot load image '{}': it is cut short or damaged: {}", label,
                               problem));
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!loaded) {
        Log::Error(fmt::format("Cannot load image '{}': {}", label, IMG_GetError()));
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error(fmt::format("Cannot convert image '{}': {}", label, SDL_GetError()));
        return nullptr;
    }
    auto t = std::make_shared<Texture>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(t->pixels_.data() + y * row, src + static_cast<size_t>(y) * rgba->pitch, row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return t;
}

}  // namespace engine

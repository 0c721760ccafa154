// Texture construction and PNG loading (SDL2_image); the GPU copy is the renderer's business.
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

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

std::shared_ptr<Texture> Texture::LoadPNG(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Error(fmt::format("Cannot load image '{}': {}", path, IMG_GetError()));
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error(fmt::format("Cannot convert image '{}': {}", path, SDL_GetError()));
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

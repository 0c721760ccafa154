// Sprite: loading and caching pictures by name.
#include "engine/ui/Sprite.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// A null entry remembers a missing sprite so the error is logged once.
std::map<std::string, std::shared_ptr<Sprite>>& Cache() {
    static std::map<std::string, std::shared_ptr<Sprite>> cache;
    // The map is built on the first call, so code that runs during static initialisation can
    // already use it.
    return cache;
}

// A missing description is normal and gives the default border without a log line. A malformed one
// is logged and gives the same default, so a bad border does not stop its picture from loading.
Vector4 ReadBorder(const std::string& path) {
    std::ifstream in(path);
    if (!in) return {};
    // The false argument turns exceptions off: a syntax error comes back as a discarded value,
    // tested next.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("border")) {
        Log::Error(fmt::format("Sprite: {} is not a sprite description", path));
        return {};
    }
    const auto& b = j["border"];
    if (!b.is_array() || b.size() != 4) {
        Log::Error(fmt::format("Sprite: {}: border must be [left, bottom, right, top]", path));
        return {};
    }
    for (const auto& v : b)
        if (!v.is_number()) {
            Log::Error(fmt::format("Sprite: {}: border must be numbers", path));
            return {};
        }
    return {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
}
}  // namespace

std::shared_ptr<Sprite> Sprite::Get(const std::string& name) {
    if (name.empty()) return nullptr;
    auto& cache = Cache();
    // A hit may be a null entry. It is returned as it is, so a missing file is not looked for
    // again until ClearCache or a Create under that name.
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string path = Paths::Data("sprites/" + name + ".png");
    std::shared_ptr<Texture> texture;
    std::error_code ec;
    // With an error_code, a failed check reads as false instead of throwing.
    if (std::filesystem::exists(path, ec))
        texture = Texture::LoadPNG(path);  // logs its failure
    else
        Log::Error(fmt::format("Sprite '{}' not found ({})", name, path));
    if (!texture) {
        cache[name] = nullptr;
        return nullptr;
    }
    // The empty name keeps Create from registering the sprite; the real name and the cache entry
    // are set below.
    auto sprite =
        Create("", std::move(texture), ReadBorder(Paths::Data("sprites/" + name + ".json")));
    sprite->name_ = name;
    cache[name] = sprite;
    return sprite;
}

// A non-empty name replaces the cached entry, even a null one. Holders of the earlier sprite keep
// it through their shared_ptr.
std::shared_ptr<Sprite> Sprite::Create(const std::string& name, std::shared_ptr<Texture> texture,
                                       Vector4 border) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name_ = name;
    sprite->texture_ = std::move(texture);
    sprite->border_ = border;
    if (!name.empty()) Cache()[name] = sprite;
    return sprite;
}

void Sprite::ClearCache() {
    Cache().clear();
}

Vector2 Sprite::size() const {
    if (!texture_) return {};
    return {static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
}

}  // namespace engine

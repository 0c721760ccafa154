// Sprite: loading and caching pictures by name.
#include "engine/ui/Sprite.h"

#include <filesystem>
#include <map>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Reflect.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// A null entry remembers a missing sprite so the error is logged once.
std::map<std::string, std::shared_ptr<Sprite>>& Cache() {
    static std::map<std::string, std::shared_ptr<Sprite>> cache;
    return cache;
}

// The nine-slice border of a sprite's description file; none when the sprite has no file.
Vector4 ReadBorder(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return {};
    Json j;
    std::string error;
    if (!JsonFile::Read(path, j, error)) {
        Log::Error("Sprite: " + error);
        return {};
    }
    if (!j.is_object() || !j.contains("border")) {
        Log::Error(fmt::format("Sprite: {} is not a sprite description", path));
        return {};
    }
    const Json& b = j["border"];
    if (!b.is_array() || b.size() != 4) {
        Log::Error(fmt::format("Sprite: {}: border must be [left, bottom, right, top]", path));
        return {};
    }
    Vector4 border;
    try {
        detail::ReadNumbers(b, &border.x, 4);
    } catch (const FieldError& e) {
        Log::Error(fmt::format("Sprite: {}: border: {}", path, e.what()));
        return {};
    }
    return border;
}
}  // namespace

std::shared_ptr<Sprite> Sprite::Get(const std::string& name) {
    if (name.empty()) return nullptr;
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string path = Paths::Data("sprites/" + name + ".png");
    std::shared_ptr<Texture> texture;
    std::error_code ec;  // a name too long for a file name is not found, not thrown
    if (!std::filesystem::exists(path, ec)) {
        Log::Error(fmt::format("Sprite '{}' not found ({})", Excerpt(name),
                               Excerpt(path, kPathExcerptBytes)));
    } else {
        texture = Texture::LoadPNG(path);  // which says why it cannot
    }
    if (!texture) {
        cache[name] = nullptr;
        return nullptr;
    }
    auto sprite =
        Create("", std::move(texture), ReadBorder(Paths::Data("sprites/" + name + ".json")));
    sprite->name_ = name;
    cache[name] = sprite;
    return sprite;
}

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

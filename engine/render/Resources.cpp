// Loading and caching of materials and textures from the data folder.
#include "engine/render/Resources.h"

#include <filesystem>
#include <map>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Each loader looks in its map first, then reads the file and stores the result only once it is
// complete. A failed load is therefore tried, and logged, again on the next request. A material
// gets its texture through LoadTexture, so one call can fill both maps. The Put methods write to
// the same maps, and what they store is found before a file is looked for.
std::map<std::string, std::shared_ptr<Material>>& Materials() {
    static std::map<std::string, std::shared_ptr<Material>> m;
    return m;
}
std::map<std::string, std::shared_ptr<Texture>>& Textures() {
    static std::map<std::string, std::shared_ptr<Texture>> t;
    return t;
}

// Gives the spellings of one material a single cache entry: "Materials/Line.json" loses its first
// ten characters and its last five and becomes "Line". A bare ".json" is not longer than five
// characters and is kept.
std::string MaterialKey(const std::string& path) {
    std::string key = path;
    for (const char* prefix : {"Materials/", "materials/", "material/"})
        if (key.rfind(prefix, 0) == 0) key = key.substr(std::string(prefix).size());
    if (key.size() > 5 && key.compare(key.size() - 5, 5, ".json") == 0) key.resize(key.size() - 5);
    return key;
}

// The field codecs need a context to read with. This one drops references, and the fields a
// material reads are colours, vectors and a name.
struct NoRefs : ReadContext {
    void DeferRef(const std::string&, std::function<std::string(GameObject*)>) override {}
};

}  // namespace

std::shared_ptr<Material> Resources::LoadMaterial(const std::string& path) {
    std::string key = MaterialKey(path);
    if (auto it = Materials().find(key); it != Materials().end()) return it->second;
    std::string file = Paths::Data("materials/" + key + ".json");
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        Log::Error(fmt::format("Material '{}' not found ({})", Excerpt(path),
                               Excerpt(file, kPathExcerptBytes)));
        return nullptr;
    }
    Json j;
    std::string error;
    if (!JsonFile::Read(file, j, error)) {
        Log::Error(fmt::format("Material '{}': {}", path, error));
        return nullptr;
    }
    // Fields that the file leaves out keep the values of a new Material.
    auto material = std::make_shared<Material>();
    material->name = key;
    try {
        if (!j.is_object()) throw FieldError("expected an object");
        NoRefs ctx;
        for (auto& [field, value] : j.items()) {
            try {
                if (field == "color") {
                    FieldCodec<Color>::Read(material->color, value, ctx);
                } else if (field == "texture") {
                    std::string name;
                    FieldCodec<std::string>::Read(name, value, ctx);
                    // A texture that cannot be loaded comes back null, and the material still
                    // loads without it.
                    material->mainTexture = LoadTexture(name);
                } else if (field == "offset") {
                    FieldCodec<Vector2>::Read(material->mainTextureOffset, value, ctx);
                } else if (field == "scale") {
                    FieldCodec<Vector2>::Read(material->mainTextureScale, value, ctx);
                } else {
                    throw FieldError("unknown field");
                }
            } catch (const FieldError& e) {
                // Adds the field's name on the way to the outer handler, which gives up the whole
                // material, so one bad field leaves nothing cached.
                throw FieldError(fmt::format("field '{}': {}", Excerpt(field), e.what()));
            }
        }
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Material '{}' ({}): {}", path, file, e.what()));
        return nullptr;
    }
    Materials()[key] = material;
    return material;
}

// The name is used as it stands: "Wall" reads sprites/Wall.png, while "Wall.png" would look for
// Wall.png.png.
std::shared_ptr<Texture> Resources::LoadTexture(const std::string& name) {
    if (auto it = Textures().find(name); it != Textures().end()) return it->second;
    std::string file = Paths::Data("sprites/" + name + ".png");
    std::error_code ec;  // a name too long for a file name is not found, not thrown
    if (!std::filesystem::exists(file, ec)) {
        Log::Error(fmt::format("Texture '{}' not found ({})", Excerpt(name),
                               Excerpt(file, kPathExcerptBytes)));
        return nullptr;
    }
    auto texture = Texture::LoadPNG(file);
    if (texture) Textures()[name] = texture;
    return texture;
}

// Replaces an earlier entry under the same key; users that hold the old material keep it.
void Resources::PutMaterial(const std::string& path, std::shared_ptr<Material> material) {
    Materials()[MaterialKey(path)] = std::move(material);
}

void Resources::PutTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    Textures()[name] = std::move(texture);
}

// Drops only the cache's share: objects still in use live on, and the next load makes a separate
// copy.
void Resources::Clear() {
    Materials().clear();
    Textures().clear();
}

}  // namespace engine

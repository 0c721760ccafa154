// Resources: materials and textures loaded from the data folder by path, cached so that every
// user shares one copy. Materials: data/materials/<name>.json, { "color": ..., "texture":
// "<sprite name>", "offset": [x, y], "scale": [x, y] }; textures: data/sprites/<name>.png.
#pragma once

#include <memory>
#include <string>

namespace engine {

class Material;
class Texture;

class Resources {
public:
    // "Materials/Line", "material/Line" and "Line" all name data/materials/Line.json. Null (and an
    // error in the log) when the file is missing or malformed.
    static std::shared_ptr<Material> LoadMaterial(const std::string& path);
    // A sprite's texture by name (data/sprites/<name>.png); null with an error when missing.
    static std::shared_ptr<Texture> LoadTexture(const std::string& name);
    // Registers a material or texture under a name (tests, generated resources).
    static void PutMaterial(const std::string& path, std::shared_ptr<Material> material);
    static void PutTexture(const std::string& name, std::shared_ptr<Texture> texture);
    static void Clear();
};

}  // namespace engine

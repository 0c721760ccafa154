// Sprite: a picture for UI images, a PNG under data/sprites/<name>.png loaded once by name, with
// optional nine-slice borders from data/sprites/<name>.json ({"border": [left, bottom, right,
// top]}).
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Texture;

class Sprite {
public:
    // The cached sprite; null (and one error in the log per name) when the file is missing.
    static std::shared_ptr<Sprite> Get(const std::string& name);
    // A sprite over a texture made in code (registered under `name` when it is not empty).
    static std::shared_ptr<Sprite> Create(const std::string& name, std::shared_ptr<Texture> texture,
                                          Vector4 border = {});
    static void ClearCache();

    const std::string& name() const { return name_; }
    const Texture* texture() const { return texture_.get(); }
    // Pixel size of the picture.
    Vector2 size() const;
    // Nine-slice borders in pixels: x left, y bottom, z right, w top.
    Vector4 border() const { return border_; }

private:
    std::string name_;
    std::shared_ptr<Texture> texture_;
    Vector4 border_;
};

}  // namespace engine

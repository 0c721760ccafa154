// Material: how a surface is drawn by the lit shader (colour times an optional texture, with the
// texture's offset and scale). Shared through std::shared_ptr; renderers hold the same one.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Texture;

class Material {
public:
    Material() = default;
    explicit Material(Color c) : color(c) {}

    std::string name;
    Color color = Color::white();
    std::shared_ptr<Texture> mainTexture;
    // The "_MainTex" property's offset and scale, kept as fields for the per-frame paths.
    Vector2 mainTextureOffset;
    Vector2 mainTextureScale{1, 1};

    // Offset and scale by texture property name; "_MainTex" is the main texture.
    void SetTextureOffset(const std::string& property, Vector2 offset);
    Vector2 GetTextureOffset(const std::string& property) const;
    void SetTextureScale(const std::string& property, Vector2 scale);
    Vector2 GetTextureScale(const std::string& property) const;

    // A copy to change without touching the original (a renderer's own material).
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

private:
    std::map<std::string, Vector2> offsets_;
    std::map<std::string, Vector2> scales_;
};

}  // namespace engine

// MaterialPropertyBlock: values one renderer draws with in place of its material's, by property
// name ("_Color", "_MainTex", ...), so many renderers can share one material and still differ.
// An empty block overrides nothing. Renderers keep a copy of the block they are given.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class MaterialPropertyBlock {
public:
    // The material colour's property name.
    static constexpr const char* colorProperty = "_Color";
    // The main texture's property name (for its offset).
    static constexpr const char* mainTextureProperty = "_MainTex";

    bool isEmpty() const { return colors_.empty() && floats_.empty() && offsets_.empty(); }
    void Clear() {
        colors_.clear();
        floats_.clear();
        offsets_.clear();
    }

    void SetColor(const std::string& name, Color value) { colors_[name] = value; }
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    // A texture property's offset; "_MainTex" is the main texture.
    void SetTextureOffset(const std::string& name, Vector2 offset) { offsets_[name] = offset; }

    // The override, or nothing when the block leaves the property to the material.
    std::optional<Color> GetColor(const std::string& name) const { return Find(colors_, name); }
    std::optional<float> GetFloat(const std::string& name) const { return Find(floats_, name); }
    std::optional<Vector2> GetTextureOffset(const std::string& name) const {
        return Find(offsets_, name);
    }

    bool operator==(const MaterialPropertyBlock&) const = default;

private:
    template <class V>
    static std::optional<V> Find(const std::map<std::string, V>& values, const std::string& name) {
        auto it = values.find(name);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }

    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, Vector2> offsets_;
};

}  // namespace engine

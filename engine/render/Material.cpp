// Material texture-property access; "_MainTex" maps onto the main texture's fields.
#include "engine/render/Material.h"

namespace engine {
namespace {
// Routes texture offsets and scales by property name: the main texture's name goes to the plain
// fields, other names to maps. Setter and getter must branch alike, or a value written would not
// be read back.
constexpr const char* kMainTex = "_MainTex";
}

void Material::SetTextureOffset(const std::string& property, Vector2 offset) {
    if (property == kMainTex)
        mainTextureOffset = offset;
    else
        offsets_[property] = offset;
}

Vector2 Material::GetTextureOffset(const std::string& property) const {
    if (property == kMainTex) return mainTextureOffset;
    auto it = offsets_.find(property);
    // A name never set reads as no offset, without adding an entry.
    return it == offsets_.end() ? Vector2{} : it->second;
}

void Material::SetTextureScale(const std::string& property, Vector2 scale) {
    if (property == kMainTex)
        mainTextureScale = scale;
    else
        scales_[property] = scale;
}

Vector2 Material::GetTextureScale(const std::string& property) const {
    if (property == kMainTex) return mainTextureScale;
    auto it = scales_.find(property);
    // The default scale is one, leaving the texture its size.
    return it == scales_.end() ? Vector2{1, 1} : it->second;
}

}  // namespace engine

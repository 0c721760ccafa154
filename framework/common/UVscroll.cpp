// Texture scrolling: the offset is game time times the speeds, never wrapped.
#include "framework/common/UVscroll.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"

namespace Kelvo::Common {

void UVscroll::Start() {
    rend = GetComponent<engine::MeshRenderer>();
    engine::MeshRenderer* r = rend.get();
    // Zero without a renderer, so every materialId fails the range check below and a null r is
    // never dereferenced.
    int count = r ? static_cast<int>(r->sharedMaterials.size()) : 0;
    if (materialId < 0 || materialId >= count) {
        engine::Log::Error(fmt::format("UVscroll on '{}': no material {} ({} on the renderer)",
                                       gameObject()->name, materialId, count));
        return;
    }
    if (materialId == 0) {
        material_ = r->material();
    } else if (r->sharedMaterials[materialId]) {
        // The clone must go back into the slot, or Update would move a copy the renderer does not
        // hold. An empty slot leaves material_ null, which Update skips.
        material_ = r->sharedMaterials[materialId]->Clone();
        r->sharedMaterials[materialId] = material_;
    }
}

void UVscroll::Update() {
    if (!material_ || !rend) return;
    float t = engine::Time::time();
    // At t = 3 with a speed of 0.5 the offset is 1.5, however many frames have passed.
    material_->SetTextureOffset("_MainTex", {t * scrollSpeedX, t * scrollSpeedY});
}

}  // namespace Kelvo::Common

ENGINE_REGISTER_COMPONENT_AS(Kelvo::Common::UVscroll, UVscroll)

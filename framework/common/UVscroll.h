// Scrolls the main texture of one of its renderer's materials with game time.
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/render/MeshRenderer.h"

namespace Kelvo::Common {

class UVscroll : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<UVscroll>& f) {
        f("materialId", &UVscroll::materialId);
        f("scrollSpeedX", &UVscroll::scrollSpeedX);
        f("scrollSpeedY", &UVscroll::scrollSpeedY);
    }

    int32_t materialId = 0;
    float scrollSpeedX = 0.5f;
    float scrollSpeedY = 0.5f;
    engine::Ref<engine::MeshRenderer> rend;

protected:
    void Start() override;
    void Update() override;

private:
    // This renderer's own copy of the scrolled material, so other renderers stay still.
    std::shared_ptr<engine::Material> material_;
};

}  // namespace Kelvo::Common

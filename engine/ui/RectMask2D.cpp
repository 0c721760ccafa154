// RectMask2D and Mask: registration (the UI system's walk applies the clip).
#include "engine/ui/RectMask2D.h"

#include "engine/core/Reflect.h"

namespace engine {

void Mask::Reflect(Fields<Mask>& f) {
    f("showMaskGraphic", &Mask::showMaskGraphic);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::RectMask2D, RectMask2D)
ENGINE_REGISTER_COMPONENT_AS(engine::Mask, Mask)

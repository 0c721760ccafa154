// LayoutElement: registration and fields.
#include "engine/ui/LayoutElement.h"

#include "engine/core/Reflect.h"

namespace engine {

// Binds the saved names to the fields. ignoreLayout and layoutPriority map to ignoreLayout_ and
// priority, because the plain names belong to the interface methods that return them.
void LayoutElement::Reflect(Fields<LayoutElement>& f) {
    f("ignoreLayout", &LayoutElement::ignoreLayout_);
    f("minWidth", &LayoutElement::minWidth);
    f("minHeight", &LayoutElement::minHeight);
    f("preferredWidth", &LayoutElement::preferredWidth);
    f("preferredHeight", &LayoutElement::preferredHeight);
    f("flexibleWidth", &LayoutElement::flexibleWidth);
    f("flexibleHeight", &LayoutElement::flexibleHeight);
    f("layoutPriority", &LayoutElement::priority);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::LayoutElement, LayoutElement)

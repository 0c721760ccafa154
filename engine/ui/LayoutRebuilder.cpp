// LayoutRebuilder: inputs bottom-up, then controllers top-down, horizontal before vertical.
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCast.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// Rebuilds the layout of one subtree at once, or marks it for a later pass. For each axis one walk
// gathers sizes from children to parents and a second applies them from parents to children, both
// skipping inactive objects and disabled components.
void CalcInputs(GameObject* go, int axis) {
    for (auto& ch : go->children())
        if (ch->IsAlive() && ch->activeInHierarchy()) CalcInputs(ch.get(), axis);
    for (auto& c : go->components())
        if (auto* e = UiCast<ILayoutElement>(c.get()); e && c->isActiveAndEnabled())
            e->CalculateLayoutInput(axis);
}

void SetLayout(GameObject* go, int axis) {
    // The first pass runs self controllers, so a group on the same object arranges its children
    // within the size already fitted.
    for (int pass = 0; pass < 2; ++pass)
        for (auto& c : go->components())
            if (auto* l = UiCast<ILayoutController>(c.get());
                l && c->isActiveAndEnabled() && l->isSelfController() == (pass == 0))
                l->SetLayout(axis);
    for (auto& ch : go->children())
        if (ch->IsAlive() && ch->activeInHierarchy()) SetLayout(ch.get(), axis);
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    // A null or inactive root is left as it is.
    if (!root || !root->gameObject() || !root->gameObject()->activeInHierarchy()) return;
    // The vertical walks must follow the finished horizontal ones, since they may read the new
    // widths.
    for (int axis = 0; axis < 2; ++axis) {
        CalcInputs(root->gameObject(), axis);
        SetLayout(root->gameObject(), axis);
    }
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (rect) UiSystem::MarkLayoutDirty(rect->gameObject());
}

}  // namespace engine

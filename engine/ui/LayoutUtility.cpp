// LayoutUtility: combining the layout elements of one object.
#include "engine/ui/LayoutUtility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCast.h"

namespace engine {

namespace {
// Reduces the layout elements on one object to a single number per query. Each size query hands a
// small getter to one shared scan, which skips dead or disabled components and negative answers,
// then keeps the value with the highest priority. Nothing is cached, so every query walks the
// components again.
template <class Get>
float Property(const RectTransform* rt, float fallback, Get get) {
    if (!rt) return fallback;
    float value = fallback;
    int priority = -1 << 30;
    for (auto& c : rt->gameObject()->components()) {
        auto* e = UiCast<ILayoutElement>(c.get());
        if (!e || !c->IsAlive() || !c->isActiveAndEnabled()) continue;
        float v = get(e);
        if (v < 0) continue;
        int p = e->layoutPriority();
        // With (priority, value) pairs (1, 50), (1, 80) and (0, 200) the result is 80: the tie
        // takes the larger value and the 200 loses on priority.
        if (p > priority) {
            priority = p;
            value = v;
        } else if (p == priority && v > value) {
            value = v;
        }
    }
    return value;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rt, int axis) {
    return Property(rt, 0, [axis](ILayoutElement* e) { return e->minSize(axis); });
}

float LayoutUtility::GetPreferredSize(const RectTransform* rt, int axis) {
    float pref = Property(rt, 0, [axis](ILayoutElement* e) { return e->preferredSize(axis); });
    return std::max(GetMinSize(rt, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rt, int axis) {
    return Property(rt, 0, [axis](ILayoutElement* e) { return e->flexibleSize(axis); });
}

// Unlike the size queries, this one needs a non-null rt.
bool LayoutUtility::IgnoresLayout(const RectTransform* rt) {
    for (auto& c : rt->gameObject()->components())
        if (auto* i = UiCast<ILayoutIgnorer>(c.get()); i && c->isActiveAndEnabled())
            if (i->ignoreLayout()) return true;
    return false;
}

}  // namespace engine

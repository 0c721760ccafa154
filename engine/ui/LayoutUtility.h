// LayoutUtility: an element's min, preferred and flexible size along an axis, from the layout
// elements on its object (highest priority wins; a negative value means no opinion).
#pragma once

namespace engine {

class RectTransform;

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rt, int axis);
    // Never less than the min size.
    static float GetPreferredSize(const RectTransform* rt, int axis);
    static float GetFlexibleSize(const RectTransform* rt, int axis);
    // Whether layout groups leave this element out.
    static bool IgnoresLayout(const RectTransform* rt);
};

}  // namespace engine

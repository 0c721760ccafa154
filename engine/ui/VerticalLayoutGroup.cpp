// VerticalLayoutGroup: the sizes it asks for and where it puts its children.
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCast.h"

namespace engine {

// Works one axis at a time: CalculateLayoutInput gathers the children's sizes into totals_ (the
// widest for width, the sum for height), and SetLayout turns the rect's actual size into child
// positions and sizes. Both refill children_ first and read each child through ChildSizes, so
// measuring and placing use the same figures. SetLayout(1) reads totals_[1], so
// CalculateLayoutInput(1) must run before it; the width branch needs only the rect and the
// children.
void RectOffset::Reflect(Fields<RectOffset>& f) {
    f("left", &RectOffset::left);
    f("right", &RectOffset::right);
    f("top", &RectOffset::top);
    f("bottom", &RectOffset::bottom);
}

void VerticalLayoutGroup::Reflect(Fields<VerticalLayoutGroup>& f) {
    f("padding", &VerticalLayoutGroup::padding);
    f("spacing", &VerticalLayoutGroup::spacing);
    f("childAlignment", &VerticalLayoutGroup::childAlignment);
    f("childControlWidth", &VerticalLayoutGroup::childControlWidth);
    f("childControlHeight", &VerticalLayoutGroup::childControlHeight);
    f("childForceExpandWidth", &VerticalLayoutGroup::childForceExpandWidth);
    f("childForceExpandHeight", &VerticalLayoutGroup::childForceExpandHeight);
}

// Children skipped here take up neither room nor spacing in the stack.
void VerticalLayoutGroup::CollectChildren() {
    children_.clear();
    for (auto& ch : gameObject()->children()) {
        if (!ch->IsAlive() || !ch->activeInHierarchy()) continue;
        auto* rt = UiCast<RectTransform>(ch->transform());
        if (rt && !LayoutUtility::IgnoresLayout(rt)) children_.push_back(rt);
    }
}

void VerticalLayoutGroup::ChildSizes(RectTransform* child, int axis, float& min, float& pref,
                                     float& flex) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    if (!control) {
        // Minimum equals preferred for an uncontrolled child, so a lack of room never shrinks its
        // slot.
        min = pref = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
        flex = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        pref = LayoutUtility::GetPreferredSize(child, axis);
        flex = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Expansion gives even an uncontrolled child a share of the surplus; SetLayout then shifts it
    // within that share instead of resizing it.
    if (expand) flex = std::max(flex, 1.0f);
}

void VerticalLayoutGroup::CalculateLayoutInput(int axis) {
    CollectChildren();
    float pad = Padding(axis);
    float totalMin = pad, totalPref = pad, totalFlex = 0;
    bool across = axis == 0;  // the width runs across a vertical stack
    for (RectTransform* c : children_) {
        float mn, pr, fl;
        ChildSizes(c, axis, mn, pr, fl);
        if (across) {
            totalMin = std::max(mn + pad, totalMin);
            totalPref = std::max(pr + pad, totalPref);
            totalFlex = std::max(fl, totalFlex);
        } else {
            totalMin += mn + spacing;
            totalPref += pr + spacing;
            totalFlex += fl;
        }
    }
    // The loop adds a spacing after each child, one too many: three children of 20 with spacing 5
    // and no padding reach 75, corrected to 70. With no children only the padding remains.
    if (!across && !children_.empty()) {
        totalMin -= spacing;
        totalPref -= spacing;
    }
    totals_[axis][0] = totalMin;
    totals_[axis][1] = std::max(totalMin, totalPref);
    totals_[axis][2] = totalFlex;
}

float VerticalLayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    auto* rt = UiCast<RectTransform>(gameObject()->transform());
    float available = rt ? (axis == 0 ? rt->rect().width : rt->rect().height) : 0;
    float surplus = available - (requiredWithoutPadding + Padding(axis));
    int a = static_cast<int>(childAlignment);
    // The anchor is read as rows of three: 5 gives 5 % 3 = 2, so 1.0 across, and 5 / 3 = 1, so 0.5
    // down.
    float alignment = axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * alignment;
}

void VerticalLayoutGroup::SetLayout(int axis) {
    auto* rt = UiCast<RectTransform>(gameObject()->transform());
    if (!rt) return;
    CollectChildren();
    float size = axis == 0 ? rt->rect().width : rt->rect().height;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    int a = static_cast<int>(childAlignment);
    float alignment = axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
    // Children are placed from the left edge (width) or the top edge (height).
    bool fromMax = axis == 1;
    // `childSize` is the slot. An uncontrolled child keeps its own size and the rest of the slot
    // is split by alignment: slot 50, own size 30 and alignment 0.5 move it by 10.
    auto place = [&](RectTransform* c, float pos, float childSize, float mn) {
        (void)mn;
        if (control) {
            c->SetInsetAndSizeFromParentEdge(axis, fromMax, pos, childSize);
        } else {
            float own = axis == 0 ? c->sizeDelta().x : c->sizeDelta().y;
            c->SetInsetAndSizeFromParentEdge(axis, fromMax, pos + (childSize - own) * alignment,
                                             own);
        }
    };
    if (axis == 0) {
        float inner = size - Padding(0);
        for (RectTransform* c : children_) {
            float mn, pr, fl;
            ChildSizes(c, 0, mn, pr, fl);
            // With size 200, padding 10 on both sides, minimum 50 and preferred 100, a child
            // without flex gets 100 and one with flex gets the inner 180.
            float required = Mathf::Clamp(inner, mn, fl > 0 ? size : pr);
            place(c, StartOffset(0, required), required, mn);
        }
        return;
    }
    float pos = static_cast<float>(padding.top);
    float multiplier = 0;
    float surplus = size - totals_[1][1];
    if (surplus > 0) {
        // Without flex nobody can absorb the surplus (and the division below would be by zero), so
        // the whole stack is moved by the alignment. StartOffset adds the padding itself, hence
        // the subtraction.
        if (totals_[1][2] == 0)
            pos = StartOffset(1, totals_[1][1] - Padding(1));
        else
            multiplier = surplus / totals_[1][2];
    }
    float lerp = 0;
    // Minimum 100, preferred 200 and size 150 give 0.5, so each child lands halfway between its
    // two sizes. Below the minimum the clamp holds children at their minimum and the stack
    // overflows.
    if (totals_[1][0] != totals_[1][1])
        lerp = Mathf::Clamp01((size - totals_[1][0]) / (totals_[1][1] - totals_[1][0]));
    for (RectTransform* c : children_) {
        float mn, pr, fl;
        ChildSizes(c, 1, mn, pr, fl);
        float childSize = Mathf::LerpUnclamped(mn, pr, lerp) + fl * multiplier;
        place(c, pos, childSize, mn);
        pos += childSize + spacing;
    }
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::VerticalLayoutGroup, VerticalLayoutGroup)

// VerticalLayoutGroup: stacks its active children top to bottom inside its padding, with
// spacing, aligning them and optionally sizing and stretching them.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// Holds the settings that the layout calls read, and keeps in totals_ what CalculateLayoutInput
// measured for each axis. The size getters only return those stored figures, so they describe the
// last measurement of that axis and give 0 before the first one.
template <class T>
class Fields;
class RectTransform;

struct RectOffset {
    static void Reflect(Fields<RectOffset>& f);
    int left = 0, right = 0, top = 0, bottom = 0;
};

class VerticalLayoutGroup : public Behaviour, public ILayoutElement, public ILayoutController {
public:
    static void Reflect(Fields<VerticalLayoutGroup>& f);

    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    // When off, a child keeps its sizeDelta on that axis; when on, its size comes from its
    // minimum, preferred and flexible sizes.
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void CalculateLayoutInput(int axis) override;
    float minSize(int axis) const override { return totals_[axis][0]; }
    float preferredSize(int axis) const override { return totals_[axis][1]; }
    float flexibleSize(int axis) const override { return totals_[axis][2]; }
    void SetLayout(int axis) override;

private:
    void CollectChildren();
    void ChildSizes(RectTransform* child, int axis, float& min, float& pref, float& flex) const;
    float StartOffset(int axis, float requiredWithoutPadding) const;
    float Padding(int axis) const {
        return static_cast<float>(axis == 0 ? padding.left + padding.right
                                            : padding.top + padding.bottom);
    }

    std::vector<RectTransform*> children_;  // valid during one layout pass
    // First index: axis (0 width, 1 height). Second index: minimum, preferred, flexible.
    float totals_[2][3] = {};
};

}  // namespace engine

// LayoutElement: sizes set by hand that override what an element's graphics report to layout
// groups (-1 leaves a size to the other elements), or leaves the element out of layout.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

template <class T>
class Fields;

class LayoutElement : public Behaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    static void Reflect(Fields<LayoutElement>& f);

    bool ignoreLayout_ = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    int priority = 1;

    float minSize(int axis) const override { return axis == 0 ? minWidth : minHeight; }
    float preferredSize(int axis) const override {
        return axis == 0 ? preferredWidth : preferredHeight;
    }
    float flexibleSize(int axis) const override {
        return axis == 0 ? flexibleWidth : flexibleHeight;
    }
    int layoutPriority() const override { return priority; }
    bool ignoreLayout() const override { return ignoreLayout_; }
};

}  // namespace engine

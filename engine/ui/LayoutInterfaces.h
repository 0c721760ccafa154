// The layout protocol: elements report min/preferred/flexible sizes per axis (0 horizontal,
// 1 vertical), controllers set rect sizes. Each axis runs inputs bottom-up, then controllers
// top-down; horizontal first, so heights that depend on width (wrapped text) are right.
#pragma once

namespace engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInput(int /*axis*/) {}
    // A negative value means "no opinion" and lets lower priority elements decide.
    virtual float minSize(int axis) const = 0;
    virtual float preferredSize(int axis) const = 0;
    virtual float flexibleSize(int axis) const = 0;
    virtual int layoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayout(int axis) = 0;
    // Self controllers (size fitters) run before the group controllers of the same object.
    virtual bool isSelfController() const { return false; }
};

// An element that layout groups leave out.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}  // namespace engine

// Graphic: the base of every drawn UI element (colour, whether it takes raycasts) and the
// geometry a graphic is drawn with.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

template <class T>
class Fields;
class Canvas;
class Graphic;
class RectTransform;
struct DrawList2D;

// Where the layout pass put a graphic: its rect in canvas pixels, canvas pixels per local unit,
// and the clip rect of the scroll views and masks around it.
struct UiGeometry {
    Rect rect;
    Vector2 scale{1, 1};
    bool clipped = false;
    Rect clip;
};

struct UiDrawItem {
    Graphic* graphic = nullptr;
    UiGeometry geometry;
};

class Graphic : public Behaviour {
public:
    static void Reflect(Fields<Graphic>& f);

    Color color = Color::white();
    bool raycastTarget = true;

    // A multiplier set by selectables (the button's colour tint); not saved.
    Color tintColor() const { return tint_; }
    void SetTintColor(Color c) { tint_ = c; }
    Color drawColor() const { return color * tint_; }

    RectTransform* rectTransform() const;
    // The nearest canvas above (or on) this object.
    Canvas* canvas() const;

    // Appends this graphic's geometry to a canvas's draw list.
    virtual void Populate(DrawList2D& list, const UiGeometry& g) = 0;

    // Marks the canvas's layout out of date, after a change of a field that layout reads.
    void SetLayoutDirty();

protected:
    void Awake() override;
    // Marks the layout out of date when this graphic's own size is measured: by a size fitter
    // on its object, or by a layout group on its parent.
    void SetSizeDirty();

private:
    Color tint_ = Color::white();
};

}  // namespace engine

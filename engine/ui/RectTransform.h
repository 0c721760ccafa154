// RectTransform: the transform of a UI element, a rectangle placed relative to its parent's
// rectangle by anchors (fractions of the parent), a pivot and offsets. The stored values are
// anchorMin/anchorMax, pivot, anchoredPosition and sizeDelta; offsets are derived from them.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    template <class F>
    static void Reflect(F& f) {
        f.Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin);
        f.Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax);
        f.Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot);
        f.Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);
        f.Property("anchoredPosition", &RectTransform::anchoredPosition,
                   &RectTransform::SetAnchoredPosition);
        f.Property("offsetMin", &RectTransform::offsetMin, &RectTransform::SetOffsetMin);
        f.Property("offsetMax", &RectTransform::offsetMax, &RectTransform::SetOffsetMax);
        f.Property("localScale", &Transform::localScale, &Transform::SetLocalScale);
        f.Property("localRotation", &Transform::localRotation, &Transform::SetLocalRotation);
    }

    // A new active object carrying a RectTransform, under `parent` (or at the scene root).
    static RectTransform* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // The object's RectTransform, replacing a plain Transform when it has one.
    static RectTransform* Ensure(GameObject* go);

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Anchors and offsets at once (stretch to fill the parent with insets, for example).
    void SetAnchorsAndOffsets(Vector2 aMin, Vector2 aMax, Vector2 oMin, Vector2 oMax);

    // The rectangle in local space (the pivot at the origin), from the parent's current rect.
    Rect rect() const;
    // The rectangle for a given parent size (the layout pass walks down with these).
    Rect RectForParentSize(Vector2 parentSize) const;
    // Bottom-left, top-left, top-right, bottom-right, in world space.
    void GetWorldCorners(Vector3 out[4]) const;
    void GetLocalCorners(Vector3 out[4]) const;
    // Sets the size along an axis keeping the anchors (sizeDelta adjusted for the parent).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors this axis to one parent edge (0 left/top, inset from it) with a size; layout groups
    // place their children this way.
    void SetInsetAndSizeFromParentEdge(int axis, bool fromMaxEdge, float inset, float size);
    // The parent's rect size, or zero when the parent is not a RectTransform.
    Vector2 ParentSize() const;
    RectTransform* parentRect() const;

    // The layout pass keeps localPosition at the anchored pivot point; a move made through the
    // Transform (SetPosition, SetLocalPosition) is read back into anchoredPosition first.
    void SyncLocalPosition(Vector2 parentSize, Vector2 parentPivot);

protected:
    // A rect moved or scaled changes the layout of the canvas around it, not its own.
    void PlacementChanged() override;

private:
    void AbsorbTransformMove();
    void PushLocalPosition();
    // The anchored pivot point relative to the parent's pivot, minus anchoredPosition.
    Vector2 AnchorReference(Vector2 parentSize, Vector2 parentPivot) const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    Vector2 anchoredPosition_;
    bool synced_ = false;
    Vector3 syncedPosition_;  // the local position the last sync left
};

}  // namespace engine

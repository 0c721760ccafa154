// RectTransform: rectangle maths relative to the parent rect, and keeping localPosition in step.
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/UiCast.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// Computes a rectangle from anchors, pivot, size and position, and mirrors the result into the
// Transform's localPosition. Each setter first takes in any move made through the Transform, then
// changes the stored values, then pushes the new local position and marks the layout dirty.
// syncedPosition_ links the two sides: a localPosition that differs from it means the object was
// moved from outside. Under a parent without a RectTransform, neither direction of this exchange
// runs.
Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
// Returns a reference so that callers can write a single axis; any axis other than 0 means y.
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
[[maybe_unused]] float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    return Ensure(go);
}

RectTransform* RectTransform::Ensure(GameObject* go) {
    if (!go) return nullptr;
    if (auto* rt = dynamic_cast<RectTransform*>(go->transform())) return rt;
    auto* rt = static_cast<RectTransform*>(go->ReplaceTransform(std::make_unique<RectTransform>()));
    // A new component has synced_ still false, so this places it by its anchors instead of reading
    // a position back.
    rt->PushLocalPosition();
    return rt;
}

RectTransform* RectTransform::parentRect() const {
    GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    return p ? UiCast<RectTransform>(p->transform()) : nullptr;
}

Vector2 RectTransform::ParentSize() const {
    RectTransform* p = parentRect();
    return p ? p->rect().size() : Vector2{};
}

Vector2 RectTransform::anchoredPosition() const {
    return anchoredPosition_;
}
// With position 10, size delta 100 and pivot 0.5 on one axis, offsetMin is 10 - 50 = -40 and
// offsetMax is 10 + 50 = 60.
Vector2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Mul(sizeDelta_, pivot_);
}
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Mul(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    AbsorbTransformMove();
    anchorMin_ = v;
    PushLocalPosition();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    AbsorbTransformMove();
    anchorMax_ = v;
    PushLocalPosition();
}
void RectTransform::SetPivot(Vector2 v) {
    AbsorbTransformMove();
    pivot_ = v;
    PushLocalPosition();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    AbsorbTransformMove();
    sizeDelta_ = v;
    PushLocalPosition();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    AbsorbTransformMove();
    anchoredPosition_ = v;
    PushLocalPosition();
}
// Moves the lower-left corner and leaves offsetMax where it was. From offsets -40 and 60 with
// pivot 0.5, setting -20 gives a shift of 20: the size delta drops from 100 to 80, the position
// goes from 10 to 20, and offsetMax is still 20 + 40 = 60.
void RectTransform::SetOffsetMin(Vector2 v) {
    AbsorbTransformMove();
    Vector2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += Mul(offset, Vector2::one() - pivot_);
    PushLocalPosition();
}
// The mirror case: the size grows by the shift and the position moves by the pivot's share of it,
// which keeps offsetMin fixed.
void RectTransform::SetOffsetMax(Vector2 v) {
    AbsorbTransformMove();
    Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += Mul(offset, pivot_);
    PushLocalPosition();
}
void RectTransform::SetAnchorsAndOffsets(Vector2 aMin, Vector2 aMax, Vector2 oMin, Vector2 oMax) {
    AbsorbTransformMove();
    anchorMin_ = aMin;
    anchorMax_ = aMax;
    sizeDelta_ = oMax - oMin;
    anchoredPosition_ = oMin + Mul(sizeDelta_, pivot_);
    PushLocalPosition();
}

// For a parent width of 800, anchors 0.25 to 0.75 and a size delta of -20, the width is 400 - 20 =
// 380; a pivot of 0.5 puts the left edge at -190.
Rect RectTransform::RectForParentSize(Vector2 parentSize) const {
    Vector2 size = Mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const {
    return RectForParentSize(ParentSize());
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    Rect r = rect();
    out[0] = {r.xMin(), r.yMin(), 0};
    out[1] = {r.xMin(), r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    GetLocalCorners(out);
    Matrix4x4 m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i) out[i] = m.MultiplyPoint3x4(out[i]);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int a = static_cast<int>(axis);
    Vector2 parent = ParentSize();
    Vector2 sd = sizeDelta_;
    // Solves the size formula for sizeDelta: 300 wanted in an 800 wide parent with anchors 0 to 1
    // stores -500. The result holds only for the parent's present size.
    At(sd, a) = size - At(parent, a) * (At(anchorMax_, a) - At(anchorMin_, a));
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(int axis, bool fromMaxEdge, float inset,
                                                  float size) {
    AbsorbTransformMove();
    float edge = fromMaxEdge ? 1.0f : 0.0f;
    At(anchorMin_, axis) = edge;
    At(anchorMax_, axis) = edge;
    At(sizeDelta_, axis) = size;
    float p = At(pivot_, axis);
    // The position is that of the pivot, measured from the chosen edge. Inset 10, size 50 and
    // pivot 0.5 give 35 from the min edge (covering 10 to 60) or -35 from the max edge (covering
    // -60 to -10).
    At(anchoredPosition_, axis) = fromMaxEdge ? -inset - size * (1 - p) : inset + size * p;
    PushLocalPosition();
}

// The anchor point is taken at the pivot's fraction between the two anchors. In an 800 wide parent
// with pivot 0.5, anchors 0 to 1 and an own pivot of 0.25 give -400 + 200 = -200.
Vector2 RectTransform::AnchorReference(Vector2 parentSize, Vector2 parentPivot) const {
    Vector2 parentMin = -Mul(parentPivot, parentSize);
    Vector2 anchorAtPivot{Mathf::LerpUnclamped(anchorMin_.x, anchorMax_.x, pivot_.x),
                          Mathf::LerpUnclamped(anchorMin_.y, anchorMax_.y, pivot_.y)};
    return parentMin + Mul(parentSize, anchorAtPivot);
}

// Has to run before a setter touches anchors or pivot, since the move is converted with the values
// that were in force when it was made. Run later, it would yield a different anchoredPosition.
void RectTransform::AbsorbTransformMove() {
    if (!synced_ || localPosition() == syncedPosition_) return;
    RectTransform* p = parentRect();
    if (!p) return;
    Vector3 lp = localPosition();
    anchoredPosition_ = Vector2{lp.x, lp.y} - AnchorReference(p->rect().size(), p->pivot());
    syncedPosition_ = lp;
}

void RectTransform::PlacementChanged() {
    if (GameObject* go = gameObject()) UiSystem::MarkLayoutDirty(go->parent());
}

void RectTransform::PushLocalPosition() {
    // Every change of the rect's own values comes through here.
    if (GameObject* go = gameObject()) UiSystem::MarkLayoutDirty(go);
    RectTransform* p = parentRect();
    if (!p) return;
    SyncLocalPosition(p->rect().size(), p->pivot());
}

void RectTransform::SyncLocalPosition(Vector2 parentSize, Vector2 parentPivot) {
    // Only a move of the position itself (not a scale or rotation change) is taken as the
    // object having been placed through its Transform.
    if (synced_ && localPosition() != syncedPosition_) {
        Vector3 lp = localPosition();
        anchoredPosition_ = Vector2{lp.x, lp.y} - AnchorReference(parentSize, parentPivot);
    }
    Vector2 target = AnchorReference(parentSize, parentPivot) + anchoredPosition_;
    Vector3 lp = localPosition();
    // Written only on a real difference, and z is carried over because anchors say nothing about
    // depth.
    if (lp.x != target.x || lp.y != target.y) SetLocalPosition({target.x, target.y, lp.z});
    // Read back after the write, so the next comparison sees a difference only if something else
    // moved the object.
    syncedPosition_ = localPosition();
    synced_ = true;
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::RectTransform, RectTransform)

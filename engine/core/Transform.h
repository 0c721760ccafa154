// Transform: position, rotation and scale of a game object relative to its parent, and the
// hierarchy operations (parent, children, sibling order, finding children by name or path).
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <class T>
class Fields;

class Transform : public Component {
public:
    Transform() = default;

    template <class F>
    static void Reflect(F& f) {
        f.Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition);
        f.Property("localRotation", &Transform::localRotation, &Transform::SetLocalRotation);
        f.Property("localScale", &Transform::localScale, &Transform::SetLocalScale);
    }

    // Local values.
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    // World values.
    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 p, Quaternion q) {
        SetPosition(p);
        SetRotation(q);
    }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Matrix4x4 localToWorldMatrix() const { return World().matrix; }
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 p) const { return World().matrix.MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const {
        return worldToLocalMatrix().MultiplyPoint3x4(p);
    }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const {
        return Quaternion::Inverse(rotation()) * d;
    }

    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    void Rotate(Vector3 eulerDegrees) {
        SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees));
    }
    void LookAt(Vector3 worldPoint, Vector3 up = Vector3::up());
    void LookAt(const Transform* target) {
        if (target) LookAt(target->position());
    }

    // Hierarchy.
    Transform* parent() const;
    // Keeps the world position, rotation and scale by default.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // A direct child by name, or a path "A/B/C" walked one level at a time; null if missing.
    Transform* Find(std::string_view nameOrPath) const;
    bool IsChildOf(const Transform* ancestor) const;
    void DetachChildren();

    // Bumped on every change of this transform's local values; renderers use it to cache.
    uint64_t version() const { return version_; }
    // Changes whenever the world values may have changed (this transform or an ancestor).
    uint64_t worldStamp() const { return World().stamp; }
    // The parent's world stamp (0 at the root), taken from this transform's own world values
    // while nothing above changed since they were made, without reading the parent.
    uint64_t parentWorldStamp() const;

protected:
    bool CanDisable() const override { return false; }
    // After the local position or scale took a new value (a UI rect marks its canvas's
    // layout out of date).
    virtual void PlacementChanged() {}

private:
    friend class GameObject;
    friend class Scene;

    // The world values, kept until this transform, its parent or any ancestor changes. A change
    // marks the subtree out of date; one marked out of date is made again only when its version,
    // parent or the parent's stamp differ from those it was made from (its stamp stays then).
    struct WorldCache {
        uint64_t stamp = 0;  // unique per computation; 0: never computed
        uint64_t version = 0;
        const Transform* parent = nullptr;
        uint64_t parentStamp = 0;
        Matrix4x4 matrix;
        Quaternion rotation;
        Vector3 lossyScale;
        bool hasInverse = false;
        Matrix4x4 inverse;
    };
    const WorldCache& World() const;
    // Marks this transform and its subtree out of date, down to the first ones marked already:
    // a transform out of date has all its descendants out of date, and one whose children were
    // all out of date when last marked, and none of them read since, has no child to mark. To be
    // called on every change of the local values or of the parent.
    void MarkWorldDirty();
    // For an object taken out of its parent's list while it keeps the parent (a destroyed one):
    // changes above no longer reach it, so its world values and its subtree's are made again on
    // every read.
    void Untrack();

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};
    uint64_t version_ = 0;
    mutable WorldCache world_;
    mutable bool worldDirty_ = true;
    // False when every child is out of date (marking need not look at them).
    mutable bool cleanBelow_ = false;
    bool untracked_ = false;
    static inline uint64_t lastWorldStamp_ = 0;
};

}  // namespace engine

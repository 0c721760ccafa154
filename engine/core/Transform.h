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
    // To be called on any change of an object's parent or transform: world values read since
    // the last change of anything are taken as they are, without walking up to the root.
    static void HierarchyChanged() { ++changes_; }

protected:
    bool CanDisable() const override { return false; }
    // After the local position or scale took a new value (a UI rect marks its canvas's
    // layout out of date).
    virtual void PlacementChanged() {}

private:
    // The world values, kept until this transform, its parent or any ancestor changes: it is
    // valid while its version, parent and the parent's stamp are those it was made from.
    struct WorldCache {
        uint64_t stamp = 0;  // unique per computation; 0: never computed
        uint64_t version = 0;
        const Transform* parent = nullptr;
        uint64_t parentStamp = 0;
        uint64_t checked = 0;  // the changes_ count when last found valid
        Matrix4x4 matrix;
        Quaternion rotation;
        Vector3 lossyScale;
        bool hasInverse = false;
        Matrix4x4 inverse;
    };
    const WorldCache& World() const;

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};
    uint64_t version_ = 0;
    mutable WorldCache world_;
    static inline uint64_t lastWorldStamp_ = 0;
    // Counts the changes of local values and of parents anywhere, from 1.
    static inline uint64_t changes_ = 1;
};

}  // namespace engine

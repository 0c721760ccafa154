// Collider: the base of the shapes that raycasts hit and trigger volumes test. A collider follows
// its object's world transform (position, rotation and scale). Only enabled colliders on active
// objects take part.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/WorldShape.h"

namespace engine {

template <class T>
class Fields;
struct TriggerCell;
struct RaycastHit;

class Collider : public Component {
public:
    static void Reflect(Fields<Collider>& f);
    ~Collider() override;

    // A trigger reports enter and exit instead of being solid.
    bool isTrigger = false;

    // The world-space box around the collider.
    virtual Bounds bounds() const { return worldShape().WorldBounds(); }
    // The solid shape that trigger overlaps and sphere overlaps test; a collider whose exact
    // shape is not a box or capsule gives a box that holds it.
    virtual WorldShape worldShape() const = 0;
    // This collider alone, by default against worldShape(): a ray starting inside it does not
    // hit it.
    virtual bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    // Enabled colliders on active objects, in the order they were enabled.
    static const std::vector<Collider*>& Enabled();

protected:
    Collider() = default;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The world frame of a local point: position, unit axes and the scale along each axis.
    struct Frame {
        Vector3 origin;
        Vector3 axes[3];
        Vector3 scale;
    };
    Frame WorldFrame(Vector3 localCenter) const;

    // The collider's own values its world shape is made from (besides the transform), for the
    // trigger step to see that a standing collider's shape is unchanged without making it.
    // Returns how many were written, at most kShapeInputs; -1 when they cannot be listed.
    static constexpr int kShapeInputs = 8;
    virtual int ShapeInputs(float* out) const = 0;

private:
    friend class TriggerSteps;
    // The trigger step's record of this collider as that step last saw it.
    struct TriggerRecord {
        WorldShape shape;
        Bounds box;
        uint64_t worldStamp = 0;  // of the transform the shape was made with
        int inputCount = -1;
        float inputs[kShapeInputs] = {};
        uint64_t step = 0;  // the trigger step that made it; 0 (never) once re-enabled
        bool isTrigger = false;
        bool moved = true;  // its shape or kind changed since the step before
        int liveIndex = 0;  // its place in this step's live list
        // The broadphase grid's cells it is filed in (x and z ranges), or filed as wide, and
        // whether among the cells' triggers or their solid colliders.
        bool filed = false;
        bool wide = false;
        bool filedTrigger = false;
        int cells[4] = {};
        std::vector<TriggerCell*> cellRefs;
        uint64_t seen = 0;  // the last pair search that met it
    };
    TriggerRecord triggerRecord_;
};

}  // namespace engine

// Surface area and enclosed volume of an object's mesh, measured at the object's world scale.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace Kelvo::Common {

class MeshExtend {
public:
    MeshExtend() = delete;

    // Sum of the triangle areas of every sub-mesh; -1 (a warning, then callbackError) when the
    // object has no mesh.
    static float GetArea(engine::Transform* obj, const std::function<void()>& callbackError = {});
    // Heron's formula on the corners scaled component-wise; a degenerate triangle gives 0.
    static float CalculateTriangleArea(engine::Vector3 point1, engine::Vector3 point2,
                                       engine::Vector3 point3, engine::Vector3 lossyScale);

    // |sum of the signed tetrahedron volumes| against the mean of the unscaled vertices; -1 when
    // the object has no mesh.
    static float GetVolume(engine::Transform* obj, const std::function<void()>& callbackError = {});
    // Component-wise mean; an empty list gives NaN in each component.
    static engine::Vector3 GetCenter(const std::vector<engine::Vector3>& points);
    static float CalculateVolumeOfTriangle(engine::Vector3 point1, engine::Vector3 point2,
                                           engine::Vector3 point3, engine::Vector3 center,
                                           engine::Vector3 lossyScale);
};

}  // namespace Kelvo::Common

// Mesh area and volume: walk every triangle of every sub-mesh at the object's world scale.
#include "framework/common/MeshExtend.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"

namespace Kelvo::Common {
namespace {

using engine::Vector3;

// Finds the shared mesh behind obj. A null obj, a missing filter and a filter without a mesh all
// end in the same warning and callback, so a non-null result also proves that obj is not null;
// GetArea and GetVolume rely on that when they read its scale.
const engine::Mesh* MeshOf(engine::Transform* obj, const std::function<void()>& callbackError) {
    const engine::MeshFilter* filter = obj ? obj->GetComponent<engine::MeshFilter>() : nullptr;
    if (!filter || !filter->sharedMesh) {
        engine::Log::Warning("There is no 'MeshFilter' component!");
        if (callbackError) callbackError();
        return nullptr;
    }
    return filter->sharedMesh.get();
}

// Calls fn(p1, p2, p3) for each whole triangle; indexes past the vertex list are skipped.
template <class Fn>
void ForEachTriangle(const engine::Mesh& mesh, Fn fn) {
    const auto& v = mesh.vertices;
    for (const auto& indexes : mesh.submeshes) {
        // Written as i + 2 < size() because size() - 2 would wrap around for a list shorter than
        // two. With 7 indexes the triangles start at 0 and 3, and the last index is dropped.
        for (size_t i = 0; i + 2 < indexes.size(); i += 3) {
            uint32_t a = indexes[i], b = indexes[i + 1], c = indexes[i + 2];
            if (a >= v.size() || b >= v.size() || c >= v.size()) continue;
            fn(v[a], v[b], v[c]);
        }
    }
}

}  // namespace

float MeshExtend::GetArea(engine::Transform* obj, const std::function<void()>& callbackError) {
    const engine::Mesh* mesh = MeshOf(obj, callbackError);
    if (!mesh) return -1.0f;
    Vector3 scale = obj->lossyScale();
    float sum = 0.0f;
    ForEachTriangle(*mesh, [&](Vector3 p1, Vector3 p2, Vector3 p3) {
        sum += CalculateTriangleArea(p1, p2, p3, scale);
    });
    return sum;
}

float MeshExtend::CalculateTriangleArea(Vector3 point1, Vector3 point2, Vector3 point3,
                                        Vector3 lossyScale) {
    point1 = Vector3::Scale(point1, lossyScale);
    point2 = Vector3::Scale(point2, lossyScale);
    point3 = Vector3::Scale(point3, lossyScale);
    float a = (point2 - point1).magnitude();
    float b = (point3 - point2).magnitude();
    float c = (point1 - point3).magnitude();
    // Half the perimeter: sides 3, 4 and 5 give s = 6 and a product of 6 * 3 * 2 * 1 = 36, so the
    // area is 6.
    float s = (a + b + c) * 0.5f;
    // Rounding can push the product of a flat triangle just below zero; its area is 0, not NaN.
    float product = s * (s - a) * (s - b) * (s - c);
    return product > 0.0f ? std::sqrt(product) : 0.0f;
}

float MeshExtend::GetVolume(engine::Transform* obj, const std::function<void()>& callbackError) {
    const engine::Mesh* mesh = MeshOf(obj, callbackError);
    if (!mesh) return -1.0f;
    Vector3 scale = obj->lossyScale();
    // With no vertices this is NaN, but then every index is past the list, no triangle is visited
    // and the volume is 0.
    Vector3 center = GetCenter(mesh->vertices);
    float sum = 0.0f;
    ForEachTriangle(*mesh, [&](Vector3 p1, Vector3 p2, Vector3 p3) {
        sum += CalculateVolumeOfTriangle(p1, p2, p3, center, scale);
    });
    // The sign is dropped only after adding, because tetrahedra of opposite sign have to cancel
    // first. A mesh wound the other way throughout just gives a negative sum.
    return std::fabs(sum);
}

Vector3 MeshExtend::GetCenter(const std::vector<Vector3>& points) {
    if (points.empty()) {
        float nan = std::numeric_limits<float>::quiet_NaN();
        return {nan, nan, nan};
    }
    Vector3 sum;
    for (const Vector3& p : points) sum += p;
    return sum / static_cast<float>(points.size());
}

float MeshExtend::CalculateVolumeOfTriangle(Vector3 point1, Vector3 point2, Vector3 point3,
                                            Vector3 center, Vector3 lossyScale) {
    Vector3 a = Vector3::Scale(point1, lossyScale) - center;
    Vector3 b = Vector3::Scale(point2, lossyScale) - center;
    Vector3 c = Vector3::Scale(point3, lossyScale) - center;
    // The sign follows the winding: a = (1,0,0), b = (0,1,0), c = (0,0,1) gives 1/6, and swapping
    // a and b gives -1/6.
    return Vector3::Dot(c, Vector3::Cross(a, b)) / 6.0f;
}

}  // namespace Kelvo::Common

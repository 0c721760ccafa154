// MeshCollider: triangle raycasts in the mesh's own space, and the world box around the mesh.
#include "engine/physics/MeshCollider.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace engine {
namespace {

// Lets a ray through the shared edge of two triangles hit one of them despite rounding.
constexpr float kEdgeSlack = 1e-6f;

// Moller-Trumbore, two-sided. `d` need not be unit length: t counts in units of d.
bool RayTriangle(Vector3 o, Vector3 d, Vector3 a, Vector3 b, Vector3 c, float& t) {
    Vector3 e1 = b - a, e2 = c - a;
    Vector3 p = Vector3::Cross(d, e2);
    float det = Vector3::Dot(e1, p);
    // Relative to the sizes involved, so tiny and huge meshes are judged alike; this also
    // rejects degenerate triangles and a zero direction.
    float scale = e1.magnitude() * e2.magnitude() * d.magnitude();
    if (!(std::fabs(det) > 1e-7f * scale)) return false;
    float inv = 1.0f / det;
    Vector3 s = o - a;
    float u = Vector3::Dot(s, p) * inv;
    if (u < -kEdgeSlack || u > 1 + kEdgeSlack) return false;
    Vector3 q = Vector3::Cross(s, e1);
    float v = Vector3::Dot(d, q) * inv;
    if (v < -kEdgeSlack || u + v > 1 + kEdgeSlack) return false;
    t = Vector3::Dot(e2, q) * inv;
    return t >= 0;
}

// Whether the matrix squashes space flat (a zero scale), so it has no usable inverse.
bool Singular(const Matrix4x4& m) {
    Vector3 c0 = m.MultiplyVector(Vector3::right());
    Vector3 c1 = m.MultiplyVector(Vector3::up());
    Vector3 c2 = m.MultiplyVector(Vector3::forward());
    float det = Vector3::Dot(c0, Vector3::Cross(c1, c2));
    float scale = c0.magnitude() * c1.magnitude() * c2.magnitude();
    return !(std::fabs(det) > 1e-9f * scale);
}

}  // namespace

void MeshCollider::Reflect(Fields<MeshCollider>& f) {
    ReflectBase<Collider>(f);
}

void MeshCollider::Awake() {
    if (sharedMesh) return;
    if (auto* filter = GetComponent<MeshFilter>()) sharedMesh = filter->sharedMesh;
}

const Mesh* MeshCollider::mesh() const {
    if (sharedMesh) return sharedMesh.get();
    auto* filter = GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh.get() : nullptr;
}

Bounds MeshCollider::bounds() const {
    const Mesh* m = mesh();
    Matrix4x4 world = transform()->localToWorldMatrix();
    if (!m) return Bounds(world.MultiplyPoint3x4(Vector3::zero()), Vector3::zero());
    return Bounds::Transformed(m->bounds(), world);
}

WorldShape MeshCollider::worldShape() const {
    Bounds b = bounds();
    const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    return WorldShape::Box(b.center, axes, b.extents);
}

bool MeshCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    const Mesh* m = mesh();
    if (!m || m->vertices.empty()) return false;
    const std::vector<Vector3>& verts = m->vertices;
    Matrix4x4 toWorld = transform()->localToWorldMatrix();

    // The ray is carried into the mesh's space with its direction unnormalised, so distances
    // along it stay world distances. A flattened object has no inverse: test it in the world.
    const bool inWorld = Singular(toWorld);
    Vector3 o = ray.origin, d = ray.direction;
    if (!inWorld) {
        Matrix4x4 toLocal = toWorld.inverse();
        o = toLocal.MultiplyPoint3x4(ray.origin);
        d = toLocal.MultiplyVector(ray.direction);
    }
    auto corner = [&](uint32_t i) {
        return inWorld ? toWorld.MultiplyPoint3x4(verts[i]) : verts[i];
    };

    float best = std::numeric_limits<float>::infinity();
    Vector3 ba, bb, bc;
    const uint32_t count = static_cast<uint32_t>(verts.size());
    for (const auto& tris : m->submeshes) {
        for (size_t k = 0; k + 2 < tris.size(); k += 3) {
            uint32_t i0 = tris[k], i1 = tris[k + 1], i2 = tris[k + 2];
            if (i0 >= count || i1 >= count || i2 >= count) continue;  // a broken index list
            Vector3 a = corner(i0), b = corner(i1), c = corner(i2);
            float t = 0;
            if (RayTriangle(o, d, a, b, c, t) && t <= maxDistance && t < best) {
                best = t;
                ba = a;
                bb = b;
                bc = c;
            }
        }
    }
    if (!std::isfinite(best)) return false;

    if (!inWorld) {
        ba = toWorld.MultiplyPoint3x4(ba);
        bb = toWorld.MultiplyPoint3x4(bb);
        bc = toWorld.MultiplyPoint3x4(bc);
    }
    // The face normal, turned toward the ray's side.
    Vector3 n = Vector3::Cross(bb - ba, bc - ba);
    float length = n.magnitude();
    Vector3 normal = length > 0 ? n / length : ray.direction * -1.0f;
    if (Vector3::Dot(normal, ray.direction) > 0) normal = normal * -1.0f;
    hit.collider = const_cast<MeshCollider*>(this);
    hit.distance = best;
    hit.point = ray.GetPoint(best);
    hit.normal = normal;
    return true;
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::MeshCollider, MeshCollider)

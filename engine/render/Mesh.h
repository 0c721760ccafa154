// Mesh: vertices, normals, texture coordinates and per-submesh triangle lists, with the
// primitive shapes made in code (box, plane, cylinder, capsule, sphere). Triangles wind
// clockwise seen from the front, as the renderer's culling expects.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Box, Plane };

class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;                      // origin at the bottom left of the texture
    std::vector<std::vector<uint32_t>> submeshes;  // triangle index lists

    int subMeshCount() const { return static_cast<int>(submeshes.size()); }
    // Every submesh's triangle indices, in order.
    std::vector<uint32_t> triangles() const;
    int triangleCount() const;

    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    // Call after changing the arrays, so the renderer uploads them again.
    void MarkChanged() { ++version_; }
    uint64_t version() const { return version_; }
    // Tells meshes apart for GPU caches, even when one is freed and another takes its address.
    uint64_t id() const { return id_; }

    // Shared, cached meshes: box 1x1x1, plane 10x10 on XZ, cylinder and capsule of height 2 and
    // radius 0.5, sphere of radius 0.5; all centred on the origin.
    static std::shared_ptr<Mesh> CreatePrimitive(PrimitiveType type);
    // Coarser versions of a shared round primitive (sphere, capsule, cylinder), finest first,
    // each with the largest diameter on the screen, in pixels, at which its facets stay within
    // half a pixel of the round shape: the renderer draws them where the shape is that small.
    // None for any other mesh: a copy of a primitive, or a primitive changed in place.
    struct Simpler {
        float maxPixels;
        std::shared_ptr<const Mesh> mesh;
    };
    static const std::vector<Simpler>& SimplerVersions(const Mesh& mesh);
    static std::optional<PrimitiveType> PrimitiveFromName(std::string_view name);
    static const char* PrimitiveName(PrimitiveType type);

private:
    Bounds bounds_;
    uint64_t version_ = 1;
    uint64_t id_ = NextId();
    static uint64_t NextId();
};

}  // namespace engine

// Mesh helpers and the primitive shapes, built once and shared.
#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace engine {

// Builds the primitive shapes and answers questions about any mesh's triangles and bounds. Each
// shape is made in a Builder, which collects vertices, fixes the winding of each triangle from its
// normals and then gives up the finished mesh; the round shapes sweep a profile around the y axis
// with Lathe. CreatePrimitive caches one shared mesh per type, and SimplerVersions recognises
// those very meshes by address and version to offer coarser ones made by the same functions at
// lower detail.
uint64_t Mesh::NextId() {
    static uint64_t next = 0;
    // Counts from 1, so 0 is free to mean no mesh yet, as in a new GpuMesh.
    return ++next;
}

std::vector<uint32_t> Mesh::triangles() const {
    std::vector<uint32_t> all;
    for (auto& s : submeshes) all.insert(all.end(), s.begin(), s.end());
    return all;
}

int Mesh::triangleCount() const {
    size_t n = 0;
    for (auto& s : submeshes) n += s.size();
    // Three indices make a triangle: a box's 36 indices give 12.
    return static_cast<int>(n / 3);
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starts from a real vertex, not zero, so a mesh away from the origin does not get bounds
    // stretched to reach it.
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const Vector3& v : vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

namespace {

// Good for one mesh: Finish moves the data out. Vertices are not merged, so faces can meet at a
// point with different normals.
struct Builder {
    Mesh mesh;
    std::vector<uint32_t> tris;

    uint32_t Add(Vector3 p, Vector3 n, Vector2 uv) {
        mesh.vertices.push_back(p);
        mesh.normals.push_back(n);
        mesh.uvs.push_back(uv);
        return static_cast<uint32_t>(mesh.vertices.size() - 1);
    }
    // Orders the corners so the triangle winds clockwise seen from the side its normals face.
    void Tri(uint32_t a, uint32_t b, uint32_t c) {
        const auto& v = mesh.vertices;
        const auto& n = mesh.normals;
        Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
        // The cross product points the way the triangle faces. If it is against the summed
        // normals, swapping two corners turns it round, so callers may pass corners in either
        // order but must add the right normals first.
        if (Vector3::Dot(face, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
        tris.insert(tris.end(), {a, b, c});
    }
    std::shared_ptr<Mesh> Finish(const char* name) {
        // The name must match PrimitiveName for the type, since scene files store it and look it
        // up again.
        mesh.name = name;
        mesh.submeshes = {std::move(tris)};
        mesh.RecalculateBounds();
        return std::make_shared<Mesh>(std::move(mesh));
    }
};

// One step down the outline: distance from the axis and height, the normal in the same two
// directions, and the texture's v.
struct ProfilePoint {
    float radius, y;
    float normalRadial, normalY;
    float v;
};

// Turns a profile (top to bottom) around the y axis.
void Lathe(Builder& b, const std::vector<ProfilePoint>& profile, int segments) {
    std::vector<uint32_t> prev, ring;
    for (size_t i = 0; i < profile.size(); ++i) {
        const ProfilePoint& p = profile[i];
        ring.clear();
        // One vertex more than there are segments: the last lies on the first but has u = 1
        // instead of 0, so the texture does not run backwards across the seam.
        for (int j = 0; j <= segments; ++j) {
            float a = 2.0f * Mathf::PI * static_cast<float>(j) / segments;
            float c = std::cos(a), s = std::sin(a);
            ring.push_back(
                b.Add({p.radius * c, p.y, p.radius * s},
                      Vector3{p.normalRadial * c, p.normalY, p.normalRadial * s}.normalized(),
                      {static_cast<float>(j) / segments, p.v}));
        }
        if (i > 0) {
            // At a pole the whole ring is one point, so one triangle of each quad has no area and
            // is left out. A sphere of 24 segments and 16 rings has 16 bands of 48 triangles, less
            // 24 at each pole: 720.
            bool topPole = profile[i - 1].radius <= 1e-6f, bottomPole = p.radius <= 1e-6f;
            for (int j = 0; j < segments; ++j) {
                uint32_t a0 = prev[j], a1 = prev[j + 1], b0 = ring[j], b1 = ring[j + 1];
                if (!topPole) b.Tri(a0, a1, b1);
                if (!bottomPole) b.Tri(a0, b1, b0);
            }
        }
        prev = ring;
    }
}

// A flat fan with vertices of its own, so a cylinder's rim keeps a hard edge between cap and side
// normals.
void Disc(Builder& b, float y, float radius, float normalY, int segments) {
    uint32_t centre = b.Add({0, y, 0}, {0, normalY, 0}, {0.5f, 0.5f});
    std::vector<uint32_t> ring;
    for (int j = 0; j <= segments; ++j) {
        float a = 2.0f * Mathf::PI * static_cast<float>(j) / segments;
        float c = std::cos(a), s = std::sin(a);
        ring.push_back(b.Add({radius * c, y, radius * s}, {0, normalY, 0},
                             {0.5f + 0.5f * c, 0.5f + 0.5f * s}));
    }
    for (int j = 0; j < segments; ++j) b.Tri(centre, ring[j], ring[j + 1]);
}

// The round primitives' detail: segments around the axis, rings from pole to pole.
struct Detail {
    // Rings should be even: a capsule gives half of them to each cap, and the division drops a
    // remainder.
    int segments, rings;
};
constexpr Detail kFullDetail{24, 16};
// The coarser versions drawn where a round primitive is small on the screen.
constexpr Detail kSimplerDetails[] = {{16, 12}, {12, 8}, {8, 6}, {6, 4}};

std::shared_ptr<Mesh> MakeBox() {
    Builder b;
    const std::array<Vector3, 6> normals = {Vector3{1, 0, 0}, {-1, 0, 0}, {0, 1, 0},
                                            {0, -1, 0},       {0, 0, 1},  {0, 0, -1}};
    for (Vector3 n : normals) {
        // The cross product with up is zero for the top and bottom faces, so they take the x axis.
        // On the side faces v comes out as up, keeping textures upright.
        Vector3 u = std::fabs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3::Cross(Vector3::up(), n);
        Vector3 v = Vector3::Cross(n, u);
        Vector3 c = n * 0.5f;
        uint32_t i0 = b.Add(c - u * 0.5f - v * 0.5f, n, {0, 0});
        uint32_t i1 = b.Add(c + u * 0.5f - v * 0.5f, n, {1, 0});
        uint32_t i2 = b.Add(c + u * 0.5f + v * 0.5f, n, {1, 1});
        uint32_t i3 = b.Add(c - u * 0.5f + v * 0.5f, n, {0, 1});
        b.Tri(i0, i1, i2);
        b.Tri(i0, i2, i3);
    }
    return b.Finish("Box");
}

std::shared_ptr<Mesh> MakePlane() {
    Builder b;
    constexpr int cells = 10;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            b.Add({static_cast<float>(x) - 5.0f, 0, static_cast<float>(z) - 5.0f}, {0, 1, 0},
                  {static_cast<float>(x) / cells, static_cast<float>(z) / cells});
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            // Rows are 11 vertices long: the cell at x = 3, z = 2 has i = 25 and corners 25, 26,
            // 37 and 36.
            uint32_t i = static_cast<uint32_t>(z * (cells + 1) + x), w = cells + 1;
            b.Tri(i, i + 1, i + w + 1);
            b.Tri(i, i + w + 1, i + w);
        }
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> MakeSphere(Detail d) {
    Builder b;
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= d.rings; ++i) {
        float t = Mathf::PI * static_cast<float>(i) / d.rings;  // from the top pole
        float s = std::sin(t), c = std::cos(t);
        // The sine of a float pi is not quite zero, so the pole radii are set to zero outright and
        // their vertices coincide.
        profile.push_back({i == 0 || i == d.rings ? 0.0f : 0.5f * s, 0.5f * c, s, c,
                           1.0f - static_cast<float>(i) / d.rings});
    }
    Lathe(b, profile, d.segments);
    return b.Finish("Sphere");
}

// Two half spheres moved 0.5 up and down. Both equators are in the profile, at y = 0.5 and y =
// -0.5, and the band Lathe puts between them is the straight side. It takes v from 0.75 to 0.25,
// in step with height.
std::shared_ptr<Mesh> MakeCapsule(Detail d) {
    Builder b;
    std::vector<ProfilePoint> profile;
    const int half = d.rings / 2;
    for (int i = 0; i <= half; ++i) {  // top cap, pole to equator
        float t = 0.5f * Mathf::PI * static_cast<float>(i) / half;
        float s = std::sin(t), c = std::cos(t);
        profile.push_back({i == 0 ? 0.0f : 0.5f * s, 0.5f + 0.5f * c, s, c, (1.5f + 0.5f * c) / 2});
    }
    for (int i = 0; i <= half; ++i) {  // bottom cap, equator to pole
        float t = 0.5f * Mathf::PI * (1.0f + static_cast<float>(i) / half);
        float s = std::sin(t), c = std::cos(t);
        profile.push_back(
            {i == half ? 0.0f : 0.5f * s, -0.5f + 0.5f * c, s, c, (0.5f + 0.5f * c) / 2});
    }
    Lathe(b, profile, d.segments);
    return b.Finish("Capsule");
}

std::shared_ptr<Mesh> MakeCylinder(Detail d) {
    Builder b;
    Lathe(b, {{0.5f, 1.0f, 1, 0, 1}, {0.5f, -1.0f, 1, 0, 0}}, d.segments);
    Disc(b, 1.0f, 0.5f, 1.0f, d.segments);
    Disc(b, -1.0f, 0.5f, -1.0f, d.segments);
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> MakeRound(PrimitiveType type, Detail d) {
    switch (type) {
        case PrimitiveType::Sphere:
            return MakeSphere(d);
        case PrimitiveType::Capsule:
            return MakeCapsule(d);
        // Meant for cylinders; callers pass round types alone, as a box or plane would come out as
        // a cylinder too.
        default:
            return MakeCylinder(d);
    }
}

// The largest diameter on the screen, in pixels, at which a lathe of this detail stays within
// half a pixel of the round shape. A facet's corners are on the shape, half a step `a` around
// the axis and half a step `b` along the profile from its middle, its deepest point, which
// sinks at most the radius times 1 - cos a cos b below the surface. The cylinder's sides are
// straight along the axis (b is 0).
float MaxPixels(PrimitiveType type, Detail d) {
    const float a = Mathf::PI / static_cast<float>(d.segments);
    const float b =
        type == PrimitiveType::Cylinder ? 0.0f : Mathf::PI / static_cast<float>(2 * d.rings);
    // Half a pixel divided by that sink gives the radius, so the diameter is one over it. A sphere
    // of 16 segments and 12 rings has a = 11.25 and b = 7.5 degrees, a sink of about 0.0276, and
    // so about 36 pixels.
    return 1.0f / (1.0f - std::cos(a) * std::cos(b));
}

}  // namespace

std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type) {
    // The cache keeps each mesh alive to the end of the program, and a caller who changes one
    // changes it for every user.
    static std::map<PrimitiveType, std::shared_ptr<Mesh>> cache;
    auto& slot = cache[type];
    if (!slot) {
        switch (type) {
            case PrimitiveType::Box:
                slot = MakeBox();
                break;
            case PrimitiveType::Plane:
                slot = MakePlane();
                break;
            case PrimitiveType::Cylinder:
            case PrimitiveType::Capsule:
            case PrimitiveType::Sphere:
                slot = MakeRound(type, kFullDetail);
                break;
        }
    }
    return slot;
}

// The returned reference stays good: map entries do not move, and a filled list is not changed
// again.
const std::vector<Mesh::Simpler>& Mesh::SimplerVersions(const Mesh& mesh) {
    static const std::vector<Simpler> none;
    static std::map<PrimitiveType, std::vector<Simpler>> cache;
    for (PrimitiveType type :
         {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder}) {
        // A primitive changed in place is no longer the shape the versions were made of.
        if (&mesh != CreatePrimitive(type).get() || mesh.version() != 1) continue;
        auto& versions = cache[type];
        if (versions.empty())
            for (Detail d : kSimplerDetails) versions.push_back({MaxPixels(type, d), MakeRound(type, d)});
        return versions;
    }
    return none;
}

std::optional<PrimitiveType> Mesh::PrimitiveFromName(std::string_view name) {
    for (PrimitiveType t : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder,
                            PrimitiveType::Box, PrimitiveType::Plane})
        if (name == PrimitiveName(t)) return t;
    // An accepted second name; the mesh it gives is still called "Box".
    if (name == "Cube") return PrimitiveType::Box;
    return std::nullopt;
}

const char* Mesh::PrimitiveName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere:
            return "Sphere";
        case PrimitiveType::Capsule:
            return "Capsule";
        case PrimitiveType::Cylinder:
            return "Cylinder";
        case PrimitiveType::Box:
            return "Box";
        case PrimitiveType::Plane:
            return "Plane";
    }
    return "";
}

}  // namespace engine

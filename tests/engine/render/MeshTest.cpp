// Primitive meshes (sizes, counts, winding), MeshRenderer bounds and scene-file fields, materials.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "support/EngineFixture.h"

namespace {

using engine::Mesh;
using engine::PrimitiveType;
using engine::Vector3;

struct PrimitiveCase {
    PrimitiveType type;
    size_t vertices;
    int triangles;
    Vector3 size;
};

TEST(MeshPrimitives, CountsAndBounds) {
    const PrimitiveCase cases[] = {
        {PrimitiveType::Box, 24, 12, {1, 1, 1}},
        {PrimitiveType::Plane, 121, 200, {10, 0, 10}},
        // 24 segments: side rings plus two capped discs.
        {PrimitiveType::Cylinder, 2 * 25 + 2 * 26, 4 * 24, {1, 2, 1}},
        // 16 rings pole to pole; the pole rows are fans.
        {PrimitiveType::Sphere, 17 * 25, 24 * 2 * 16 - 2 * 24, {1, 1, 1}},
        // Two hemispheres of 8 rings each and the band between them.
        {PrimitiveType::Capsule, 18 * 25, 24 * 2 * 17 - 2 * 24, {1, 2, 1}},
    };
    for (const auto& c : cases) {
        auto mesh = Mesh::CreatePrimitive(c.type);
        SCOPED_TRACE(mesh->name);
        EXPECT_EQ(mesh->vertices.size(), c.vertices);
        EXPECT_EQ(mesh->normals.size(), c.vertices);
        EXPECT_EQ(mesh->uvs.size(), c.vertices);
        EXPECT_EQ(mesh->triangleCount(), c.triangles);
        const engine::Bounds& b = mesh->bounds();
        EXPECT_NEAR(b.size().x, c.size.x, 1e-4f);
        EXPECT_NEAR(b.size().y, c.size.y, 1e-4f);
        EXPECT_NEAR(b.size().z, c.size.z, 1e-4f);
        EXPECT_NEAR(b.center.magnitude(), 0.0f, 1e-4f);
        EXPECT_EQ(Mesh::CreatePrimitive(c.type), mesh) << "primitives are shared";
    }
}

// Every triangle that winds counter-clockwise seen from outside, or is degenerate.
int BadlyWound(const Mesh& mesh, bool plane) {
    auto tris = mesh.triangles();
    int bad = 0;
    for (size_t i = 0; i < tris.size(); i += 3) {
        Vector3 a = mesh.vertices[tris[i]], b = mesh.vertices[tris[i + 1]],
                c = mesh.vertices[tris[i + 2]];
        Vector3 face = Vector3::Cross(b - a, c - a);
        Vector3 centre = (a + b + c) / 3.0f;
        // Outward: away from the centre (the plane's outside is up).
        Vector3 out = plane ? Vector3::up() : centre;
        if (face.magnitude() < 1e-7f || Vector3::Dot(face, out) <= 0) ++bad;
    }
    return bad;
}

// Culling keeps clockwise faces: every triangle must wind clockwise seen from outside, and no
// triangle may be degenerate; the simpler versions of the round ones too.
TEST(MeshPrimitives, TrianglesWindClockwiseFromOutside) {
    for (PrimitiveType t : {PrimitiveType::Box, PrimitiveType::Plane, PrimitiveType::Cylinder,
                            PrimitiveType::Sphere, PrimitiveType::Capsule}) {
        auto mesh = Mesh::CreatePrimitive(t);
        SCOPED_TRACE(mesh->name);
        EXPECT_EQ(BadlyWound(*mesh, t == PrimitiveType::Plane), 0);
        for (const Mesh::Simpler& version : Mesh::SimplerVersions(*mesh))
            EXPECT_EQ(BadlyWound(*version.mesh, false), 0)
                << version.mesh->triangleCount() << " triangles";
    }
}

// How far a point of the mesh lies from the true round shape, for points on or inside it.
float OffTheShape(PrimitiveType type, Vector3 p) {
    const float radial = std::sqrt(p.x * p.x + p.z * p.z);
    switch (type) {
        case PrimitiveType::Sphere:
            return std::fabs(p.magnitude() - 0.5f);
        case PrimitiveType::Capsule: {
            const float y = std::clamp(p.y, -0.5f, 0.5f);
            return std::fabs(std::sqrt(radial * radial + (p.y - y) * (p.y - y)) - 0.5f);
        }
        default:  // the cylinder
            return std::fabs(std::max(radial - 0.5f, std::fabs(p.y) - 1.0f));
    }
}

// The renderer draws a round primitive's simpler versions where it is small on the screen: each
// has fewer triangles than the one before and fits in the full mesh's box, and no point of its faces is
// further from the true shape than half a pixel at the largest diameter it is drawn at (nor
// much nearer: the limit is not set wastefully low). Other meshes have none.
TEST(MeshPrimitives, SimplerVersionsStayWithinHalfAPixelOfTheRoundShape) {
    for (PrimitiveType t : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder}) {
        auto full = Mesh::CreatePrimitive(t);
        SCOPED_TRACE(full->name);
        const auto& versions = Mesh::SimplerVersions(*full);
        ASSERT_FALSE(versions.empty());
        int triangles = full->triangleCount();
        float pixels = INFINITY;
        for (const Mesh::Simpler& version : versions) {
            const Mesh& m = *version.mesh;
            SCOPED_TRACE(testing::Message() << m.triangleCount() << " triangles");
            EXPECT_LT(m.triangleCount(), triangles);
            EXPECT_LT(version.maxPixels, pixels);
            triangles = m.triangleCount();
            pixels = version.maxPixels;
            // Culled by the full mesh's box, so within it.
            const Vector3 below = m.bounds().min() - full->bounds().min(),
                          above = full->bounds().max() - m.bounds().max();
            EXPECT_GE(std::min({below.x, below.y, below.z, above.x, above.y, above.z}), -1e-4f);
            // Points over every face; the diameter is 1, so a unit is maxPixels pixels.
            float deepest = 0;
            const auto tris = m.triangles();
            constexpr int kSteps = 16;
            for (size_t i = 0; i < tris.size(); i += 3)
                for (int a = 0; a <= kSteps; ++a)
                    for (int b = 0; a + b <= kSteps; ++b) {
                        const Vector3 p = (m.vertices[tris[i]] * static_cast<float>(a) +
                                           m.vertices[tris[i + 1]] * static_cast<float>(b) +
                                           m.vertices[tris[i + 2]] *
                                               static_cast<float>(kSteps - a - b)) /
                                          static_cast<float>(kSteps);
                        deepest = std::max(deepest, OffTheShape(t, p));
                    }
            EXPECT_LE(deepest * version.maxPixels, 0.5f + 1e-4f);
            EXPECT_GT(deepest * version.maxPixels, 0.4f);
        }
    }
    const Mesh copy = *Mesh::CreatePrimitive(PrimitiveType::Sphere);
    EXPECT_TRUE(Mesh::SimplerVersions(copy).empty()) << "a copy may be changed";
    EXPECT_TRUE(Mesh::SimplerVersions(*Mesh::CreatePrimitive(PrimitiveType::Box)).empty());
    EXPECT_TRUE(Mesh::SimplerVersions(*Mesh::CreatePrimitive(PrimitiveType::Plane)).empty());
}

class RendererComponents : public testsupport::EngineTest {};

TEST_F(RendererComponents, WorldBoundsFollowTheTransform) {
    auto* go = engine::GameObject::Create("Box");
    go->AddComponent<engine::MeshFilter>()->SetMeshName("Box");
    auto* r = go->AddComponent<engine::MeshRenderer>();
    go->transform()->SetPosition({2, 0, 0});
    go->transform()->SetLocalScale({2, 1, 1});
    go->transform()->SetEulerAngles({0, 90, 0});
    engine::Bounds b = r->bounds();
    EXPECT_NEAR(b.center.x, 2, 1e-4f);
    EXPECT_NEAR(b.size().x, 1, 1e-4f);  // turned a quarter: the long side is along z
    EXPECT_NEAR(b.size().z, 2, 1e-4f);
    EXPECT_EQ(engine::MeshRenderer::Active().size(), 1u);
    r->SetEnabled(false);
    EXPECT_TRUE(engine::MeshRenderer::Active().empty());
}

TEST_F(RendererComponents, SceneFileSetsMeshAndColourAndRejectsUnknownMesh) {
    engine::Json scene = engine::Json::parse(R"({ "name": "T", "objects": [
        { "name": "Wall", "components": {
            "MeshFilter": { "mesh": "Cylinder" },
            "MeshRenderer": { "color": [0.2, 0.4, 0.6] } } } ] })");
    engine::LoadedScene out;
    std::string error;
    ASSERT_TRUE(engine::SceneLoader::LoadSceneJson(scene, "t.json", out, error)) << error;
    auto* filter = out.roots[0]->GetComponent<engine::MeshFilter>();
    auto* renderer = out.roots[0]->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(filter && renderer);
    EXPECT_EQ(filter->sharedMesh, Mesh::CreatePrimitive(PrimitiveType::Cylinder));
    EXPECT_EQ(renderer->color(), (engine::Color{0.2f, 0.4f, 0.6f, 1}));

    scene["objects"][0]["components"]["MeshFilter"]["mesh"] = "Teapot";
    engine::LoadedScene bad;
    EXPECT_FALSE(engine::SceneLoader::LoadSceneJson(scene, "t.json", bad, error));
    EXPECT_NE(error.find("Teapot"), std::string::npos) << error;
}

TEST_F(RendererComponents, OwnMaterialLeavesTheSharedOneAlone) {
    auto shared = std::make_shared<engine::Material>(engine::Color::red());
    auto* a = engine::GameObject::Create("A")->AddComponent<engine::MeshRenderer>();
    auto* b = engine::GameObject::Create("B")->AddComponent<engine::MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    a->SetColor(engine::Color::green());
    EXPECT_EQ(b->color(), engine::Color::red());
    EXPECT_EQ(shared->color, engine::Color::red());
    EXPECT_EQ(a->color(), engine::Color::green());

    shared->SetTextureOffset("_MainTex", {0.5f, 0.25f});
    EXPECT_EQ(shared->mainTextureOffset, (engine::Vector2{0.5f, 0.25f}));
    EXPECT_EQ(shared->GetTextureOffset("_MainTex"), (engine::Vector2{0.5f, 0.25f}));
    EXPECT_EQ(shared->GetTextureOffset("_Other"), (engine::Vector2{0, 0}));
}

TEST_F(RendererComponents, MaterialsLoadFromDataAndFailCleanly) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "dos-render-materials";
    fs::remove_all(dir);
    fs::create_directories(dir / "materials");
    std::ofstream(dir / "materials" / "Line.json")
        << R"({"color": [1, 0.5, 0], "offset": [0.1, 0]})";
    std::ofstream(dir / "materials" / "Bad.json") << R"({"colour": [1, 0, 0]})";
    std::string oldData = engine::Paths::DataDir();
    engine::Paths::SetDataDir(dir.string());
    engine::Resources::Clear();

    auto line = engine::Resources::LoadMaterial("Materials/Line");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->color, (engine::Color{1, 0.5f, 0, 1}));
    EXPECT_NEAR(line->mainTextureOffset.x, 0.1f, 1e-6f);
    EXPECT_EQ(engine::Resources::LoadMaterial("Line"), line) << "one shared copy";

    auto* lr = engine::GameObject::Create("L")->AddComponent<engine::LineRenderer>();
    lr->SetMaterialPath("Materials/Line");
    EXPECT_EQ(lr->sharedMaterial, line);
    lr->SetPositions({{0, 0, 0}, {1, 0, 0}});
    EXPECT_EQ(lr->positionCount(), 2);
    lr->SetPositionCount(3);
    EXPECT_EQ(lr->GetPosition(2), (Vector3{1, 0, 0}));

    {
        engine::LogCapture log;
        EXPECT_EQ(engine::Resources::LoadMaterial("Materials/Bad"), nullptr);
        EXPECT_EQ(engine::Resources::LoadMaterial("Materials/Missing"), nullptr);
        lr->SetPosition(7, {});
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
        EXPECT_TRUE(log.Contains("colour"));
    }
    engine::Paths::SetDataDir(oldData);
    engine::Resources::Clear();
    fs::remove_all(dir);
}

}  // namespace

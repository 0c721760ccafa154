// Mesh area and volume at world scale, the missing-mesh error, and degenerate triangles.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"
#include "framework/common/MeshExtend.h"
#include "support/EngineFixture.h"

using engine::Vector3;
using Kelvo::Common::MeshExtend;

namespace {

class MeshExtendTest : public testsupport::EngineTest {
protected:
    // A null mesh is allowed: the object then has a filter with nothing in it, which the
    // missing-mesh test uses.
    engine::GameObject* WithMesh(std::shared_ptr<engine::Mesh> mesh) {
        auto* go = engine::GameObject::Create("Shape");
        go->AddComponent<engine::MeshFilter>()->sharedMesh = std::move(mesh);
        return go;
    }
};

// A unit quad on the x-z plane, split over two sub-meshes.
std::shared_ptr<engine::Mesh> Quad() {
    auto m = std::make_shared<engine::Mesh>();
    m->vertices = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    // The two triangles share the diagonal from corner 0 to corner 2 and have area 0.5 each. Code
    // that read only the first sub-mesh would report half the area.
    m->submeshes = {{0, 2, 1}, {0, 3, 2}};
    return m;
}

// A closed unit cube with consistently wound faces (or all of them reversed).
std::shared_ptr<engine::Mesh> Cube(bool reversed) {
    auto m = std::make_shared<engine::Mesh>();
    // The bits of i are the coordinates: bit 0 is x, bit 1 is y and bit 2 is z. Corner 5 (binary
    // 101) is therefore at (1, 0, 1).
    for (int i = 0; i < 8; ++i)
        m->vertices.push_back({float(i & 1), float((i >> 1) & 1), float((i >> 2) & 1)});
    // Two triangles per face, in the order z=0, z=1, y=0, y=1, x=0, x=1. Keep the winding
    // consistent when editing, since the volume test compares the cube with its full reversal.
    std::vector<uint32_t> t = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                               2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    if (reversed)
        for (size_t i = 0; i < t.size(); i += 3) std::swap(t[i + 1], t[i + 2]);
    m->submeshes = {t};
    return m;
}

TEST_F(MeshExtendTest, AreaOfAScaledQuadUsesTheWorldScale) {
    auto* parent = engine::GameObject::Create("Parent");
    parent->transform()->SetLocalScale({2, 5, 1});
    auto* go = WithMesh(Quad());
    go->transform()->SetParent(parent->transform(), false);
    // The scales multiply along the chain: 2*1, 5*0.2 and 1*3. The quad lies flat on x-z, so its
    // area grows by 2*3 = 6; the local scale alone would give 3.
    go->transform()->SetLocalScale({1, 0.2f, 3});  // world scale (2, 1, 3)
    EXPECT_NEAR(MeshExtend::GetArea(go->transform()), 6.0f, 1e-5f);
}

TEST_F(MeshExtendTest, VolumeOfAClosedCubeIsOneWhicheverTheWinding) {
    EXPECT_NEAR(MeshExtend::GetVolume(WithMesh(Cube(false))->transform()), 1.0f, 1e-5f);
    // Reversed faces must still give a positive volume, here 2*3*4 = 24 times the unit cube.
    auto* scaled = WithMesh(Cube(true));
    scaled->transform()->SetLocalScale({2, 3, 4});
    EXPECT_NEAR(MeshExtend::GetVolume(scaled->transform()), 24.0f, 1e-4f);
}

TEST_F(MeshExtendTest, NoMeshWarnsCallsTheCallbackAndGivesMinusOne) {
    engine::LogCapture log;
    int calls = 0;
    // Two ways of having no mesh are covered, an object without a filter and a filter without a
    // mesh. Both give -1 and the same warning. The third call passes no callback, hence three
    // warnings but two calls.
    auto* bare = engine::GameObject::Create("Bare");
    EXPECT_EQ(MeshExtend::GetArea(bare->transform(), [&] { ++calls; }), -1.0f);
    auto* empty = WithMesh(nullptr);
    EXPECT_EQ(MeshExtend::GetVolume(empty->transform(), [&] { ++calls; }), -1.0f);
    EXPECT_EQ(MeshExtend::GetVolume(empty->transform()), -1.0f);  // no callback is fine
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "There is no 'MeshFilter' component!"), 3);
}

TEST_F(MeshExtendTest, DegenerateTrianglesAddZeroNotNaN) {
    // Collinear corners whose rounded sides make Heron's product slightly negative in floats.
    const float k = 50 * 0.037f;
    // c is three times b and a is the origin, so the points lie on one line and the true area is
    // zero. A square root of the slightly negative product would be NaN, which fails the
    // comparison with 0.
    Vector3 a{0, 0, 0}, b{0.1f * k, 0.2f * k, 0.3f * k}, c{0.3f * k, 0.6f * k, 0.9f * k};
    EXPECT_EQ(MeshExtend::CalculateTriangleArea(a, b, c, {1, 1, 1}), 0.0f);
    EXPECT_EQ(MeshExtend::CalculateTriangleArea(b, b, b, {1, 1, 1}), 0.0f);
    auto m = Quad();
    m->vertices.insert(m->vertices.end(), {a, b, c});
    // The quad owns indices 0 to 3, so the added points are 4, 5 and 6. A single NaN triangle
    // would turn the whole sum into NaN; the area has to stay that of the quad.
    m->submeshes.push_back({4, 5, 6});
    EXPECT_NEAR(MeshExtend::GetArea(WithMesh(m)->transform()), 1.0f, 1e-6f);
}

TEST_F(MeshExtendTest, CenterIsTheMeanAndNaNForNoPoints) {
    // The mean of z is (0+6+0)/3 = 2, while the middle of the bounds would be 3, so the two cannot
    // be confused. With no points the result is NaN, not the origin, and callers have to allow for
    // that.
    Vector3 c = MeshExtend::GetCenter({{0, 0, 0}, {2, 4, 6}, {1, 2, 0}});
    EXPECT_EQ(c, (Vector3{1, 2, 2}));
    EXPECT_TRUE(std::isnan(MeshExtend::GetCenter({}).x));
}

}  // namespace

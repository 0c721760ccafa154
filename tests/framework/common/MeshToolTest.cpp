// Collider fitting over the renderers of an object tree, and random points over a plane.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "framework/common/MeshTool.h"
#include "support/EngineFixture.h"

using engine::Vector3;
using Kelvo::Common::MeshTool;

namespace {

class MeshToolTest : public testsupport::EngineTest {
protected:
    // The position is relative to the parent, or to the world when the parent is null. The
    // expected numbers below rest on the "Box" mesh reaching 0.5 to each side of its centre.
    static engine::GameObject* Box(const char* name, engine::Transform* parent, Vector3 at) {
        auto* go = engine::GameObject::Create(name, parent);
        go->transform()->SetLocalPosition(at);
        go->AddComponent<engine::MeshFilter>()->SetMeshName("Box");
        go->AddComponent<engine::MeshRenderer>();
        return go;
    }
};

// Compares each component with a tolerance, because positions and angles that went through a
// rotation are not exact in floats.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST_F(MeshToolTest, FitsTheBoxAroundChildrenMeasuredAtTheOriginAndPutsTheTargetBack) {
    auto* root = engine::GameObject::Create("Root");
    // The root is moved and turned so that bounds taken in world space would give other numbers.
    // The expected box is in the root's own space, where A is still at (2, 0, 0).
    root->transform()->SetPosition({10, 0, -4});
    root->transform()->SetEulerAngles({0, 90, 0});
    auto* a = Box("A", root->transform(), {2, 0, 0});
    Box("Deep", a->transform(), {0, 3, 0});  // grandchildren count too
    // Placed far away so that counting it by mistake would change the box beyond doubt.
    auto* off = Box("Off", root->transform(), {-50, 0, 0});
    off->SetActive(false);

    engine::Bounds b = MeshTool::SpownCollider(root->transform(), true);
    // A spans x 1.5..2.5 and y -0.5..0.5, Deep y 2.5..3.5; the switched-off child is left out.
    ExpectNear(b.center, {2, 1.5f, 0});
    // Over both boxes y runs from -0.5 to 3.5, which gives centre 1.5 and half size 2. Bounds hold
    // half sizes while the collider takes full ones, hence 4 in the size check.
    ExpectNear(b.extents, {0.5f, 2, 0.5f});
    auto* box = root->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    ExpectNear(box->center, {2, 1.5f, 0});
    ExpectNear(box->size, {1, 4, 1});
    // Measuring happens with the target at the origin, so its position and rotation have to be
    // restored before the call returns.
    ExpectNear(root->transform()->position(), {10, 0, -4});
    ExpectNear(root->transform()->eulerAngles(), {0, 90, 0});

    // Without the active test the far child widens the box, and the same collider is reused.
    b = MeshTool::SpownCollider(root->transform(), false);
    // Centre minus extents is the lower edge: the far child sits at -50 and reaches 0.5 further.
    EXPECT_NEAR(b.center.x - b.extents.x, -50.5f, 1e-4f);
    EXPECT_EQ(root->GetComponents<engine::BoxCollider>().size(), 1u);
}

TEST_F(MeshToolTest, OnlyRendererOnASwitchedOffChildGivesAZeroBoxAtTheOrigin) {
    auto* root = engine::GameObject::Create("Root");
    root->transform()->SetPosition({3, 3, 3});
    Box("Hidden", root->transform(), {5, 5, 5})->SetActive(false);
    // The only renderer is filtered out, so there is nothing to measure. The collider is still
    // added, with zero size, and neither the child's place nor the root's leaks into its centre.
    engine::Bounds b = MeshTool::SpownCollider(root->transform(), true);
    EXPECT_EQ(b.center, Vector3::zero());
    EXPECT_EQ(b.extents, Vector3::zero());
    auto* box = root->GetComponent<engine::BoxCollider>();
    EXPECT_EQ(box->size, Vector3::zero());
    EXPECT_EQ(box->center, Vector3::zero());
}

TEST_F(MeshToolTest, TheTopObjectsOwnRendererStartsTheBounds) {
    auto* root = Box("Root", nullptr, {0, 0, 0});
    Box("Child", root->transform(), {0, 0, 4});
    Vector3 pMax, pMin, center;
    // The three vectors are filled in by the call. On z the root covers -0.5..0.5 and the child
    // 3.5..4.5, so together they cover -0.5..4.5, with centre 2 and half size 2.5.
    engine::Bounds b = MeshTool::ClacBounds(root->transform(), pMax, pMin, center, true);
    ExpectNear(pMax, {0.5f, 0.5f, 4.5f});
    ExpectNear(pMin, {-0.5f, -0.5f, -0.5f});
    ExpectNear(center, {0, 0, 2});
    ExpectNear(b.extents, {0.5f, 0.5f, 2.5f});
}

TEST_F(MeshToolTest, RandomPointsLieOverThePlaneAtTheGivenHeight) {
    engine::Random::InitState(7);
    auto* plane = engine::GameObject::Create("Plane");
    // Moved off the origin so that points left in the mesh's own space, around x = 0, would fail
    // the range check.
    plane->transform()->SetPosition({100, 0, 0});
    plane->AddComponent<engine::MeshFilter>()->SetMeshName("Plane");  // 10 x 10 on x-z
    auto points = MeshTool::GetRandomPointsInMesh(plane, 20, 5);
    ASSERT_EQ(points.size(), 20u);
    for (Vector3 p : points) {
        // Points carry the requested height, not the height of the surface under them.
        EXPECT_EQ(p.y, 5.0f);
        EXPECT_LE(std::fabs(p.x - 100), 5.0f);
        EXPECT_LE(std::fabs(p.z), 5.0f);
    }
    // The plane's mesh collider was added, from its filter, and is reused the next time.
    auto* collider = plane->GetComponent<engine::MeshCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->sharedMesh, plane->GetComponent<engine::MeshFilter>()->sharedMesh);
    // Asking for no points gives an empty list. The count after it uses the base Collider type, so
    // a second collider of any other kind would be noticed too.
    EXPECT_TRUE(MeshTool::GetRandomPointsInMesh(plane, 0, 5).empty());
    EXPECT_EQ(plane->GetComponents<engine::Collider>().size(), 1u);
}

TEST_F(MeshToolTest, RandomPointsFollowTheTrianglesNotTheBounds) {
    engine::Random::InitState(11);
    // One triangle over the half x + z <= 10 of a 10 x 10 square; its bounds cover the square.
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->vertices = {{0, 0, 0}, {0, 0, 10}, {10, 0, 0}};
    mesh->submeshes = {{0, 1, 2}};
    // Fits the bounds to the vertices set by hand, so that they cover the full square and half of
    // that area has no surface below it.
    mesh->RecalculateBounds();
    auto* plane = engine::GameObject::Create("Ramp");
    plane->transform()->SetPosition({-20, 0, 0});
    plane->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
    auto points = MeshTool::GetRandomPointsInMesh(plane, 40, 3);
    // Draws that miss the triangle are replaced, not returned or counted, so the full number still
    // comes back.
    ASSERT_EQ(points.size(), 40u);
    for (Vector3 p : points) {
        EXPECT_GE(p.x, -20.0f);
        EXPECT_GE(p.z, 0.0f);
        // Adding 20 takes x back to the mesh's own space, where the slanted edge is x + z = 10.
        // The small margin is for float rounding.
        EXPECT_LE((p.x + 20) + p.z, 10.0f + 1e-4f);
    }
}

TEST_F(MeshToolTest, RandomPointsCountOnlyHitsOnThePlaneItself) {
    engine::Random::InitState(3);
    auto* plane = engine::GameObject::Create("Plane");
    plane->AddComponent<engine::MeshFilter>()->SetMeshName("Plane");
    // A block over the plane's half with x > 0 takes those rays first.
    auto* block = engine::GameObject::Create("Block");
    block->transform()->SetPosition({2.5f, 1, 0});
    // Centred at x = 2.5 with width 5, the block covers x from 0 to 5 and the whole depth of the
    // plane. Its top at y = 1.5 is below the casting height of 4, so rays on that side meet it
    // before the plane.
    block->AddComponent<engine::BoxCollider>()->size = {5, 1, 10};
    auto points = MeshTool::GetRandomPointsInMesh(plane, 30, 4);
    ASSERT_EQ(points.size(), 30u);
    for (Vector3 p : points) EXPECT_LE(p.x, 0.0f);
}

TEST_F(MeshToolTest, AnUnreachablePlaneGivesUpWithAWarning) {
    auto* plane = engine::GameObject::Create("Plane");
    plane->AddComponent<engine::MeshFilter>()->SetMeshName("Plane");
    auto* roof = engine::GameObject::Create("Roof");
    roof->transform()->SetPosition({0, 2, 0});
    // The roof spans 20 to each side and the plane only 5, so no ray from height 5 gets past it.
    // The search has to end by itself, with one warning per call, instead of drawing points for
    // ever.
    roof->AddComponent<engine::BoxCollider>()->size = {40, 0.5f, 40};
    engine::LogCapture log;
    EXPECT_TRUE(MeshTool::GetRandomPointsInMesh(plane, 3, 5).empty());   // the roof is in the way
    EXPECT_TRUE(MeshTool::GetRandomPointsInMesh(plane, 3, -1).empty());  // below the plane
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "GetRandomPointsInMesh"), 2);
}

}  // namespace

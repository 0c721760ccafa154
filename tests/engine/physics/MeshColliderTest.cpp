// Mesh colliders: exact two-sided triangle hits under the object's world transform, the mesh
// taken from the MeshFilter, world bounds, and their part in physics queries and triggers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Builds small scenes from primitive shapes and a hand-made triangle, then compares ray hits,
// bounds and trigger events with values worked out by hand. Shape gives an object a filter and a
// collider that shares its mesh, while Triangle is set on a collider directly. The table test asks
// the collider itself, so no other object can answer; some later tests go through Physics, where
// colliders compete. Trigger events reach the global g_events through Probe during Step, so a Step
// must follow a move before the events are read.
class MeshColliderTest : public testsupport::EngineTest {
protected:
    // An object showing a primitive, with a mesh collider that takes the filter's mesh.
    static GameObject* Shape(const char* mesh, Vector3 at = {}, Vector3 euler = {},
                             Vector3 scale = {1, 1, 1}) {
        // The object takes the mesh's name, which is why the trigger test reads "enter Plane".
        auto* go = GameObject::Create(mesh);
        go->transform()->SetPosition(at);
        go->transform()->SetEulerAngles(euler);
        go->transform()->SetLocalScale(scale);
        go->AddComponent<MeshFilter>()->SetMeshName(mesh);
        // Added after the filter, so the collider's own sharedMesh can be compared with the
        // filter's; a collider added first is checked through mesh() instead.
        go->AddComponent<MeshCollider>();
        return go;
    }
};

// One triangle over the half x + z <= 10 of a 10 x 10 square on x-z.
std::shared_ptr<Mesh> Triangle() {
    auto m = std::make_shared<Mesh>();
    m->name = "Triangle";
    m->vertices = {{0, 0, 0}, {0, 0, 10}, {10, 0, 0}};
    m->submeshes = {{0, 1, 2}};
    // Comes after the vertices are set, since the bounds are worked out from them: 0 to 10 in x
    // and z, flat in y.
    m->RecalculateBounds();
    return m;
}

// One row of the ray table. build is a function, not a ready object, so that the shape is made
// after the world reset in the loop; the object it returns must carry the MeshCollider itself.
// distance is not read when hits is false.
struct Case {
    const char* name;
    std::function<GameObject*()> build;
    Ray ray;
    float maxDistance;
    bool hits;
    float distance;
};

TEST_F(MeshColliderTest, RaysHitTheTrianglesUnderTheWorldTransform) {
    const Ray down({1.3f, 10, 2.7f}, Vector3::down());
    // Distances follow from the sizes. The plane reaches 5 from its centre, so a ray at x 5.2
    // misses, but at scale 2 it reaches 10 and x 9.1 hits. The box at scale 2 has its top at 1,
    // giving 10 - 1 = 9; turned by 45 degrees its edge stands at the square root of 2. Stood up
    // about x, the plane lies at z 0, so the downward ray at z 2.7 runs beside it. A y scale of 0
    // leaves no inverse to carry a ray into local space, yet a hit at 10 is expected.
    const Case cases[] = {
        {"plane from above", [] { return Shape("Plane"); }, down, Physics::Infinity, true, 10},
        {"plane from below", [] { return Shape("Plane"); }, Ray({1.3f, -4, 2.7f}, Vector3::up()),
         Physics::Infinity, true, 4},
        {"plane raised", [] { return Shape("Plane", {0, 3, 0}); }, down, Physics::Infinity, true,
         7},
        {"past the plane's edge", [] { return Shape("Plane"); },
         Ray({5.2f, 10, 0}, Vector3::down()), Physics::Infinity, false, 0},
        {"plane scaled out to the ray", [] { return Shape("Plane", {}, {}, {2, 1, 2}); },
         Ray({9.1f, 10, -8.3f}, Vector3::down()), Physics::Infinity, true, 10},
        {"plane stood up, ray along it", [] { return Shape("Plane", {}, {90, 0, 0}); }, down,
         Physics::Infinity, false, 0},
        {"plane stood up, ray through it", [] { return Shape("Plane", {}, {90, 0, 0}); },
         Ray({1.3f, 2.1f, -6}, Vector3::forward()), Physics::Infinity, true, 6},
        {"plane beyond the ray's reach", [] { return Shape("Plane"); }, down, 9.5f, false, 0},
        {"box: the nearer face", [] { return Shape("Box", {}, {}, {2, 2, 2}); },
         Ray({0.2f, 10, 0.3f}, Vector3::down()), Physics::Infinity, true, 9},
        {"box: from inside, its inner face", [] { return Shape("Box", {}, {}, {2, 2, 2}); },
         Ray({0.2f, 0, 0.3f}, Vector3::down()), Physics::Infinity, true, 1},
        {"box turned onto its edge", [] { return Shape("Box", {}, {0, 0, 45}, {2, 2, 2}); },
         Ray({0, 10, 0.3f}, Vector3::down()), Physics::Infinity, true, 10 - std::sqrt(2.0f)},
        {"box squashed flat still has a top", [] { return Shape("Box", {}, {}, {4, 0, 4}); },
         Ray({0.7f, 10, -1.1f}, Vector3::down()), Physics::Infinity, true, 10},
        {"triangle: inside it",
         [] {
             auto* go = GameObject::Create("Tri");
             // No filter here: a mesh set by hand is enough. The ray at (3, 3) has x + z = 6,
             // within the 10 of the slanted edge.
             go->AddComponent<MeshCollider>()->sharedMesh = Triangle();
             return go;
         },
         Ray({3, 10, 3}, Vector3::down()), Physics::Infinity, true, 10},
        {"triangle: inside its bounds, off the triangle",
         [] {
             auto* go = GameObject::Create("Tri");
             // The ray at (7, 7) is within the 0 to 10 bounds, but x + z = 14 is beyond the
             // slanted edge, so a test against the bounds alone would wrongly hit.
             go->AddComponent<MeshCollider>()->sharedMesh = Triangle();
             return go;
         },
         Ray({7, 10, 7}, Vector3::down()), Physics::Infinity, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::ResetWorld();
        GameObject* go = c.build();
        auto* collider = go->GetComponent<MeshCollider>();
        RaycastHit hit;
        // A wrong result ends the whole test here, so the checks below read hit only after a real
        // hit.
        ASSERT_EQ(collider->Raycast(c.ray, hit, c.maxDistance), c.hits);
        if (!c.hits) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_EQ(hit.collider, collider);
        Vector3 expected = c.ray.GetPoint(c.distance);
        EXPECT_NEAR((hit.point - expected).magnitude(), 0, 1e-4f);
        // The normal is a unit vector facing back along the ray.
        EXPECT_NEAR(hit.normal.magnitude(), 1, 1e-4f);
        // Holds for both sides of a triangle: rays from above and from below each get a normal
        // turned towards their start.
        EXPECT_LT(Vector3::Dot(hit.normal, c.ray.direction), 0);
    }
}

TEST_F(MeshColliderTest, NormalsFaceTheSideTheRayCameFrom) {
    Shape("Plane");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({1.3f, 5, 2.7f}, Vector3::down()), hit));
    EXPECT_NEAR((hit.normal - Vector3::up()).magnitude(), 0, 1e-5f);
    // The same plane from underneath: its normal now points down, so it depends on the ray and not
    // only on the triangle.
    ASSERT_TRUE(Physics::Raycast(Ray({1.3f, -5, 2.7f}, Vector3::up()), hit));
    EXPECT_NEAR((hit.normal - Vector3::down()).magnitude(), 0, 1e-5f);
}

TEST_F(MeshColliderTest, TheMeshComesFromTheFilterUnlessOneIsSet) {
    GameObject* plane = Shape("Plane");
    auto* collider = plane->GetComponent<MeshCollider>();
    EXPECT_EQ(collider->sharedMesh, plane->GetComponent<MeshFilter>()->sharedMesh);

    // A set mesh wins over the filter's.
    collider->sharedMesh = Triangle();
    RaycastHit hit;
    // (-3, -3) lies on the plane but off the triangle, so this miss is what shows that the
    // filter's mesh is no longer used. The hit at (3, 3) below would come from either mesh.
    EXPECT_FALSE(collider->Raycast(Ray({-3, 10, -3}, Vector3::down()), hit, Physics::Infinity));
    EXPECT_TRUE(collider->Raycast(Ray({3, 10, 3}, Vector3::down()), hit, Physics::Infinity));

    // Added before the filter: the filter's mesh serves until one is set.
    auto* late = GameObject::Create("Late");
    auto* lateCollider = late->AddComponent<MeshCollider>();
    EXPECT_EQ(lateCollider->mesh(), nullptr);
    late->AddComponent<MeshFilter>()->SetMeshName("Plane");
    // mesh() gives the mesh in use as a plain pointer, hence the get() on the filter's shared one.
    // It was null above and changes once the filter has a mesh, with no call on the collider.
    EXPECT_EQ(lateCollider->mesh(), late->GetComponent<MeshFilter>()->sharedMesh.get());
    EXPECT_TRUE(lateCollider->Raycast(Ray({1, 10, 1}, Vector3::down()), hit, Physics::Infinity));

    // No mesh at all: nothing to hit, and an empty box at the object.
    auto* bare = GameObject::Create("Bare");
    bare->transform()->SetPosition({4, 5, 6});
    auto* bareCollider = bare->AddComponent<MeshCollider>();
    EXPECT_FALSE(bareCollider->Raycast(Ray({4, 10, 6}, Vector3::down()), hit, Physics::Infinity));
    EXPECT_EQ(bareCollider->bounds().center, Vector3(4, 5, 6));
    EXPECT_EQ(bareCollider->bounds().extents, Vector3::zero());
}

TEST_F(MeshColliderTest, WorldBoundsFollowTheTransform) {
    // Unequal scale and a turn together show the order: scale first, then rotation. Half sizes (5,
    // 0, 5) become (10, 0, 5), and the turn about z moves the 10 from x to y. Turned first, the y
    // half size would stay 5.
    GameObject* plane = Shape("Plane", {1, 2, 3}, {0, 0, 90}, {2, 1, 1});
    Bounds b = plane->GetComponent<MeshCollider>()->bounds();
    EXPECT_NEAR((b.center - Vector3(1, 2, 3)).magnitude(), 0, 1e-4f);
    // Stood on its edge: 10 wide in x becomes 20 tall after the x scale, no thickness in x.
    EXPECT_NEAR(b.extents.x, 0, 1e-4f);
    EXPECT_NEAR(b.extents.y, 10, 1e-4f);
    EXPECT_NEAR(b.extents.z, 5, 1e-4f);
}

TEST_F(MeshColliderTest, PhysicsQueriesTakeMeshCollidersAlongsideTheOthers) {
    GameObject* plane = Shape("Plane", {0, 1, 0});
    auto* floor = GameObject::Create("Floor");
    floor->AddComponent<BoxCollider>()->size = {20, 1, 20};
    const Ray down({1.3f, 10, 2.7f}, Vector3::down());

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(down, hit));
    EXPECT_EQ(hit.gameObject(), plane);
    // The plane at y 1 is 10 - 1 = 9 away; the floor box, 1 thick around y 0, has its top at 0.5
    // and comes second at 9.5.
    EXPECT_NEAR(hit.distance, 9, 1e-4f);
    auto all = Physics::RaycastAll(down);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].gameObject(), floor);

    // A switched-off mesh collider is left out.
    plane->GetComponent<MeshCollider>()->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(down, hit));
    EXPECT_EQ(hit.gameObject(), floor);
    // Back on for the overlap query below, which looks for this collider.
    plane->GetComponent<MeshCollider>()->SetEnabled(true);

    // Sphere overlaps go by the world bounds box.
    auto near = Physics::OverlapSphere({4.5f, 1.4f, 4.5f}, 0.5f);
    // The sphere's centre is 0.4 above the plane, less than its radius of 0.5, and inside the
    // plane's edge at 5.
    EXPECT_NE(std::find(near.begin(), near.end(), plane->GetComponent<MeshCollider>()),
              near.end());
}

std::vector<std::string> g_events;

// Logs the other collider's name. Only the volume carries one, so each enter or exit appears once,
// from the volume's side.
class Probe : public Behaviour, public ITriggerHandler {
public:
    void OnTriggerEnter(Collider* other) override { g_events.push_back("enter " + other->name()); }
    void OnTriggerExit(Collider* other) override { g_events.push_back("exit " + other->name()); }
};

TEST_F(MeshColliderTest, TriggersMeetAMeshColliderByItsBoundsBox) {
    g_events.clear();
    Shape("Plane");
    auto* volume = GameObject::Create("Volume");
    volume->AddComponent<BoxCollider>()->isTrigger = true;
    volume->AddComponent<Probe>();

    // The unit box spans y -0.2 to 0.8 here and so crosses the plane at y 0; at y 2 it starts at
    // 1.5 and is clear of it.
    volume->transform()->SetPosition({4.4f, 0.3f, 4.4f});
    Step();
    EXPECT_EQ(g_events, std::vector<std::string>{"enter Plane"});
    volume->transform()->SetPosition({4.4f, 2, 4.4f});  // above the flat box
    Step();
    // The list is not cleared between the steps, so the earlier enter is still in front.
    EXPECT_EQ(g_events, (std::vector<std::string>{"enter Plane", "exit Plane"}));
}

}  // namespace

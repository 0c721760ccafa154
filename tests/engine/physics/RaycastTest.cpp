// Raycasts against box, sphere and capsule colliders placed by their object's world transform,
// and the filters: layer mask, disabled colliders, inactive objects, nearest hit first.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneLoader.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Checks hit distances, normals and query filters through Physics::Raycast, so whatever colliders
// stand in the world take part. The shape table builds one target per row in a reset world and
// compares the hit with a distance worked out by hand. The filter test instead keeps one scene and
// changes it step by step, so its later checks depend on the earlier changes. The last test builds
// its colliders from JSON and finds them with the same downward ray.
class RaycastTest : public testsupport::EngineTest {};

// Starts at y 10, so a hit distance is 10 minus the height of the surface met.
const Ray kDown(Vector3{0, 10, 0}, Vector3::down());

// build gets a fresh object at the origin and may put the collider on it or on a child. distance
// is not read for a row that expects a miss.
struct Case {
    const char* name;
    std::function<void(GameObject*)> build;
    Ray ray;
    float maxDistance;
    bool hits;
    float distance;
};

TEST_F(RaycastTest, ShapesHonourTheWorldTransform) {
    const Case cases[] = {
        {"box",
         [](GameObject* g) {
             g->AddComponent<BoxCollider>()->size = {2, 2, 2};
         },
         kDown, Physics::Infinity, true, 9},
        {"box scaled",
         [](GameObject* g) {
             g->AddComponent<BoxCollider>()->size = {2, 2, 2};
             // Half the height of 2 times 4 puts the top at 4, so the distance is 10 - 4 = 6.
             g->transform()->SetLocalScale({1, 4, 1});
         },
         kDown, Physics::Infinity, true, 6},
        {"box off centre",
         [](GameObject* g) {
             auto* b = g->AddComponent<BoxCollider>();
             b->center = {0, 1, 0};
             b->size = {1, 1, 1};
             // The scale applies to the centre as well as the size: the centre goes from 1 to 2
             // and the half height from 0.5 to 1, so the top is at 3.
             g->transform()->SetLocalScale({2, 2, 2});
         },
         kDown, Physics::Infinity, true, 7},
        {"box rotated onto its edge",
         [](GameObject* g) {
             g->AddComponent<BoxCollider>()->size = {2, 2, 2};
             g->transform()->SetEulerAngles({0, 0, 45});
         },
         kDown, Physics::Infinity, true, 10 - std::sqrt(2.0f)},
        {"box rotated, ray through its bounds but past its face",
         [](GameObject* g) {
             g->AddComponent<BoxCollider>()->size = {2, 2, 2};
             // The turned box is a diamond where |x| + |y| is at most about 1.41. The ray passes
             // through (1, -1), inside the bounds of 1.41 each way, but there the sum is 2, so it
             // misses.
             g->transform()->SetEulerAngles({0, 0, 45});
         },
         Ray({0, -2, 0}, {1, 1, 0}), Physics::Infinity, false, 0},
        {"sphere scaled by its largest axis",
         [](GameObject* g) {
             g->AddComponent<SphereCollider>()->radius = 0.5f;
             // A sphere stays round: the largest scale, 3, makes the radius 1.5 in each direction.
             g->transform()->SetLocalScale({1, 3, 1});
         },
         kDown, Physics::Infinity, true, 8.5f},
        {"sphere from the side", [](GameObject* g) { g->AddComponent<SphereCollider>(); },
         Ray({-5, 0, 0}, Vector3::right()), Physics::Infinity, true, 4.5f},
        {"capsule along x, on its side",
         [](GameObject* g) {
             auto* c = g->AddComponent<CapsuleCollider>();
             c->direction = 0;
             // The height includes the caps. With radius 0.5 the straight part runs from -1.5 to
             // 1.5, so at x 1.4 the ray meets the side at height 0.5.
             c->height = 4;
         },
         Ray({1.4f, 10, 0}, Vector3::down()), Physics::Infinity, true, 9.5f},
        {"capsule along x, on its cap",
         [](GameObject* g) {
             auto* c = g->AddComponent<CapsuleCollider>();
             c->direction = 0;
             // x 1.9 is 0.4 past the cap's centre at 1.5, where the surface height is the root of
             // 0.25 - 0.16, or 0.3.
             c->height = 4;
         },
         Ray({1.9f, 10, 0}, Vector3::down()), Physics::Infinity, true, 9.7f},
        {"capsule along x, past its cap",
         [](GameObject* g) {
             auto* c = g->AddComponent<CapsuleCollider>();
             c->direction = 0;
             // The cap ends at 1.5 + 0.5 = 2, just short of the ray at 2.1.
             c->height = 4;
         },
         Ray({2.1f, 10, 0}, Vector3::down()), Physics::Infinity, false, 0},
        {"capsule upright, height scaled",
         [](GameObject* g) {
             g->AddComponent<CapsuleCollider>();  // radius 0.5, height 2
             // The y scale stretches the height to 4, so the top is at 2; the radius stays 0.5.
             g->transform()->SetLocalScale({1, 2, 1});
         },
         kDown, Physics::Infinity, true, 8},
        {"child of a scaled, moved parent",
         [](GameObject* g) {
             g->transform()->SetPosition({5, 0, 0});
             g->transform()->SetLocalScale({2, 2, 2});
             GameObject* child = GameObject::Create("child", g->transform());
             // The parent doubles the offset and then moves it: x is 5 - 5 = 0 and y is 2. The
             // unit box also doubles, so its top is at 3.
             child->transform()->SetLocalPosition({-2.5f, 1, 0});
             child->AddComponent<BoxCollider>();
         },
         kDown, Physics::Infinity, true, 7},
        {"out of reach",
         [](GameObject* g) {
             g->AddComponent<BoxCollider>()->size = {2, 2, 2};
         },
         kDown, 8.9f, false, 0},
        {"ray starting inside",
         [](GameObject* g) {
             // The box reaches 15 each way, so the ray starts inside it and finds nothing. A mesh
             // collider differs: there the inner face is hit.
             g->AddComponent<BoxCollider>()->size = {30, 30, 30};
         },
         kDown, Physics::Infinity, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The query searches the whole world, so a shape left from the row before could be hit
        // instead of this one.
        engine::Engine::ResetWorld();
        GameObject* g = GameObject::Create("target");
        c.build(g);
        RaycastHit hit;
        bool found = Physics::Raycast(c.ray, hit, c.maxDistance);
        ASSERT_EQ(found, c.hits);
        if (!found) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(Vector3::Distance(hit.point, c.ray.GetPoint(c.distance)), 0, 1e-3f);
        // The second half is for the row whose collider sits on a child of the target.
        EXPECT_TRUE(hit.gameObject() == g ||
                    hit.gameObject()->transform()->parent() == g->transform());
    }
}

TEST_F(RaycastTest, NormalsPointOutOfTheFaceHit) {
    GameObject::Create("box")->AddComponent<BoxCollider>()->size = {2, 2, 2};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({-5, 0.5f, 0.2f}, Vector3::right()), hit));
    EXPECT_NEAR(Vector3::Distance(hit.normal, Vector3::left()), 0, 1e-5f);
    ASSERT_TRUE(Physics::Raycast(kDown, hit));
    EXPECT_NEAR(Vector3::Distance(hit.normal, Vector3::up()), 0, 1e-5f);
}

TEST_F(RaycastTest, LayerMaskDisabledInactiveAndNearest) {
    // Three floors under the ray: y 6 on layer 8, y 3 on layer 9, y 0 on the default layer.
    auto floor = [](const char* name, float y, int layer) {
        GameObject* g = GameObject::Create(name);
        g->layer = layer;
        g->transform()->SetPosition({0, y, 0});
        // 0.2 thick, so each top is 0.1 above the given y: the high floor is met at 10 - 6.1 =
        // 3.9.
        g->AddComponent<BoxCollider>()->size = {4, 0.2f, 4};
        return g;
    };
    GameObject* high = floor("high", 6, 8);
    GameObject* mid = floor("mid", 3, 9);
    GameObject* low = floor("low", 0, 0);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kDown, hit));
    EXPECT_EQ(hit.gameObject(), high);
    EXPECT_NEAR(hit.distance, 3.9f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast(kDown, hit, Physics::Infinity, 1 << 9));
    EXPECT_EQ(hit.gameObject(), mid);
    // Bits 0 and 9 admit low and mid but not high on layer 8; mid is the nearer of the two.
    ASSERT_TRUE(Physics::Raycast(kDown, hit, Physics::Infinity, (1 << 0) | (1 << 9)));
    EXPECT_EQ(hit.gameObject(), mid);
    EXPECT_FALSE(Physics::Raycast(kDown, hit, Physics::Infinity, 1 << 10));

    auto all = Physics::RaycastAll(kDown);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].gameObject(), high);
    EXPECT_EQ(all[1].gameObject(), mid);
    EXPECT_EQ(all[2].gameObject(), low);

    // Two ways to drop out, one on the component and one on the object. Both take effect in the
    // next query without a Step. mid stays inactive for the rest of the test.
    high->GetComponent<BoxCollider>()->SetEnabled(false);
    mid->SetActive(false);
    ASSERT_TRUE(Physics::Raycast(kDown, hit));
    EXPECT_EQ(hit.gameObject(), low);
    EXPECT_EQ(Physics::RaycastAll(kDown).size(), 1u);

    high->GetComponent<BoxCollider>()->SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast(kDown, hit));
    EXPECT_EQ(hit.gameObject(), high);

    // The "IgnoreRaycast" layer is left out unless asked for.
    high->layer = 2;
    ASSERT_TRUE(Physics::Raycast(kDown, hit));
    EXPECT_EQ(hit.gameObject(), low);
    ASSERT_TRUE(Physics::Raycast(kDown, hit, Physics::Infinity, Physics::AllLayers));
    EXPECT_EQ(hit.gameObject(), high);

    // Removed at once, as no Step runs before the next query. If low were still there, the ray
    // would hit it and the check for a miss would fail.
    Object::DestroyImmediate(low);
    // Back on a layer the default mask includes, so that the miss below is due to the trigger
    // setting alone.
    high->layer = 0;
    high->GetComponent<BoxCollider>()->isTrigger = true;
    // A static setting that holds for later queries too, so it is turned back on below. The check
    // between uses EXPECT, which lets the test reach that line even on failure.
    Physics::queriesHitTriggers = false;
    EXPECT_FALSE(Physics::Raycast(kDown, hit));
    Physics::queriesHitTriggers = true;
    EXPECT_TRUE(Physics::Raycast(kDown, hit));
}

TEST_F(RaycastTest, CollidersLoadFromTemplates) {
    Json j = Json::parse(R"({"name": "door", "layer": 3, "position": [0, 1, 0], "components": {
        "BoxCollider": {"center": [0, 1, 0], "size": [2, 2, 2], "isTrigger": true},
        "CapsuleCollider": {"radius": 0.25, "height": 3, "direction": 2, "enabled": false}}})");
    std::string error;
    // A null tree means failure, with the reason in error. The loaded object is not yet in a
    // scene; AddRoot takes it over and returns the pointer used from there on.
    auto tree = SceneLoader::LoadTemplateJson(j, "door.json", error);
    ASSERT_TRUE(tree) << error;
    GameObject* door = SceneManager::GetActiveScene()->AddRoot(std::move(tree));
    EXPECT_TRUE(door->GetComponent<BoxCollider>()->isTrigger);
    EXPECT_FALSE(door->GetComponent<CapsuleCollider>()->enabled());
    EXPECT_EQ(door->GetComponent<CapsuleCollider>()->direction, 2);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kDown, hit, Physics::Infinity, 1 << 3));
    // Position 1, centre 1 and half height 1 put the top at 3, so 10 - 3 = 7. The box is a
    // trigger, so this hit also relies on queries including triggers.
    EXPECT_NEAR(hit.distance, 7, 1e-4f);
}

}  // namespace

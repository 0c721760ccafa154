// Transforms: rotation order, world and local values, re-parenting and finding children.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public testsupport::EngineTest {};

TEST_F(TransformTest, EulerAppliesZThenXThenY) {
    // z 90 then x 90: forward (0,0,1) -> x turns it to (0,-1,0); then y 90 leaves it.
    Quaternion q = Quaternion::Euler(90, 90, 90);
    Quaternion manual = Quaternion::AngleAxis(90, Vector3::up()) *
                        Quaternion::AngleAxis(90, Vector3::right()) *
                        Quaternion::AngleAxis(90, Vector3::forward());
    ExpectNear(q * Vector3{1, 2, 3}, manual * Vector3{1, 2, 3});
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {45, 0, 300}, {350, 181, 5}};
    for (Vector3 e : cases) {
        Quaternion q = Quaternion::Euler(e);
        Quaternion back = Quaternion::Euler(q.eulerAngles());
        EXPECT_LT(Quaternion::Angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST_F(TransformTest, WorldValuesFollowTheParent) {
    auto* p = GameObject::Create("P");
    p->transform()->SetPosition({10, 0, 0});
    p->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    p->transform()->SetLocalScale({2, 2, 2});
    auto* c = GameObject::Create("C", p->transform());
    c->transform()->SetLocalPosition({0, 0, 1});
    ExpectNear(c->transform()->position(), {12, 0, 0});
    c->transform()->SetPosition({10, 5, 0});
    ExpectNear(c->transform()->localPosition(), {0, 2.5f, 0});
    ExpectNear(c->transform()->InverseTransformPoint(c->transform()->TransformPoint({1, 2, 3})),
               {1, 2, 3});
}

// World values are kept between reads: every change above a transform must show in them.
TEST_F(TransformTest, WorldValuesReadBeforeAChangeAboveAreNeverStale) {
    auto* g = GameObject::Create("Grand");
    auto* p = GameObject::Create("P", g->transform());
    auto* c = GameObject::Create("C", p->transform());
    auto* other = GameObject::Create("Other");
    other->transform()->SetPosition({0, 100, 0});
    Transform* t = c->transform();
    t->SetLocalPosition({1, 0, 0});
    ExpectNear(t->position(), {1, 0, 0});  // read once, so that it is kept

    g->transform()->SetLocalPosition({0, 0, 5});
    ExpectNear(t->position(), {1, 0, 5});
    g->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    ExpectNear(t->position(), {0, 0, 4});
    ExpectNear(t->forward(), {1, 0, 0});
    p->transform()->SetLocalScale({3, 3, 3});
    ExpectNear(t->position(), {0, 0, 2});
    ExpectNear(t->lossyScale(), {3, 3, 3});
    ExpectNear(t->InverseTransformPoint({0, 0, 2}), {0, 0, 0});

    p->transform()->SetParent(other->transform(), false);  // a new chain, same local values
    ExpectNear(t->position(), {3, 100, 0});
    ExpectNear(t->lossyScale(), {3, 3, 3});
    ExpectNear(t->forward(), {0, 0, 1});
    Object::DestroyImmediate(other);
    auto* fresh = GameObject::Create("Fresh");  // may reuse the freed memory
    auto* d = GameObject::Create("D", fresh->transform());
    d->transform()->SetLocalPosition({1, 0, 0});
    ExpectNear(d->transform()->position(), {1, 0, 0});
    fresh->transform()->SetLocalPosition({0, 7, 0});
    ExpectNear(d->transform()->position(), {1, 7, 0});
}

TEST_F(TransformTest, SetParentKeepsOrResetsWorldPose) {
    auto* p = GameObject::Create("P");
    p->transform()->SetPosition({5, 0, 0});
    auto* a = GameObject::Create("A");
    a->transform()->SetPosition({1, 1, 1});
    a->transform()->SetParent(p->transform(), true);
    ExpectNear(a->transform()->position(), {1, 1, 1});
    ExpectNear(a->transform()->localPosition(), {-4, 1, 1});
    auto* b = GameObject::Create("B");
    b->transform()->SetPosition({1, 1, 1});
    b->transform()->SetParent(p->transform(), false);
    ExpectNear(b->transform()->position(), {6, 1, 1});
    EXPECT_EQ(p->transform()->childCount(), 2);
    b->transform()->SetParent(nullptr);
    EXPECT_EQ(p->transform()->childCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->FindRoot("B"), b);
}

TEST_F(TransformTest, ParentingIntoOwnDescendantIsRefused) {
    LogCapture capture;
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B", a->transform());
    a->transform()->SetParent(b->transform());
    EXPECT_EQ(b->transform()->parent(), a->transform());
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

TEST_F(TransformTest, SiblingOrderAndFindByPath) {
    auto* root = GameObject::Create("Root");
    auto* a = GameObject::Create("A", root->transform());
    auto* b = GameObject::Create("B", root->transform());
    auto* c = GameObject::Create("C", b->transform());
    GameObject::Create("C", a->transform());
    EXPECT_EQ(root->transform()->Find("B/C"), c->transform());
    EXPECT_EQ(root->transform()->Find("C"), nullptr);  // direct children only
    EXPECT_EQ(root->transform()->Find("B/X"), nullptr);
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(root->transform()->GetChild(0), b->transform());
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
    a->transform()->SetSiblingIndex(0);
    EXPECT_EQ(root->transform()->GetChild(0), a->transform());
}

TEST_F(TransformTest, SceneQueriesRespectActiveFlags) {
    struct Marker : Component {};
    struct Special : Marker {};
    auto* root = GameObject::Create("Root");
    auto* on = GameObject::Create("On", root->transform());
    auto* off = GameObject::Create("Off", root->transform());
    off->AddComponent<Marker>();
    on->AddComponent<Special>();
    off->SetActive(false);
    off->tag = "Police";
    on->tag = "Police";
    EXPECT_EQ(FindObjectOfType<Marker>(), on->GetComponent<Marker>());
    EXPECT_EQ(CountObjectsOfType<Marker>(), 1);
    EXPECT_EQ(CountObjectsOfType<Marker>(true), 2);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).front(), on->GetComponent<Marker>());
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Police").size(), 1u);
    EXPECT_EQ(on->GetComponentInParent<Transform>(), on->transform());
    EXPECT_EQ(GameObject::Find("/Root/On"), on);
    EXPECT_EQ(GameObject::Find("Off"), nullptr);
}

}  // namespace

namespace {

TEST_F(TransformTest, HierarchyCallsOnADestroyedObjectChangeNothing) {
    auto* p = GameObject::Create("P");
    auto* a = GameObject::Create("A", p->transform());
    auto* b = GameObject::Create("B", p->transform());
    auto* c = GameObject::Create("C", p->transform());
    auto* other = GameObject::Create("Other");
    // Still valid memory until the frame ends, but no longer in the tree.
    Transform* dead = b->transform();
    Object::DestroyImmediate(b);
    dead->SetParent(other->transform());
    dead->SetSiblingIndex(1);
    dead->SetParent(nullptr);
    EXPECT_EQ(other->transform()->childCount(), 0);
    ASSERT_EQ(p->transform()->childCount(), 2);
    EXPECT_EQ(p->transform()->GetChild(0), a->transform());
    EXPECT_EQ(p->transform()->GetChild(1), c->transform());
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 2);
}

}  // namespace

// Transforms: rotation order, world and local values, re-parenting and finding children.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Compares each component with an absolute tolerance. A miss does not end the test, and it is
// reported at these lines rather than at the caller's.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public testsupport::EngineTest {};

TEST_F(TransformTest, EulerAppliesZThenXThenY) {
    // z 90 then x 90: forward (0,0,1) -> x turns it to (0,-1,0); then y 90 leaves it.
    Quaternion q = Quaternion::Euler(90, 90, 90);
    // The rightmost factor acts first, so this product spells out z, then x, then y. The point
    // (1,2,3) goes to (-2,1,3), then (-2,-3,1), then (1,-3,2); with x and y swapped it would end
    // at (3,-2,1).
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
        // Rotations are compared, not the angles, because different angle triples can describe the
        // same rotation and eulerAngles() need not return the triple that went in.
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
    // The parent's scale acts first, then its turn, then its position: (0,0,1) grows to (0,0,2),
    // turns to (2,0,0) and lands on (12,0,0).
    ExpectNear(c->transform()->position(), {12, 0, 0});
    c->transform()->SetPosition({10, 5, 0});
    // Setting a world position undoes those steps in reverse: (10,5,0) less the parent's position
    // is (0,5,0), the turn about y leaves that alone, and halving it gives 2.5.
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
    // The turn swings the child's offset (1,0,0) to (0,0,-1) around the grandparent, which stands
    // at z 5, hence z 4. The change is two levels up, so marking only direct children as out of
    // date would miss it.
    g->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    ExpectNear(t->position(), {0, 0, 4});
    ExpectNear(t->forward(), {1, 0, 0});
    // The offset is now 3 long, so the child sits at 5 - 3 = 2 on z.
    p->transform()->SetLocalScale({3, 3, 3});
    ExpectNear(t->position(), {0, 0, 2});
    ExpectNear(t->lossyScale(), {3, 3, 3});
    // The point asked about is the child's own world position, so it must map to the local origin.
    // This checks that the inverse is renewed along with the forward values.
    ExpectNear(t->InverseTransformPoint({0, 0, 2}), {0, 0, 0});

    p->transform()->SetParent(other->transform(), false);  // a new chain, same local values
    // The grandparent's turn and position no longer count. What is left is the new parent's height
    // of 100 and the offset 1 times P's own scale of 3, which P kept as a local value.
    ExpectNear(t->position(), {3, 100, 0});
    ExpectNear(t->lossyScale(), {3, 3, 3});
    ExpectNear(t->forward(), {0, 0, 1});
    // This takes P and C down with it, so t is not read again below.
    Object::DestroyImmediate(other);
    auto* fresh = GameObject::Create("Fresh");  // may reuse the freed memory
    auto* d = GameObject::Create("D", fresh->transform());
    d->transform()->SetLocalPosition({1, 0, 0});
    // If the new objects do land in the freed memory, nothing kept for the old ones may show
    // through: a leftover would bring back the height of 100 or the scale of 3.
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
    // With the world pose kept, the local position absorbs the parent's: 1 - 5 = -4 on x.
    ExpectNear(a->transform()->localPosition(), {-4, 1, 1});
    auto* b = GameObject::Create("B");
    b->transform()->SetPosition({1, 1, 1});
    b->transform()->SetParent(p->transform(), false);
    // With false the local position (1,1,1) stays as it was and is now read from the parent, so
    // the object jumps to x 6.
    ExpectNear(b->transform()->position(), {6, 1, 1});
    EXPECT_EQ(p->transform()->childCount(), 2);
    b->transform()->SetParent(nullptr);
    EXPECT_EQ(p->transform()->childCount(), 1);
    // An object without a parent must be listed among the roots of the active scene, not merely
    // dropped from its old parent's children.
    EXPECT_EQ(SceneManager::GetActiveScene()->FindRoot("B"), b);
}

TEST_F(TransformTest, ParentingIntoOwnDescendantIsRefused) {
    LogCapture capture;
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B", a->transform());
    // Accepting this would make A and B each other's parent, and a walk up the parents, such as
    // the one in Fresh, would not end. The call must leave the tree as it was and log one error.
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
    // Each part of the path is looked up among the direct children of the part before it, so the
    // second C, under A, does not get in the way.
    EXPECT_EQ(root->transform()->Find("B/C"), c->transform());
    EXPECT_EQ(root->transform()->Find("C"), nullptr);  // direct children only
    EXPECT_EQ(root->transform()->Find("B/X"), nullptr);
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(root->transform()->GetChild(0), b->transform());
    // Moving A to the end shifts B down to 0, so with two children A's index is 1.
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
    a->transform()->SetSiblingIndex(0);
    EXPECT_EQ(root->transform()->GetChild(0), a->transform());
}

TEST_F(TransformTest, SceneQueriesRespectActiveFlags) {
    struct Marker : Component {};
    // A derived type, so that the queries for Marker must also match components of classes built
    // on it.
    struct Special : Marker {};
    auto* root = GameObject::Create("Root");
    auto* on = GameObject::Create("On", root->transform());
    auto* off = GameObject::Create("Off", root->transform());
    // The switched-off object gets its component first although it is the later child. That way
    // the front() check below shows that results come in tree order, not in the order the
    // components were added.
    off->AddComponent<Marker>();
    on->AddComponent<Special>();
    off->SetActive(false);
    off->tag = "Police";
    on->tag = "Police";
    EXPECT_EQ(FindObjectOfType<Marker>(), on->GetComponent<Marker>());
    EXPECT_EQ(CountObjectsOfType<Marker>(), 1);
    // The flag lets inactive objects in; without it the count was 1.
    EXPECT_EQ(CountObjectsOfType<Marker>(true), 2);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).front(), on->GetComponent<Marker>());
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Police").size(), 1u);
    // The search upwards starts at the object itself, so it finds its own transform and not the
    // parent's.
    EXPECT_EQ(on->GetComponentInParent<Transform>(), on->transform());
    EXPECT_EQ(GameObject::Find("/Root/On"), on);
    // Lookup by name skips inactive objects, as the tag search above does.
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
    // Each of the three calls could do its own damage: hang the dead object under Other, shift the
    // living children of P, or list it as a scene root. The checks below cover them in turn. No
    // frame may be stepped before the last call, since that would free the memory behind the
    // pointer.
    dead->SetParent(other->transform());
    dead->SetSiblingIndex(1);
    dead->SetParent(nullptr);
    EXPECT_EQ(other->transform()->childCount(), 0);
    ASSERT_EQ(p->transform()->childCount(), 2);
    EXPECT_EQ(p->transform()->GetChild(0), a->transform());
    EXPECT_EQ(p->transform()->GetChild(1), c->transform());
    // The two roots are P and Other.
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 2);
}

// The world values worked out afresh from the local values up the chain, without any cache.
struct FreshWorld {
    Matrix4x4 matrix;
    Quaternion rotation;
    // The product of the local scales up the chain, component by component. It is not taken from
    // the matrix, so it leaves out the skew that a turn under an uneven scale brings in.
    Vector3 scale;
};
// Starts from the node's own local values and walks up to the root. It reads nothing but local
// values and parent links, so calling it neither uses the kept world values nor brings them up to
// date.
FreshWorld Fresh(const Transform* t) {
    FreshWorld w{Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale()),
                 t->localRotation(), t->localScale()};
    for (const Transform* p = t->parent(); p; p = p->parent()) {
        // The parent goes on the left because it acts after everything below it. Swapping the
        // factors here or in the rotation would apply the chain from the wrong end.
        w.matrix = Matrix4x4::TRS(p->localPosition(), p->localRotation(), p->localScale()) * w.matrix;
        w.rotation = p->localRotation() * w.rotation;
        w.scale = Vector3::Scale(p->localScale(), w.scale);
    }
    return w;
}

// Every node's kept world values against fresh ones; reads them all, so all are kept after.
void ExpectAllFresh(const std::vector<GameObject*>& nodes, const std::string& step) {
    for (GameObject* g : nodes) {
        const Transform* t = g->transform();
        const FreshWorld w = Fresh(t);
        const Matrix4x4 kept = t->localToWorldMatrix();
        // The assertion in this loop leaves only this helper when it fails: the remaining nodes
        // are then skipped, but the calling test carries on with its next change.
        for (int i = 0; i < 16; ++i)
            ASSERT_NEAR(kept.m[i], w.matrix.m[i], 1e-3f) << step << ": " << g->name << " [" << i << "]";
        EXPECT_LT(Quaternion::Angle(t->rotation(), w.rotation), 0.05f) << step << ": " << g->name;
        ExpectNear(t->lossyScale(), w.scale);
        // Going out and back tests the inverse against the forward transform. The tolerance is
        // wider because rounding errors add up over the deep chain and both directions.
        ExpectNear(t->InverseTransformPoint(t->TransformPoint({1, 2, 3})), {1, 2, 3}, 1e-2f);
    }
}

// World values are read between every change, so each change lands on kept values: a change of
// a node's local values or parent must reach its whole subtree, whatever was read before.
TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeOfTheTree) {
    std::vector<GameObject*> chain;  // a deep chain, each a child of the one before
    for (int i = 0; i < 8; ++i)
        chain.push_back(GameObject::Create("N" + std::to_string(i),
                                           i ? chain.back()->transform() : nullptr));
    auto* other = GameObject::Create("Other");
    // Gives the third node two branches, the rest of the chain and this one, so a change above it
    // has to reach both.
    auto* sib = GameObject::Create("Sib", chain[2]->transform());
    auto* sibKid = GameObject::Create("SibKid", sib->transform());
    std::vector<GameObject*> nodes = chain;
    nodes.insert(nodes.end(), {other, sib, sibKid});
    for (size_t i = 0; i < nodes.size(); ++i) {
        // The values differ from node to node, so one computed from the wrong parent or from an
        // old one does not match by chance.
        nodes[i]->transform()->SetLocalPosition({1.0f + i, 0.5f * i, -0.25f * i});
        nodes[i]->transform()->SetLocalRotation(Quaternion::Euler(10.0f * i, 25, 5));
    }
    // Filled in by a later step and used by those after it. The steps build on one another's tree,
    // so they cannot be reordered or run alone.
    Transform* n = nullptr;
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"root moved", [&] { chain[0]->transform()->SetLocalPosition({5, 6, 7}); }},
        {"middle turned", [&] { chain[3]->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0)); }},
        {"middle scaled", [&] { chain[4]->transform()->SetLocalScale({2, 0.5f, 3}); }},
        {"leaf moved in world", [&] { chain[7]->transform()->SetPosition({1, 1, 1}); }},
        {"middle under another, pose kept", [&] { chain[5]->transform()->SetParent(other->transform()); }},
        {"the new parent moved", [&] { other->transform()->SetLocalPosition({0, 0, 9}); }},
        {"the old parent moved", [&] { chain[4]->transform()->SetLocalPosition({3, 3, 3}); }},
        {"back, local values kept", [&] { chain[5]->transform()->SetParent(chain[1]->transform(), false); }},
        {"a sibling put first", [&] { sib->transform()->SetAsFirstSibling(); }},
        {"their parent moved", [&] { chain[2]->transform()->SetLocalPosition({-2, 0, 1}); }},
        {"sibling to the root", [&] { sib->transform()->SetParent(nullptr); }},
        {"root under its former child's subtree", [&] { other->transform()->SetParent(sibKid->transform()); }},
        {"top moved", [&] { sib->transform()->SetEulerAngles({0, 45, 0}); }},
        {"detached all", [&] { chain[1]->transform()->DetachChildren(); }},
        {"the first child moved", [&] { chain[1]->transform()->Translate({0, 4, 0}); }},
        {"a new child of a read node",
         [&] {
             n = GameObject::Create("New", chain[6]->transform())->transform();
             nodes.push_back(n->gameObject());
         }},
        {"its parent moved", [&] { chain[6]->transform()->SetLocalPosition({0, -1, 0}); }},
        {"its parent destroyed elsewhere", [&] {
             // The node must move out first, or it would be destroyed together with its parent.
             n->SetParent(chain[0]->transform());
             Object::DestroyImmediate(chain[6]);
             // The destroyed node's remaining child, the last of the chain, dies with it. Both
             // have to leave the list before the next comparison, and IsAlive can still be asked
             // because no frame has ended since.
             std::erase_if(nodes, [&](GameObject* g) { return !g->IsAlive(); });
         }},
        {"its new parent moved", [&] { chain[0]->transform()->SetLocalScale({2, 2, 2}); }},
        {"a tree read while loose, attached", [&] {
             // The pair is built outside any scene, and ownership sits in the handles until
             // AddChild takes them over. The raw pointer it returns is what can be used after the
             // move.
             auto loose = GameObject::CreateDetached("Loose");
             auto kid = GameObject::CreateDetached("LooseKid");
             kid->transform()->SetLocalPosition({0, 2, 0});
             GameObject* k = loose->AddChild(std::move(kid));
             loose->transform()->SetLocalPosition({1, 0, 0});
             // This read makes the child keep a world position while its parent is still loose.
             // Attaching the parent below must make that value out of date, although the child's
             // own local values and parent do not change.
             ExpectNear(k->transform()->position(), {1, 2, 0});
             nodes.push_back(k);
             nodes.push_back(chain[3]->AddChild(std::move(loose)));
         }},
        {"a transform with read children replaced, then moved unread", [&] {
             // The node's children hold values worked out through the old transform. The new one
             // is moved before anything has read it, so it cannot rely on an earlier read of
             // itself to know that its children need telling. The list holds objects rather than
             // transforms, so it survives the replacement.
             chain[2]->ReplaceTransform(std::make_unique<Transform>());
             chain[2]->transform()->SetLocalPosition({0, 8, 0});
         }},
    };
    // Fills the kept values of all nodes, so that even the first change meets values that could go
    // stale.
    ExpectAllFresh(nodes, "start");
    for (const auto& [name, change] : steps) {
        change();
        ExpectAllFresh(nodes, name);
    }
}

// The world stamp is what renderers and the world UI cache on: any change above a node must give
// it a new stamp, even one read after the change without the node being read in between.
TEST_F(TransformTest, WorldStampChangesWithEveryAncestorAndOnlyThen) {
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B", a->transform());
    auto* c = GameObject::Create("C", b->transform());
    auto* d = GameObject::Create("D", c->transform());
    auto* other = GameObject::Create("Other");
    Transform* t = d->transform();
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"great-grandparent moved", [&] { a->transform()->SetLocalPosition({1, 0, 0}); }},
        {"grandparent turned", [&] { b->transform()->SetLocalRotation(Quaternion::Euler(0, 30, 0)); }},
        {"parent scaled", [&] { c->transform()->SetLocalScale({2, 2, 2}); }},
        {"own value set", [&] { t->SetLocalPosition({0, 1, 0}); }},
        {"grandparent under another", [&] { b->transform()->SetParent(other->transform()); }},
        {"that one moved", [&] { other->transform()->SetLocalPosition({0, 0, 3}); }},
    };
    for (const auto& [name, change] : changes) {
        const uint64_t before = t->worldStamp();
        // Reading the stamp must not change it, otherwise whatever is cached on it would be
        // rebuilt at each look.
        EXPECT_EQ(t->worldStamp(), before) << name;
        // If this read marked the top as up to date without regard to the nodes below, a later
        // change up there might not be passed on to them.
        a->transform()->worldStamp();  // the top read alone, the node not
        change();
        const uint64_t mid = t->worldStamp();
        EXPECT_NE(mid, before) << name;
        // A read of another node must not disturb the stamp, whether that node is unrelated, as in
        // the first changes, or an ancestor, as in the last two.
        other->transform()->worldStamp();
        EXPECT_EQ(t->worldStamp(), mid) << name << ": nothing changed since";
    }
    // Changes elsewhere leave it.
    const uint64_t settled = t->worldStamp();
    // Creating, moving and parenting objects in another tree must not count. One counter raised by
    // any change in the scene would pass the loop above but fail here.
    auto* stranger = GameObject::Create("Stranger");
    stranger->transform()->SetLocalPosition({4, 4, 4});
    GameObject::Create("Kid", stranger->transform());
    a->transform()->SetLocalPosition({9, 9, 9});  // no longer above it
    EXPECT_EQ(t->worldStamp(), settled);
}

// A destroyed object keeps its parent until its memory goes at the end of the frame; its world
// values, and its subtree's, still follow that parent.
TEST_F(TransformTest, ADestroyedSubtreeStillReadsItsWorldValues) {
    auto* p = GameObject::Create("P");
    auto* mid = GameObject::Create("Mid", p->transform());
    auto* leaf = GameObject::Create("Leaf", mid->transform());
    mid->transform()->SetLocalPosition({1, 0, 0});
    leaf->transform()->SetLocalPosition({0, 1, 0});
    Transform* t = leaf->transform();
    ExpectNear(t->position(), {1, 1, 0});
    // Destroys the leaf as well, as part of the subtree. Its pointer stays readable only until the
    // frame is stepped further down, and it is not used after that.
    Object::DestroyImmediate(mid);
    ExpectNear(t->position(), {1, 1, 0});
    const uint64_t stamp = t->worldStamp();
    p->transform()->SetLocalPosition({0, 0, 5});
    // The offsets (1,0,0) and (0,1,0) still add up, now on top of the parent's z of 5, so the link
    // from the dead node to the living parent must still pass changes down.
    ExpectNear(t->position(), {1, 1, 5});
    EXPECT_NE(t->worldStamp(), stamp);
    // A new object under the old parent, maybe in the freed memory after the frame.
    Step();
    // The old parent must have let go of the dead child by now. The checks that follow show that a
    // new child gets its own values and that moves of the parent still reach it.
    auto* fresh = GameObject::Create("Fresh", p->transform());
    fresh->transform()->SetLocalPosition({1, 0, 0});
    ExpectNear(fresh->transform()->position(), {1, 0, 5});
    p->transform()->SetLocalPosition({0, 0, 0});
    ExpectNear(fresh->transform()->position(), {1, 0, 0});
}

}  // namespace

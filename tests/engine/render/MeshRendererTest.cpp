// MeshRenderer's cached world matrix: it must follow every change on the path to the root.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// Checks that what a MeshRenderer derives from its GameObject stays current: its world matrix
// after moves, turns, scaling and reparenting, and its mesh as the MeshFilter comes, changes and
// goes. The tests read the renderer between changes, so a value remembered from an earlier read
// shows up as a mismatch.
class MeshRendererTest : public testsupport::EngineTest {
protected:
    // Takes the transform's own matrix as the truth. Each call also makes the renderer work out
    // its matrix, so the next change in a test meets an already filled cache.
    static void ExpectMatches(const engine::MeshRenderer* r) {
        engine::Matrix4x4 want = r->transform()->localToWorldMatrix();
        const engine::Matrix4x4& got = r->localToWorldMatrix();
        for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(got.m[i], want.m[i]) << "element " << i;
    }
};

TEST_F(MeshRendererTest, WorldMatrixFollowsItsTransformAndEveryAncestor) {
    // Deeper than the cached path, so both the cached and the uncached ways are walked.
    for (int depth : {3, 12}) {
        SCOPED_TRACE(depth);
        std::vector<engine::GameObject*> chain{engine::GameObject::Create("Root")};
        for (int i = 1; i < depth; ++i)
            chain.push_back(engine::GameObject::Create("Link", chain.back()->transform()));
        auto* r = chain.back()->AddComponent<engine::MeshRenderer>();
        ExpectMatches(r);
        chain.back()->transform()->SetLocalPosition({1, 2, 3});
        ExpectMatches(r);
        chain.front()->transform()->SetLocalRotation(Quaternion::Euler({0, 90, 0}));
        ExpectMatches(r);
        // At depth 3 this is the renderer's direct parent; at depth 12 it is ten levels above.
        chain[1]->transform()->SetLocalScale({2, 2, 2});
        ExpectMatches(r);

        // Moving under another parent with the same local values still changes the world.
        auto* other = engine::GameObject::Create("Other");
        other->transform()->SetPosition({50, 0, 0});
        chain.back()->transform()->SetParent(other->transform(), false);
        ExpectMatches(r);
        // The path now runs through the new parent, so watching only the old chain would miss this
        // move.
        other->transform()->SetPosition({-5, 1, 0});
        ExpectMatches(r);
        chain.back()->transform()->SetParent(nullptr);
        ExpectMatches(r);
    }
}

TEST_F(MeshRendererTest, MeshComesFromTheLiveFilter) {
    auto* go = engine::GameObject::Create("Box");
    auto* r = go->AddComponent<engine::MeshRenderer>();
    // Asked before a filter exists, so an empty answer must not stick once one is added.
    EXPECT_EQ(r->mesh(), nullptr);
    auto* filter = go->AddComponent<engine::MeshFilter>();
    filter->SetMeshName("Box");
    ASSERT_NE(r->mesh(), nullptr);
    EXPECT_EQ(r->mesh(), filter->sharedMesh.get());
    filter->SetMeshName("Sphere");
    EXPECT_EQ(r->mesh(), filter->sharedMesh.get());
    engine::Object::DestroyImmediate(filter);
    EXPECT_EQ(r->mesh(), nullptr);
}

}  // namespace

// World-space UI facing the camera: registration, steady screen size, destroyed and switched-off
// entries, a camera looking straight down, and the marker component.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "framework/common/ICameraLookTarget.h"
#include "framework/common/TagLayer.h"
#include "framework/common/UILookCameraManager.h"
#include "framework/common/WorldUILookAtCamera.h"
#include "support/EngineFixture.h"

using engine::Vector3;
using Kelvo::Common::UILookCameraManager;

namespace {

// Stands in for the camera's control script and sits on the camera object. It tells the manager,
// through ICameraLookTarget, which node the camera is looking at.
class FakeCameraControl : public engine::Behaviour, public Kelvo::Common::ICameraLookTarget {
public:
    engine::Ref<engine::Transform> target;
    engine::Transform* LookTarget() const override { return target.get(); }
};

class UILookCameraManagerTest : public testsupport::EngineTest {
protected:
    // The camera, its tag and its look target are all in place before the manager is first asked
    // for, so it finds a complete scene whenever it looks.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Camera::SetScreenSize(1280, 720);
        targetObj = engine::GameObject::Create("Target");
        camObj = engine::GameObject::Create("Main Camera");
        camObj->tag = "MainCamera";
        camera = camObj->AddComponent<engine::Camera>();
        camObj->AddComponent<FakeCameraControl>()->target = targetObj->transform();
        PlaceCamera(10);
        manager = UILookCameraManager::Instance();
    }
    // On a slant above the target, `distance` away from it.
    void PlaceCamera(float distance) {
        // For a distance of 10 this is about (0, 7.07, -7.07). The target stands at the origin, so
        // `distance` is also the distance to what the camera looks at.
        Vector3 dir = Vector3{0, 1, -1}.normalized();
        camObj->transform()->SetPosition(dir * distance);
        camObj->transform()->LookAt(Vector3::zero());
    }
    engine::Transform* Node(const char* name) {
        return engine::GameObject::Create(name)->transform();
    }
    // Facing means that the node's forward axis is parallel to the camera's, not that it points at
    // the camera's position. Nodes away from the middle of the view are therefore turned like the
    // others.
    static void ExpectFacesCamera(engine::Transform* node, engine::Transform* cam) {
        EXPECT_NEAR(Vector3::Angle(node->forward(), cam->forward()), 0.0f, 0.05f);
    }

    engine::GameObject* targetObj = nullptr;
    engine::GameObject* camObj = nullptr;
    engine::Camera* camera = nullptr;
    UILookCameraManager* manager = nullptr;
};

TEST_F(UILookCameraManagerTest, EachListKeepsANodeOnceAndTheTwoListsAreApart) {
    auto* n = Node("Label");
    manager->AddUIToList(n, false);
    manager->AddUIToList(n, false);
    // The same node again, but with true, which selects the unscaled list. Being in one list
    // doesn't keep it out of the other.
    manager->AddUIToList(n, true);
    EXPECT_EQ(manager->uiTransList.size(), 1u);
    EXPECT_EQ(manager->uiTransList_unscale.size(), 1u);
}

TEST_F(UILookCameraManagerTest, ScaledNodesShowDesiredPixelsPerHundredUnitsWhateverTheZoom) {
    auto* scaled = Node("Scaled");
    auto* turned = Node("Turned");
    manager->AddUIToList(scaled, false);
    manager->AddUIToList(turned, true);
    Step();
    // The difference between the two screen heights is the number of pixels one upright world unit
    // covers at the target.
    float y1 = camera->WorldToScreenPoint(Vector3::zero()).y;
    float y2 = camera->WorldToScreenPoint(Vector3::up()).y;
    float k = scaled->localScale().x;
    // The scale times 100 units times the pixels per unit must come to 30. If one unit covered 60
    // pixels, the scale would be 30 / 6000 = 0.005.
    EXPECT_NEAR(k * 100 * std::fabs(y2 - y1), 30.0f, 1e-3f);
    EXPECT_EQ(scaled->localScale(), (Vector3{k, k, k}));
    // Nodes of the unscaled list are turned to the camera but keep the size they had.
    EXPECT_EQ(turned->localScale(), Vector3::one());
    ExpectFacesCamera(scaled, camObj->transform());
    ExpectFacesCamera(turned, camObj->transform());

    PlaceCamera(5);  // nearer: the scale follows the pixels one unit covers at the target
    Step();
    float nearer = std::fabs(camera->WorldToScreenPoint(Vector3::up()).y -
                             camera->WorldToScreenPoint(Vector3::zero()).y);
    EXPECT_NEAR(scaled->localScale().x * 100 * nearer, 30.0f, 1e-3f);
}

TEST_F(UILookCameraManagerTest, ZoomingToTwiceThePixelsPerUnitHalvesTheScale) {
    camera->orthographic = true;
    // An orthographic size of half the value shows half the height of the world on the same
    // screen, so each unit covers twice the pixels. The scale has to halve for the label to stay
    // the same size.
    camera->orthographicSize = 10;
    auto* scaled = Node("Scaled");
    manager->AddUIToList(scaled, false);
    Step();
    float k = scaled->localScale().x;
    camera->orthographicSize = 5;
    Step();
    // The scale is a small number, so the tolerance is relative to it; a fixed one could be too
    // wide to notice an error.
    EXPECT_NEAR(scaled->localScale().x, k / 2, k * 1e-4f);
}

TEST_F(UILookCameraManagerTest, ADestroyedNodeLeavesItsListAndTheOthersStillTurn) {
    auto* first = Node("First");
    auto* gone = Node("Gone");
    auto* last = Node("Last");
    for (auto* n : {first, gone, last}) manager->AddUIToList(n, false);
    // Destroyed without telling the manager, which has to notice by itself in the next frame.
    engine::Object::DestroyImmediate(gone->gameObject());
    Step();
    ASSERT_EQ(manager->uiTransList.size(), 2u);
    EXPECT_EQ(manager->uiTransList[0].get(), first);
    EXPECT_EQ(manager->uiTransList[1].get(), last);
    // Both neighbours must have been scaled in the very frame that dropped the dead entry. `last`
    // stands right after it and is the one a careless removal during the loop would skip.
    EXPECT_NE(first->localScale(), Vector3::one());
    EXPECT_NE(last->localScale(), Vector3::one());
}

TEST_F(UILookCameraManagerTest, ASwitchedOffNodeKeepsItsPoseUntilSwitchedOn) {
    auto* n = Node("Label");
    manager->AddUIToList(n, false);
    Step();
    Vector3 scale = n->localScale();
    engine::Quaternion rotation = n->rotation();
    n->gameObject()->SetActive(false);
    // Distance and direction both change while the node is off, so an update of either its scale
    // or its rotation would show.
    PlaceCamera(4);
    camObj->transform()->Rotate({0, 30, 0});
    Step();
    EXPECT_EQ(n->localScale(), scale);
    EXPECT_EQ(n->rotation(), rotation);
    EXPECT_EQ(manager->uiTransList.size(), 1u);
    n->gameObject()->SetActive(true);
    Step();
    // Being off didn't take it out of the list, so it catches up with the camera without being
    // added again.
    EXPECT_NE(n->localScale(), scale);
    ExpectFacesCamera(n, camObj->transform());
}

// A node is turned again only when what its pose comes from changed; each such change is seen:
// its parent moving, someone else turning it, the camera turning.
TEST_F(UILookCameraManagerTest, NodesFollowTheirParentTheirOwnChangesAndTheCamera) {
    auto* holder = Node("Holder");
    auto* body = engine::GameObject::Create("Body", holder)->transform();
    auto* label = engine::GameObject::Create("Label", body)->transform();
    manager->AddUIToList(label, false);
    Step();
    ExpectFacesCamera(label, camObj->transform());
    // The version tells whether the transform has been written to. Equality after three more
    // frames proves that the manager leaves a settled node alone rather than setting equal values
    // again.
    const uint64_t settled = label->version();
    Step(3);
    EXPECT_EQ(label->version(), settled);  // nothing changed, nothing set

    body->SetEulerAngles({0, 70, 0});
    body->SetPosition({3, 0, 2});
    Step();
    ExpectFacesCamera(label, camObj->transform());
    // Here the label itself is turned by someone else while parent and camera stay as they were;
    // the manager has to put it right.
    label->SetLocalRotation(engine::Quaternion::Euler({10, 20, 30}));
    Step();
    ExpectFacesCamera(label, camObj->transform());
    camObj->transform()->Rotate({0, 25, 0});
    Step();
    ExpectFacesCamera(label, camObj->transform());
    // Changes further up, with the label's own world values read in between.
    Step(2);
    ExpectFacesCamera(label, camObj->transform());
    // The change is two levels above the label, whose local values and direct parent's local
    // values stay the same.
    holder->SetEulerAngles({0, -40, 15});
    Step();
    ExpectFacesCamera(label, camObj->transform());
    auto* turned = Node("Turned");
    turned->SetEulerAngles({30, 0, 0});
    // Moving the label's parent under another, turned node changes the label's world rotation
    // without any call on the label.
    body->SetParent(turned, false);
    Step();
    ExpectFacesCamera(label, camObj->transform());
}

TEST_F(UILookCameraManagerTest, LookingStraightDownKeepsTheScaleItHad) {
    auto* n = Node("Label");
    manager->AddUIToList(n, false);
    Step();
    Vector3 scale = n->localScale();
    // From straight above, the origin and the point one unit above it fall on the same screen
    // point. One upright unit then covers no pixels, and a scale worked out from it would mean
    // dividing by zero; the last scale is kept instead.
    camObj->transform()->SetPosition({0, 10, 0});
    camObj->transform()->SetEulerAngles({90, 0, 0});
    Step();
    EXPECT_EQ(n->localScale(), scale);
    // A NaN or an infinity in the rotation would spread to everything below the node.
    EXPECT_TRUE(std::isfinite(n->rotation().w));
}

TEST_F(UILookCameraManagerTest, TheCameraIsFoundAgainOnceItsObjectIsGone) {
    auto* n = Node("Label");
    manager->AddUIToList(n, false);
    // The manager may still hold a reference to this camera, so the next frame must cope with one
    // that is gone.
    engine::Object::DestroyImmediate(camObj);
    Step();  // no camera: nothing happens
    EXPECT_EQ(n->localScale(), Vector3::one());
    camObj = engine::GameObject::Create("Second Camera");
    camObj->tag = "MainCamera";
    camera = camObj->AddComponent<engine::Camera>();
    // The new camera needs its own look target, since the old one went with the old object.
    camObj->AddComponent<FakeCameraControl>()->target = targetObj->transform();
    PlaceCamera(10);
    Step();
    // The node was never registered again: finding the new camera is enough for the existing entry
    // to be scaled.
    EXPECT_EQ(manager->mainCamera.get(), camera);
    EXPECT_NE(n->localScale(), Vector3::one());
}

TEST_F(UILookCameraManagerTest, TheMarkerRegistersMovesTheSubtreeToTheUILayerAndLeaves) {
    auto* label = engine::GameObject::Create("Label");
    auto* icon = engine::GameObject::Create("Icon", label->transform());
    // isUnScale selects the list, so the label has to turn up in the unscaled one and the other
    // has to stay empty.
    label->AddComponent<Kelvo::Common::WorldUILookAtCamera>()->isUnScale = true;
    // By the end of these two frames the marker has registered the node, changed the layers of the
    // whole subtree and removed itself. The entry in the list doesn't depend on the marker
    // staying.
    Step(2);
    EXPECT_EQ(label->GetComponent<Kelvo::Common::WorldUILookAtCamera>(), nullptr);
    EXPECT_EQ(label->layer, Kelvo::Common::TagLayer::layer_UI_3D());
    EXPECT_EQ(icon->layer, Kelvo::Common::TagLayer::layer_UI_3D());
    ASSERT_EQ(manager->uiTransList_unscale.size(), 1u);
    EXPECT_EQ(manager->uiTransList_unscale[0].get(), label->transform());
    EXPECT_TRUE(manager->uiTransList.empty());
}

}  // namespace

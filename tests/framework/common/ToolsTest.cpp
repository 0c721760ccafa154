// The framework's scene operations: button handlers, triggers, child search and layers, pointer
// over UI, UI coordinates, rectangle and line geometry, directions and the screen.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "framework/common/Format.h"
#include "framework/common/TagLayer.h"
#include "framework/common/Tools.h"
#include "support/EngineFixture.h"

using engine::Vector2;
using engine::Vector3;
using Kelvo::Common::ButtonCallback;
using Kelvo::Common::Tools;
using Transition = engine::Button::Transition;

namespace {

// The screen size is static engine state, so it is set again before each test. Tests that do sums
// on pixels can then count on 1280 by 720, and those that need another size set it in their own
// body, after this has run.
class ToolsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Camera::SetScreenSize(1280, 720);
    }
};

// Uses the non-fatal EXPECT form, so a wrong x doesn't hide a wrong y. A failure is reported at
// these lines and not at the caller's, so look at the values to tell which call it was.
void ExpectNear(Vector2 a, Vector2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

// Plain counters serve as handler owners. Two instances share the same methods, which lets a test
// tell "same method, other owner" from "same owner, other method".
struct Clicks {
    int a = 0, b = 0;
    void A() { ++a; }
    void B() { ++b; }
};

// ---- buttons and animation ----

TEST_F(ToolsTest, AButtonHandlerIsRegisteredOnceAndRemovedByName) {
    auto* go = engine::GameObject::Create("Start");
    Clicks c, other;
    Tools::AddButtonEvent(go, {&c, &Clicks::A}, Transition::None);
    // The same owner and method again: the handler must not be entered twice, which c.a == 1 shows
    // below. The new transition still has to be applied, so this call isn't simply ignored.
    Tools::AddButtonEvent(go, {&c, &Clicks::A}, Transition::ColorTint);
    Tools::AddButtonEvent(go, {&c, &Clicks::B}, Transition::ColorTint);
    // The same method on another object is another handler. Identity by method alone would drop
    // this one and leave other.a at 0.
    Tools::AddButtonEvent(go, {&other, &Clicks::A}, Transition::ColorTint);
    auto* button = go->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->transition, Transition::ColorTint);
    button->onClick.Invoke();
    EXPECT_EQ(c.a, 1);
    EXPECT_EQ(c.b, 1);
    EXPECT_EQ(other.a, 1);

    Tools::RemoveButtonEvent(go, {&c, &Clicks::A});
    // Only the pair (c, A) was removed, so the second click moves c.b to 2 while c.a stays at 1.
    button->onClick.Invoke();
    EXPECT_EQ(c.a, 1);
    EXPECT_EQ(c.b, 2);

    // Named handlers of one owner are told apart by the name.
    int named = 0;
    Tools::AddButtonEvent(go, {&c, "Close", [&] { ++named; }}, Transition::ColorTint);
    // The two lambdas are separate objects with different types and can't be compared. Owner and
    // name alone make the second call a repeat, so one click gives 1 and not 2.
    Tools::AddButtonEvent(go, {&c, "Close", [&] { ++named; }}, Transition::ColorTint);
    button->onClick.Invoke();
    EXPECT_EQ(named, 1);
}

TEST_F(ToolsTest, RemoveAllButtonEventKeepsTheSceneFilesListeners) {
    auto* go = engine::GameObject::Create("Close");
    auto* target = engine::GameObject::Create("Panel");
    Clicks c;
    Tools::AddButtonEvent(go, {&c, &Clicks::A}, Transition::ColorTint);
    auto* button = go->GetComponent<engine::Button>();
    // A persistent call is kept in its own list on the event, apart from the handlers added by
    // code. It names its target, method and argument as data, and here switches the panel off when
    // the button is clicked.
    engine::PersistentCall call;
    call.target = target;
    call.method = "SetActive";
    call.arg.value = false;
    button->onClick.persistentCalls.push_back(call);
    Tools::RemoveAllButtonEvent(go);
    button->onClick.Invoke();
    // The click after the clear must still reach the persistent call, so the panel goes inactive,
    // while the handler added from code stays at 0.
    EXPECT_EQ(c.a, 0);
    EXPECT_FALSE(target->activeSelf());
    // Added again after the clear, it is there once.
    Tools::AddButtonEvent(go, {&c, &Clicks::A}, Transition::ColorTint);
    button->onClick.Invoke();
    EXPECT_EQ(c.a, 1);
}

// The calls with null have no expectation of their own: the test passes them by getting through
// without a crash.
TEST_F(ToolsTest, ButtonOperationsIgnoreMissingObjectsAndButtons) {
    Clicks c;
    Tools::AddButtonEvent(nullptr, {&c, &Clicks::A}, Transition::ColorTint);
    Tools::RemoveButtonEvent(nullptr, {&c, &Clicks::A});
    Tools::RemoveAllButtonEvent(nullptr);
    Tools::RemoveButton(nullptr);
    Tools::PlayTriggerAni(nullptr, "idle");
    auto* plain = engine::GameObject::Create("Plain");
    Tools::RemoveButtonEvent(plain, {&c, &Clicks::A});
    Tools::RemoveAllButtonEvent(plain);
    // Removing handlers from an object without a button must not create one as a side effect.
    EXPECT_EQ(plain->GetComponent<engine::Button>(), nullptr);

    Tools::AddButtonEvent(plain, {&c, &Clicks::A}, Transition::ColorTint);
    Tools::RemoveButton(plain);
    // The check comes after a whole frame, so it holds for a component that is only taken away
    // when the frame ends.
    Step();
    EXPECT_EQ(plain->GetComponent<engine::Button>(), nullptr);
}

// Gives each test an animator on a two-state controller. The clip names differ from the state
// names, and the parameters mix triggers with a Bool, so the tests can tell which of these an
// operation looks at.
class ToolsAnimatorTest : public ToolsTest {
protected:
    void SetUp() override {
        ToolsTest::SetUp();
        // The controller cache outlives a test, so it is emptied before "door" is put in.
        engine::AnimatorController::ClearCache();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with `ani`
        // still null.
        ASSERT_TRUE(engine::AnimatorController::Put("door", engine::Json::parse(R"({
          "parameters": [{"name": "open", "type": "Trigger"}, {"name": "close", "type": "Trigger"},
                         {"name": "locked", "type": "Bool"}],
          "states": [{"name": "Closed", "clip": "door_closed", "length": 1},
                     {"name": "Open", "clip": "door_open", "length": 0.75}],
          "transitions": [{"from": "Any", "to": "Open", "trigger": "open"},
                          {"from": "Any", "to": "Closed", "trigger": "close"}]})")));
        ani = engine::GameObject::Create("Door")->AddComponent<engine::Animator>();
        // The controller is referred to by name; this must be the key given to Put above.
        ani->controller = "door";
    }
    engine::Animator* ani = nullptr;
};

TEST_F(ToolsAnimatorTest, PlayTriggerAniLeavesOnlyTheNewTriggerPending) {
    ani->SetBool("locked", true);
    // No frame is stepped in this test. Stepping could let a transition use up a pending trigger,
    // and the checks below would then no longer show what PlayTriggerAni itself did.
    ani->SetTrigger("open");
    Tools::PlayTriggerAni(ani, "close");
    EXPECT_FALSE(ani->GetBool("open"));
    EXPECT_TRUE(ani->GetBool("close"));
    EXPECT_TRUE(ani->GetBool("locked"));  // not a trigger: untouched
}

// The lookup goes by clip name, with case counting: "door_open" belongs to the state "Open" and
// gives 0.75. A name that matches no clip gives 0 and not an error value.
TEST_F(ToolsAnimatorTest, AnimatorLengthIsThatOfTheClipNamedExactly) {
    EXPECT_FLOAT_EQ(Tools::GetAnimatorLength(ani, "door_open"), 0.75f);
    EXPECT_EQ(Tools::GetAnimatorLength(ani, "Door_open"), 0.0f);
    EXPECT_EQ(Tools::GetAnimatorLength(ani, "missing"), 0.0f);
}

// ---- children, search and layers ----

TEST_F(ToolsTest, FindChildRecursivelyPrefersDirectChildrenThenEarlierBranches) {
    auto* root = engine::GameObject::Create("Station");
    auto* a = engine::GameObject::Create("A", root->transform());
    auto* b = engine::GameObject::Create("B", root->transform());
    auto* deepA = engine::GameObject::Create("Pile", a->transform());
    // The second "Pile" is at the same depth as the first but under the later branch B. Finding
    // the one under A shows that siblings are searched in order.
    engine::GameObject::Create("Pile", b->transform());
    auto* nested = engine::GameObject::Create("Seat", deepA->transform());
    EXPECT_EQ(Tools::FindChildRecursively(root->transform(), "Pile"), deepA->transform());
    // Created last, so it comes after A and B among the root's children. It still wins, because a
    // level's direct children are tried before any branch is entered.
    auto* direct = engine::GameObject::Create("Pile", root->transform());
    EXPECT_EQ(Tools::FindChildRecursively(root->transform(), "Pile"), direct->transform());
    // A path is tried at each level too: root has no "Pile/Seat" of its own, A does.
    EXPECT_EQ(Tools::FindChildRecursively(root->transform(), "Pile/Seat"), nested->transform());
    // The whole path matches from the root here, so no descent is needed.
    EXPECT_EQ(Tools::FindChildRecursively(root->transform(), "A/Pile/Seat"), nested->transform());
    // The overload for game objects returns a game object, and a null when nothing in the tree
    // matches.
    EXPECT_EQ(Tools::FindChildRecursively(root, "Seat"), nested);
    EXPECT_EQ(Tools::FindChildRecursively(root, "Nothing"), nullptr);
}

TEST_F(ToolsTest, ChildListsClearingAndLayers) {
    auto* root = engine::GameObject::Create("Root");
    auto* a = engine::GameObject::Create("A", root->transform());
    auto* b = engine::GameObject::Create("B", root->transform());
    auto* grand = engine::GameObject::Create("G", a->transform());
    // Only direct children are listed, in sibling order; `grand`, one level further down, is left
    // out.
    EXPECT_EQ(Tools::GetAllChildObjects(root->transform()),
              (std::vector<engine::GameObject*>{a, b}));
    EXPECT_EQ(Tools::GetAllChildTransforms(root->transform()),
              (std::vector<engine::Transform*>{a->transform(), b->transform()}));

    // The root itself changes layer along with everything below it, down to the grandchild.
    Tools::ChangeLayer(root->transform(), 6);
    EXPECT_EQ(root->layer, 6);
    EXPECT_EQ(grand->layer, 6);

    // The children stay attached until the frame ends, so code that counts or adds children right
    // after this call still sees the old ones. ClearChildrenImmediate below needs no frame.
    Tools::ClearChildren(root->transform());
    EXPECT_EQ(root->transform()->childCount(), 2);  // at the end of the frame
    Step();
    EXPECT_EQ(root->transform()->childCount(), 0);

    engine::GameObject::Create("C", root->transform());
    engine::GameObject::Create("D", root->transform());
    Tools::ClearChildrenImmediate(root->transform());
    EXPECT_EQ(root->transform()->childCount(), 0);
}

TEST_F(ToolsTest, EnableGPUInstanceEmptiesTheBlocksOfActiveRenderersBelowTheParent) {
    // One block with a single override is given to several renderers. Equality with it later
    // proves that a renderer's block was left as it was.
    engine::MaterialPropertyBlock red;
    red.SetColor(engine::MaterialPropertyBlock::colorProperty, engine::Color(1, 0, 0, 1));
    auto withBlock = [&](const char* name, engine::Transform* parent) {
        auto* go = engine::GameObject::Create(name, parent);
        go->AddComponent<engine::MeshRenderer>()->SetPropertyBlock(red);
        return go;
    };
    auto* root = withBlock("Root", nullptr);
    auto* child = withBlock("Child", root->transform());
    // The walk must go on through an object that has no renderer, or `deep` below it would keep
    // its block.
    auto* bare = engine::GameObject::Create("Bare", child->transform());  // no renderer itself
    auto* deep = withBlock("Deep", bare->transform());
    auto* off = withBlock("Off", root->transform());
    // Switched off only after its block was set, so the block is there to be kept.
    off->SetActive(false);
    auto* outside = withBlock("Outside", nullptr);

    Tools::EnableGPUInstance(root->transform());
    // The object's name is added to the failure message, since the loop would otherwise not say
    // which of the three failed.
    for (auto* go : {root, child, deep})
        EXPECT_TRUE(go->GetComponent<engine::MeshRenderer>()->propertyBlock().isEmpty())
            << go->name;
    // A switched-off object and one outside the tree keep their overrides.
    EXPECT_EQ(off->GetComponent<engine::MeshRenderer>()->propertyBlock(), red);
    EXPECT_EQ(outside->GetComponent<engine::MeshRenderer>()->propertyBlock(), red);
}

TEST_F(ToolsTest, CopyTransformAndUILookAt) {
    auto* parent = engine::GameObject::Create("P");
    // The parent's scale of 2 separates local from world values. `from` has a local scale of (3,
    // 1, 1), while its size in the world is twice that.
    parent->transform()->SetLocalScale({2, 2, 2});
    auto* from = engine::GameObject::Create("From", parent->transform());
    from->transform()->SetPosition({1, 2, 3});
    from->transform()->SetEulerAngles({0, 45, 0});
    from->transform()->SetLocalScale({3, 1, 1});
    auto* to = engine::GameObject::Create("To");
    // Position and rotation are carried over in world space, but scale is copied as the local
    // value. `to` has no parent, so it ends up at (3, 1, 1) and is half as large in the world as
    // `from`.
    Tools::CopyTransform(from->transform(), to->transform());
    EXPECT_NEAR(Vector3::Distance(to->transform()->position(), {1, 2, 3}), 0, 1e-5f);
    EXPECT_NEAR(
        engine::Quaternion::Angle(to->transform()->rotation(), from->transform()->rotation()), 0,
        0.01f);
    EXPECT_EQ(to->transform()->localScale(), (Vector3{3, 1, 1}));

    // The forward axis ends on the first direction given. The second one is at right angles to it,
    // so the pair fixes a full rotation, of which only the forward axis is checked.
    Tools::UILookAt(to->transform(), Vector3::right(), Vector3::forward());
    EXPECT_NEAR(Vector3::Distance(to->transform()->forward(), Vector3::right()), 0, 1e-5f);
}

// ---- pointer over UI ----

TEST_F(ToolsTest, PointerOverUIObjectCountsOnlyTheUILayerWithoutArguments) {
    auto* canvasRt = engine::RectTransform::Create("Canvas");
    canvasRt->gameObject()->AddComponent<engine::Canvas>();
    auto* rt = engine::RectTransform::Create("Button", canvasRt);
    // Anchors and pivot at the corner with a size of 100 put the rectangle at 0 to 100 on both
    // axes from the canvas corner. So (50, 50) is inside it and (500, 500) is not.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({100, 100});
    rt->gameObject()->AddComponent<engine::Image>();
    // The layer is set to something other than the UI layer on purpose, so that the two forms of
    // the call give different answers for the same point.
    rt->gameObject()->layer = 0;
    // Laid out for the same size the fixture gives the screen, so canvas positions and the mouse
    // pixels below agree.
    engine::UiSystem::Layout(1280, 720);

    engine::Input::InjectMousePosition({50, 50});
    Step();
    EXPECT_TRUE(Tools::IsPointerOverUIObject(Vector2{50, 50}));
    EXPECT_FALSE(Tools::IsPointerOverUIObject(Vector2{500, 500}));
    // The form without arguments uses the injected mouse position, which is over the image, yet
    // answers false because the image is on layer 0. The form with a position accepted that layer.
    EXPECT_FALSE(Tools::IsPointerOverUIObject());
    // Nothing but the layer changes between the two calls, so the layer alone turns the answer to
    // true.
    rt->gameObject()->layer = Kelvo::Common::TagLayer::layer_UI();
    EXPECT_TRUE(Tools::IsPointerOverUIObject());
    // Input is shared static state; without the reset the injected mouse position would carry over
    // to later tests.
    engine::Input::Reset();
}

// ---- UI coordinates ----

TEST_F(ToolsTest, CanvasScaleFactorBlendsWidthAndHeightLinearly) {
    auto* go = engine::GameObject::Create("Canvas");
    auto* canvas = go->AddComponent<engine::Canvas>();
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    // Until the scale mode is changed below, the scaler's own factor is returned as it stands and
    // the screen size plays no part.
    scaler->scaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(Tools::GetCanvasScaleFactor(canvas), 1.5f);
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // On the 1280 by 720 screen the width ratio is 1280 / 640 = 2 and the height ratio 720 / 720 =
    // 1. A match of 0.25 blends them to 0.75 * 2 + 0.25 * 1 = 1.75; a logarithmic blend would give
    // about 1.68.
    scaler->referenceResolution = {640, 720};
    scaler->matchWidthOrHeight = 0.25f;
    EXPECT_FLOAT_EQ(Tools::GetCanvasScaleFactor(canvas), 0.75f * 2 + 0.25f * 1);
    // Expand takes the smaller ratio, which is the height's 1.
    scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    EXPECT_FLOAT_EQ(Tools::GetCanvasScaleFactor(canvas), 1.0f);
    // The call also writes to the scaler: the match was 0.25 and is now 1, the end that stands for
    // height. Asking for the factor is thus not a pure read in this mode.
    EXPECT_EQ(scaler->matchWidthOrHeight, 1.0f);
    // Shrink takes the larger ratio, which is the width's 2.
    scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Shrink;
    EXPECT_FLOAT_EQ(Tools::GetCanvasScaleFactor(canvas), 2.0f);
}

TEST_F(ToolsTest, ScreenAndNodeConversionsClimbToTheCanvasAndBack) {
    engine::Camera::SetScreenSize(1081, 721);  // halves in whole numbers: 540, 360
    auto* canvas = engine::RectTransform::Create("Canvas");
    canvas->gameObject()->AddComponent<engine::Canvas>();
    auto* panel = engine::RectTransform::Create("Panel", canvas);
    panel->SetLocalPosition({100, 50, 0});
    // Panel and item have different scales, and the item's is uneven, so mixing up the two levels
    // or the two axes changes the results.
    panel->SetLocalScale({2, 2, 1});
    auto* item = engine::RectTransform::Create("Item", panel);
    item->SetLocalPosition({10, -20, 0});
    item->SetLocalScale({0.5f, 4, 1});

    // Straight into the canvas child: centre-origin pixels over the scale factor.
    ExpectNear(Tools::ScreenPositionConvertToUINode(2.0f, {740, 460}, panel),
               {(100 - 100) / 2.0f, (50 - 50) / 2.0f});
    // (760, 500) less the centre (540, 360) is (220, 140), over the factor 2 is (110, 70). Taking
    // off the panel's position leaves (10, 20), and its scale of 2 makes that (5, 10).
    ExpectNear(Tools::ScreenPositionConvertToUINode(2.0f, {540 + 2 * 110, 360 + 2 * 70}, panel),
               {5, 10});
    // Down two levels and back up again.
    Vector2 screen{900, 300};
    // (900, 300) becomes (180, -30) on the canvas, (40, -40) in the panel and (60, -5) in the
    // item.
    Vector2 local = Tools::ScreenPositionConvertToUINode(2.0f, screen, item);
    // UINodeConvertToScreenPosition takes a point in the space of the node's parent, so `local`
    // must first go through ToParent: (60, -5) becomes (40, -40) again. Passing `local` directly
    // would leave out the item's own scale and position.
    ExpectNear(Tools::UINodeConvertToScreenPosition(2.0f, Tools::ToParent(local, item), item),
               screen);
    // The node's own screen point, and the same with an offset.
    ExpectNear(Tools::UINodeConvertToScreenPosition(1.0f, item), {540 + 100 + 20, 360 + 50 - 40});
}

TEST_F(ToolsTest, ToNodeUndoesScaleBeforeRotationAndToParentIgnoresRotation) {
    auto* node = engine::GameObject::Create("Node")->transform();
    node->SetLocalPosition({10, 0, 0});
    node->SetLocalScale({2, 1, 1});
    node->SetLocalEulerAngles({0, 0, 90});
    // (14, 0) - (10, 0) = (4, 0); / scale = (2, 0); rotated by -90 about z = (0, -2).
    ExpectNear(Tools::ToNode({14, 0}, node), {0, -2});
    // 3 * 2 + 10 = 16 and 4 * 1 + 0 = 4. With the 90 degree turn included the result would be (6,
    // 6). ToParent therefore undoes ToNode only for nodes that aren't rotated.
    ExpectNear(Tools::ToParent({3, 4}, node), {16, 4});
}

TEST_F(ToolsTest, WorldPositionLandsOnTheCanvasPlane) {
    auto* camGo = engine::GameObject::Create("Main Camera");
    // The tag marks this as the main camera; WorldPosConvertToScreenPos is given no camera and has
    // to find one.
    camGo->tag = "MainCamera";
    auto* cam = camGo->AddComponent<engine::Camera>();
    camGo->transform()->SetPosition({0, 0, -10});
    // A bubble over a station, earlier in the scene: a plain node and a world-space canvas,
    // both named "Canvas", neither of them the screen canvas.
    engine::RectTransform::Create("Canvas");
    auto* bubble = engine::RectTransform::Create("Canvas");
    bubble->gameObject()->AddComponent<engine::Canvas>()->SetRenderMode(
        engine::CanvasRenderMode::WorldSpace);
    bubble->SetPosition({0, 0, 5});
    auto* canvasRt = engine::RectTransform::Create("Canvas");
    canvasRt->gameObject()->AddComponent<engine::Canvas>();
    Vector3 world{1, 2, 0};
    Vector3 screen = cam->WorldToScreenPoint(world);
    Vector3 onCanvas = Tools::WorldPosConvertToScreenPos(world);
    // An overlay canvas (no camera) has pixel units in its own plane.
    EXPECT_NEAR(onCanvas.x, screen.x, 1e-2f);
    EXPECT_NEAR(onCanvas.y, screen.y, 1e-2f);
    EXPECT_NEAR(onCanvas.z, 0, 1e-3f);

    engine::LogCapture log;
    // Both decoys named "Canvas" are still in the scene. A search by name alone would return one
    // of them, so the zero vector and the single error show that neither is accepted.
    engine::Object::DestroyImmediate(canvasRt->gameObject());
    EXPECT_EQ(Tools::WorldPosConvertToScreenPos(world), Vector3::zero());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

// ---- geometry and arithmetic ----

TEST_F(ToolsTest, RayFromTheCentreLeavesTheRectangleOnTheEdgeTowardTheTarget) {
    // The rectangle is centred on the origin and `half` is half its size. An empty `expected`
    // means that the call must give no point at all.
    struct Case {
        Vector2 half, target;
        std::optional<Vector2> expected;
    };
    // For the target (4, 4) the ray runs up the diagonal and meets the top edge y = 1 at x = 1,
    // before it could reach the side x = 2, hence (1, 1).
    const Case cases[] = {
        {{2, 1}, {4, 0}, Vector2{2, 0}},  // parallel top and bottom edges are passed over
        {{2, 1}, {-4, 0}, Vector2{-2, 0}},
        {{2, 1}, {0, 3}, Vector2{0, 1}},
        {{2, 1}, {4, 4}, Vector2{1, 1}},
        {{2, 1}, {2, 0.5f}, Vector2{2, 0.5f}},  // on the edge counts as outside
        {{2, 1}, {2, 1}, Vector2{2, 1}},        // a corner
        {{2, 1}, {1, 0.5f}, std::nullopt},      // strictly inside
        {{0, 0}, {0, 0}, std::nullopt},         // no rectangle, no direction
    };
    for (const Case& c : cases) {
        auto got = Tools::GetRayIntersectWithRectangle(c.half, c.target);
        // Must be the fatal form: with a value on one side only, the next line could dereference
        // an empty optional.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.target.x << "," << c.target.y;
        if (got) ExpectNear(*got, *c.expected);
    }
    auto* panel = engine::RectTransform::Create("Panel");
    // This overload takes a full size from the node, so (4, 2) means halves of (2, 1). The ray
    // straight down leaves through the bottom edge at y = -1.
    panel->SetSizeDelta({4, 2});
    auto got = Tools::GetRayIntersectWithRectangle(Vector3{0, -5, 0}, panel);
    ASSERT_TRUE(got.has_value());
    ExpectNear(*got, {0, -1});
}

TEST_F(ToolsTest, PointAndLineTests) {
    // A point slightly off the line still counts as on it, but the test is for the segment: (10.1,
    // 0) lies on the same line past the end and is refused.
    EXPECT_TRUE(Tools::IsPointOnLine({5, 0.04f}, {0, 0}, {10, 0}));
    EXPECT_FALSE(Tools::IsPointOnLine({10.1f, 0}, {0, 0}, {10, 0}));
    // The second argument is half the size, and the bounds are strict: x = 2 on the edge is
    // already outside.
    EXPECT_TRUE(Tools::IsPointInRectangle({1.9f, -0.9f}, {2, 1}));
    EXPECT_FALSE(Tools::IsPointInRectangle({2, 0}, {2, 1}));
    // The sign is ignored, and the limit lies between 0.000009 and 0.0000101.
    EXPECT_TRUE(Tools::IsEqualZero(-0.000009f));
    EXPECT_FALSE(Tools::IsEqualZero(0.0000101f));
    // 15 is halfway from 10 to 20, so it lands halfway from 0 to -100. The target range may run
    // downwards.
    EXPECT_FLOAT_EQ(Tools::Remap(15, 10, 20, 0, -100), -50);
    EXPECT_FLOAT_EQ(Tools::Remap(30, 10, 20, 0, 1), 2);  // no clamping
    EXPECT_EQ(Tools::VectorMult({1, 2, 3}, {4, 5, 6}), (Vector3{4, 10, 18}));
    EXPECT_EQ(Tools::VectorDivision({4, 10, 18}, {4, 5, 6}), (Vector3{1, 2, 3}));
    // The offset from the pivot is (1, 0, 0). Turned by 90 degrees about y it is (0, 0, -1), and
    // adding the pivot gives (1, 0, -1).
    Vector3 r = Tools::RotatePointAroundPivot({2, 0, 0}, {1, 0, 0}, {0, 90, 0});
    EXPECT_NEAR(Vector3::Distance(r, {1, 0, -1}), 0, 1e-5f);
}

TEST_F(ToolsTest, FixRotationIn180MovesEachFarComponentByOneTurn) {
    // Corrected in place against the first argument: 350 is 350 away from 0 and becomes -10, -170
    // is 270 below 100 and becomes 190, and 100 is near enough to stay.
    Vector3 target{350, -170, 100};
    Tools::FixRotationIn180({0, 100, 0}, target);
    EXPECT_EQ(target, (Vector3{-10, 190, 100}));
    // 800 - 360 = 440 is still more than 180 from 0, so callers whose angles can be several turns
    // apart don't get the nearest one.
    Vector3 far{800, 0, 180};
    Tools::FixRotationIn180({0, 0, 0}, far);
    EXPECT_EQ(far, (Vector3{440, 0, 180}));  // one turn at most; 180 apart is left
}

TEST_F(ToolsTest, NoObjDirectionTurnsAwayFromListedNodes) {
    auto* self = engine::GameObject::Create("Self")->transform();
    auto* ahead = engine::GameObject::Create("Ahead")->transform();
    ahead->SetPosition({0, 0, 5});
    // With nothing listed there is nothing to turn away from, so the forward direction comes back
    // unchanged.
    EXPECT_EQ(Tools::GetNoObjDirection(self, {}, 30), Vector3::forward());
    // The node itself may be in the list and is passed over. `ahead` lies straight in front, and a
    // direction exactly 30 degrees from it is already far enough.
    Vector3 dir = Tools::GetNoObjDirection(self, {self, ahead}, 30);
    EXPECT_NEAR(Vector3::Angle(dir, Vector3::forward()), 30, 1e-3f);  // 0..25 blocked

    auto* onTop = engine::GameObject::Create("OnTop")->transform();
    // `onTop` stands at the same position as `self`, so there is no direction to it. With it
    // listed the answer is plain forward, even though `ahead` blocks that direction in the call
    // above.
    EXPECT_EQ(Tools::GetNoObjDirection(self, {ahead, onTop}, 30), Vector3::forward());
}

// ---- screen ----

TEST_F(ToolsTest, ResolutionRequestsAndCanvasMatch) {
    using V = engine::Vector2Int;
    // The width becomes 360 and the height keeps the proportions: 1280 * 360 / 720 = 640, and 2400
    // * 360 / 1080 = 800 below.
    EXPECT_EQ(Tools::ResolutionFor(true, {720, 1280}), (V{360, 640}));
    EXPECT_EQ(Tools::ResolutionFor(true, {1080, 2400}), (V{360, 800}));
    // Already 360 wide, so there is nothing to request. With false as the first argument the same
    // size is returned as a request of its own.
    EXPECT_EQ(Tools::ResolutionFor(true, {360, 800}), std::nullopt);
    EXPECT_EQ(Tools::ResolutionFor(false, {360, 800}), (V{360, 800}));
    engine::Camera::SetScreenSize(720, 1280);
    // Takes the current screen size as its input and applies the result, so the screen size itself
    // changes.
    Tools::SetResolution(true);
    EXPECT_EQ(engine::Camera::ScreenSize(), (V{360, 640}));

    // 1440 / 2560 is the same proportion as 1080 / 1920 and gives 0, as does the taller 1080 by
    // 2400. Only the screen that is wider in proportion than the reference gives 1.
    EXPECT_EQ(Tools::MatchForScreen({1080, 1920}, {1440, 2560}), 0.0f);
    EXPECT_EQ(Tools::MatchForScreen({1080, 1920}, {1080, 2400}), 0.0f);
    EXPECT_EQ(Tools::MatchForScreen({1080, 1920}, {2400, 1080}), 1.0f);
    auto* go = engine::GameObject::Create("Canvas");
    auto* canvas = go->AddComponent<engine::Canvas>();
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    // Wider than the upright reference, so AdaptScreen has to write 1 into the scaler on the
    // canvas's object.
    engine::Camera::SetScreenSize(2400, 1080);
    Tools::AdaptScreen(canvas);
    EXPECT_EQ(scaler->matchWidthOrHeight, 1.0f);
}

// The expected values come from Format itself, so the first two checks pin that both give the same
// text, not what the text is.
TEST_F(ToolsTest, DurationAndClockTextsAreFormats) {
    EXPECT_EQ(Tools::SecondsToTimeFormat(3725), Kelvo::Common::Format::SecondsToTimeFormat(3725));
    EXPECT_EQ(Tools::SecondsToTimeFormatShort(425, true),
              Kelvo::Common::Format::SecondsToTimeFormatShort(425, true));
    EXPECT_EQ(Tools::ConvertTime(7), "07");
}

}  // namespace

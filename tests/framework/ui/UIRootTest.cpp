// The framework UI root: set-up, camera stacking, layer nodes, canvas adaptation and the
// render-mode switch driven by the camera markers.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "framework/ui/CanvasAdaptScreen.h"
#include "framework/ui/Symbol_UsingUICamera.h"
#include "framework/ui/UI.h"
#include "framework/ui/UIPanelManager.h"
#include "support/EngineFixture.h"

namespace Kelvo::UI {
// Reaches the root's private layer operations.
struct UITestPeer {
    static void AddToLayer(Layer l, engine::GameObject* go) { UI::AddToLayer(l, go); }
    // The index is the place among the layer's children; 0 puts the object before the others.
    static void AddToLayer(Layer l, engine::GameObject* go, int i) { UI::AddToLayer(l, go, i); }
};
}  // namespace Kelvo::UI

using engine::Vector2;
using Kelvo::UI::Layer;
using Kelvo::UI::UI;
using Mode = engine::CanvasRenderMode;

namespace {

// The scene has a main camera, an overlay UI camera and a canvas designed for 1080x1920 on a
// 2400x1080 screen. Init() is left to the tests, since some check what happens before it or
// without a root.
class UIRootTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Camera::SetScreenSize(2400, 1080);
        auto* mainGo = engine::GameObject::Create("Main Camera");
        mainGo->tag = "MainCamera";
        mainCam = mainGo->AddComponent<engine::Camera>();
        auto* uiGo = engine::GameObject::Create("UICamera");
        uiCam = uiGo->AddComponent<engine::Camera>();
        uiCam->isOverlay = true;
        root = engine::RectTransform::Create("Root");
        canvas = root->gameObject()->AddComponent<engine::Canvas>();
        canvas->worldCamera = uiCam;
        scaler = root->gameObject()->AddComponent<engine::CanvasScaler>();
        scaler->referenceResolution = {1080, 1920};
        UI::SetContainer(root->gameObject());
    }

    engine::Camera* mainCam = nullptr;
    engine::Camera* uiCam = nullptr;
    engine::RectTransform* root = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::CanvasScaler* scaler = nullptr;
};

// Covers everything one Init() call sets up, then repeats the camera stacking to show it is not
// applied twice.
TEST_F(UIRootTest, InitSetsUpTheRootItsCameraAndTheLayers) {
    UI::Init();
    EXPECT_EQ(root->gameObject()->name, "UICanvas(Varnel)");
    EXPECT_NE(root->GetComponent<Kelvo::UI::UIPanelManager>(), nullptr);
    EXPECT_EQ(UI::Container(), root->gameObject());
    EXPECT_EQ(UI::Canvas(), canvas);
    EXPECT_EQ(UI::UICamera(), uiCam);
    // 2400/1080 is about 2.22 against 1080/1920 = 0.56, so the scaler follows the height alone.
    EXPECT_EQ(scaler->matchWidthOrHeight, 1.0f);  // the screen is wider than the design

    ASSERT_EQ(mainCam->overlayStack.size(), 1u);
    EXPECT_EQ(mainCam->overlayStack[0].get(), uiCam);
    // ~0x20 has every bit set except bit 5, so the main camera stops drawing that one layer and
    // leaves it to the UI camera.
    EXPECT_EQ(mainCam->cullingMask, ~0x20);
    // The mask is reset to all bits so that a second change would show. The UI camera is already
    // stacked, so AddToBaseCamera must add no entry and leave the mask alone.
    mainCam->cullingMask = -1;
    UI::AddToBaseCamera();
    EXPECT_EQ(mainCam->overlayStack.size(), 1u);
    EXPECT_EQ(mainCam->cullingMask, -1);

    // Listed in the order of the Layer values, because the loop casts the index to Layer. Child
    // order is also drawing order, so top2 ends up in front.
    const char* names[] = {"bottom", "game", "top", "top2"};
    ASSERT_EQ(root->childCount(), 4);
    for (int i = 0; i < 4; ++i) {
        auto* node = dynamic_cast<engine::RectTransform*>(root->GetChild(i));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->gameObject()->name, names[i]);
        EXPECT_EQ(UI::LayerNode(static_cast<Layer>(i)), node);
        // Anchors from 0 to 1 with zero offsets make the node fill its parent at any screen size.
        EXPECT_EQ(node->anchorMin(), (Vector2{0, 0}));
        EXPECT_EQ(node->anchorMax(), (Vector2{1, 1}));
        EXPECT_EQ(node->offsetMin(), (Vector2{0, 0}));
        EXPECT_EQ(node->offsetMax(), (Vector2{0, 0}));
    }
}

// 1440/2560 equals the design's 0.5625 and 1080/2400 = 0.45 is narrower, so both give 0. Only
// 2400/1080 is wider and gives 1.
TEST_F(UIRootTest, CanvasAdaptScreenFollowsTheHeightOnlyOnAWiderScreen) {
    struct Case {
        int w, h;
        float match;
    };
    for (Case c : {Case{1440, 2560, 0}, Case{1080, 2400, 0}, Case{2400, 1080, 1}}) {
        engine::Camera::SetScreenSize(c.w, c.h);
        // Built detached so that the scaler has its reference resolution before the adapting
        // component runs.
        auto go = engine::GameObject::CreateDetached("Adapted");
        auto* s = go->AddComponent<engine::CanvasScaler>();
        s->referenceResolution = {1080, 1920};
        // 0.5 is neither expected result, so a component that did nothing would fail in all three
        // cases.
        s->matchWidthOrHeight = 0.5f;
        go->AddComponent<Kelvo::UI::CanvasAdaptScreen>();
        // Entering the scene sets the component to work. Ownership moves to the scene, so the
        // result is read through live, not go.
        engine::GameObject* live = engine::SceneManager::GetActiveScene()->AddRoot(std::move(go));
        EXPECT_EQ(live->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight, c.match)
            << c.w << "x" << c.h;
    }
}

// The markers share one count, which goes 1, 2, 1, 0 here. The canvas returns to overlay only at
// 0.
TEST_F(UIRootTest, MarkersSwitchTheCanvasToTheCameraWhileAnyIsEnabled) {
    UI::Init();
    engine::LogCapture log;
    auto* a = engine::GameObject::Create("A")->AddComponent<Kelvo::UI::Symbol_UsingUICamera>();
    EXPECT_EQ(canvas->renderMode(), Mode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->worldCamera.get(), uiCam);
    EXPECT_TRUE(uiCam->gameObject()->activeSelf());
    auto* b = engine::GameObject::Create("B")->AddComponent<Kelvo::UI::Symbol_UsingUICamera>();
    EXPECT_TRUE(Kelvo::UI::Symbol_UsingUICamera::IsUsing());
    EXPECT_TRUE(log.Contains("pauseCount:2"));

    a->SetEnabled(false);
    EXPECT_EQ(canvas->renderMode(), Mode::ScreenSpaceCamera);
    // Deactivating the object must count the same as disabling the component, or the count would
    // never get back to 0.
    b->gameObject()->SetActive(false);
    EXPECT_EQ(canvas->renderMode(), Mode::ScreenSpaceOverlay);
    // Back in overlay mode the canvas lets go of its camera and the camera's object is switched
    // off, so the next switch has to restore both.
    EXPECT_EQ(canvas->worldCamera.get(), nullptr);
    EXPECT_FALSE(uiCam->gameObject()->activeSelf());
    EXPECT_FALSE(Kelvo::UI::Symbol_UsingUICamera::IsUsing());
    // One line for each change of the count: two markers on, two markers off.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "pauseCount:"), 4);

    // A world-space canvas is never switched.
    canvas->SetRenderMode(Mode::WorldSpace);
    a->SetEnabled(true);
    EXPECT_EQ(canvas->renderMode(), Mode::WorldSpace);
}

// Markers may wake before the UI is set up. They are still counted, as the final 0 shows, but the
// canvas stays as it is and no error is logged.
TEST_F(UIRootTest, ARefreshBeforeInitDoesNothing) {
    engine::LogCapture log;
    auto* marker = engine::GameObject::Create("M")->AddComponent<Kelvo::UI::Symbol_UsingUICamera>();
    EXPECT_EQ(canvas->renderMode(), Mode::ScreenSpaceOverlay);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    marker->SetEnabled(false);
    EXPECT_TRUE(log.Contains("pauseCount:0"));
}

TEST_F(UIRootTest, AddToLayerKeepsTheWorldPositionAndTakesTheIndex) {
    UI::Init();
    auto* first = engine::RectTransform::Create("First");
    auto* second = engine::RectTransform::Create("Second");
    // Placed before it gets a parent, so the check at the end shows that joining the layer did not
    // move it.
    first->SetPosition({30, 40, 0});
    Kelvo::UI::UITestPeer::AddToLayer(Layer::top, first->gameObject());
    // First is already child 0; inserting second at 0 pushes it to 1.
    Kelvo::UI::UITestPeer::AddToLayer(Layer::top, second->gameObject(), 0);
    engine::Transform* top = UI::LayerNode(Layer::top);
    EXPECT_EQ(top->GetChild(0), second);
    EXPECT_EQ(top->GetChild(1), first);
    EXPECT_NEAR(engine::Vector3::Distance(first->position(), {30, 40, 0}), 0, 1e-3f);
}

TEST_F(UIRootTest, AWorldPointLandsOnTheCanvasPlaneThroughTheUICamera) {
    UI::Init();
    mainCam->transform()->SetPosition({0, 0, -10});
    root->SetPosition({0, 0, 5});
    // Both cameras look along +z with the same lens: the main camera sees (1, 1, 0) along
    // (0.1, 0.1, 1), and the UI camera at the origin meets z = 5 along that line.
    engine::Vector3 p = UI::WorldPosConvertToScreenPos({1, 1, 0});
    // The plane is 5 units from the UI camera, so the line reaches 5 * 0.1 = 0.5 in both x and y.
    EXPECT_NEAR(engine::Vector3::Distance(p, {0.5f, 0.5f, 5}), 0, 1e-3f);
    // Turned to the plane x = 0, which the ray starts on and leaves: no meeting point.
    root->SetEulerAngles({0, 90, 0});
    uiCam->transform()->SetPosition({0, 0, 10});
    // A ray that does not meet the canvas gives the zero vector.
    EXPECT_EQ(UI::WorldPosConvertToScreenPos({1, 1, 0}), engine::Vector3::zero());
}

// The guide's pointing hand: a world point taken to the canvas through the UI camera, with the
// canvas in front of that camera, shows over the point.
TEST_F(UIRootTest, ARectPlacedAtAConvertedWorldPointShowsOverIt) {
    UI::Init();
    // An enabled marker puts the canvas in camera mode, the only mode in which it is placed in
    // front of the UI camera.
    engine::GameObject::Create("M")->AddComponent<Kelvo::UI::Symbol_UsingUICamera>();
    ASSERT_EQ(canvas->renderMode(), Mode::ScreenSpaceCamera);
    mainCam->transform()->SetPosition({0, 8, -12});
    mainCam->transform()->SetEulerAngles({30, 0, 0});
    // Moved far from the main camera, so the result is right only if the point really goes from
    // one camera's view to the other's.
    uiCam->transform()->SetPosition({500, 0, 0});
    // Lets the canvas take its place before the camera for the new position. The conversion below
    // reads the canvas plane, so it must come after.
    Step(1);
    auto* finger = engine::RectTransform::Create("Finger", UI::LayerNode(Layer::top));
    const engine::Vector3 station{3, 0, 2};
    finger->SetPosition(UI::WorldPosConvertToScreenPos(station));
    // A second Step, so that the rectangle is measured with the finger at its new position.
    Step(1);
    engine::Rect r;
    Vector2 scale;
    // r is filled only when this succeeds, hence an assertion that ends the test.
    ASSERT_TRUE(engine::UiSystem::CanvasRectOf(finger, r, scale));
    // The reference is where the main camera itself shows the station; the finger's centre must
    // lie within 0.1 of it on both axes.
    engine::Vector3 want = mainCam->WorldToScreenPoint(station);
    EXPECT_NEAR(r.center().x, want.x, 0.1f);
    EXPECT_NEAR(r.center().y, want.y, 0.1f);
}

// Takes back the container given in SetUp. Init() must then stop after one error, before it makes
// layers or stacks the UI camera, although both cameras exist.
TEST_F(UIRootTest, InitWithoutARootLogsAndLeavesNothingSet) {
    UI::SetContainer(nullptr);
    engine::LogCapture log;
    UI::Init();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(UI::LayerNode(Layer::game), nullptr);
    EXPECT_TRUE(mainCam->overlayStack.empty());
}

}  // namespace

// Screen canvases in front of a camera: a screen-space-camera canvas stands in the world where
// its camera draws it, so conversions through the camera land on the pixel they name; screen
// canvases are laid out before the first frame's updates.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/PointerEvents.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct LensCase {
    const char* name;
    bool orthographic;
};

// A camera at (3, 2, -10) turned off the axes, and a canvas scaled from 1920 x 1080 (a canvas
// unit is 2/3 of a pixel) standing 50 in front of it.
class CameraCanvas : public uitest::UiTest, public ::testing::WithParamInterface<LensCase> {
protected:
    Camera* cam = nullptr;
    Canvas* canvas = nullptr;
    static constexpr float kScale = 2.0f / 3.0f;

    void SetUp() override {
        UiTest::SetUp();
        Camera::SetScreenSize(kWidth, kHeight);
        GameObject* camGo = GameObject::Create("UICamera");
        cam = camGo->AddComponent<Camera>();
        cam->orthographic = GetParam().orthographic;
        camGo->transform()->SetPosition({3, 2, -10});
        camGo->transform()->SetEulerAngles({10, 20, 0});
        canvas = MakeCanvas("Canvas");
        auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1920, 1080};
        canvas->SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
        canvas->worldCamera = cam;
        canvas->planeDistance = 50;
    }

    // A 60 x 60 unit image centred on a canvas pixel.
    RectTransform* MarkAt(const std::string& name, Vector2 pixel) {
        RectTransform* rt = Place(name, canvas->transform(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {60, 60},
                                  pixel / kScale);
        rt->gameObject()->AddComponent<Image>();
        return rt;
    }

    static void ExpectNear(Vector2 got, Vector2 want, float tolerance, const char* what) {
        EXPECT_NEAR(got.x, want.x, tolerance) << what;
        EXPECT_NEAR(got.y, want.y, tolerance) << what;
    }
};

TEST_P(CameraCanvas, APointOnTheCanvasIsSeenByItsCameraAtItsPixel) {
    RectTransform* mark = MarkAt("Mark", {700, 417});
    UiSystem::Layout(kWidth, kHeight);

    ExpectNear(CanvasRect(mark).center(), {700, 417}, 1e-3f, "laid out in canvas pixels");
    Vector3 seen = cam->WorldToScreenPoint(mark->position());
    ExpectNear({seen.x, seen.y}, {700, 417}, 0.05f, "seen through the camera");
    EXPECT_NEAR(seen.z, 50, 0.01f);

    // Screen points through the camera: into the mark's local space, and the raycast.
    Vector2 local;
    ASSERT_TRUE(UiSystem::ScreenPointToLocalPoint(mark, {730, 417}, local));
    ExpectNear(local, {30 / kScale, 0}, 0.05f, "a local point 30 pixels right");
    std::vector<UiRaycastResult> hits;
    UiSystem::Raycast({700, 417}, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject, mark->gameObject());
    UiSystem::Raycast({780, 417}, hits);
    EXPECT_TRUE(hits.empty());
}

TEST_P(CameraCanvas, AWorldPointTakenThroughTheCameraPlacesARectOnItsPixel) {
    RectTransform* finger = MarkAt("Finger", {0, 0});
    UiSystem::Layout(kWidth, kHeight);
    finger->SetPosition(cam->ScreenToWorldPoint({700, 417, 50}));
    UiSystem::Layout(kWidth, kHeight);
    ExpectNear(CanvasRect(finger).center(), {700, 417}, 0.05f, "moved through the camera");

    // The camera moves: the canvas follows it at the next layout, the rect keeps its pixel.
    cam->transform()->SetPosition({-4, 1, 2});
    UiSystem::Layout(kWidth, kHeight);
    Vector3 seen = cam->WorldToScreenPoint(finger->position());
    ExpectNear({seen.x, seen.y}, {700, 417}, 0.05f, "after the camera moved");
}

INSTANTIATE_TEST_SUITE_P(Engine, CameraCanvas,
                         ::testing::Values(LensCase{"Perspective", false},
                                           LensCase{"Orthographic", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Set up before the first frame: a finger moved to a pixel in Start, and a corner mark read in
// the first Update.
struct SetUpProbe : Behaviour {
    Camera* cam = nullptr;  // null: an overlay, whose world space is screen pixels
    RectTransform* finger = nullptr;
    RectTransform* corner = nullptr;
    Vector3 cornerSeen;
    Vector3 ToScreen(Vector3 world) const { return cam ? cam->WorldToScreenPoint(world) : world; }
    Vector3 ToWorld(Vector3 screen) const {
        return cam ? cam->ScreenToWorldPoint({screen.x, screen.y, 50}) : screen;
    }
    void Start() override { finger->SetPosition(ToWorld({700, 417, 0})); }
    void Update() override {
        if (Time::frameCount() == 1) cornerSeen = ToScreen(corner->position());
    }
};

struct ModeCase {
    const char* name;
    CanvasRenderMode mode;
};

class ScreenCanvasFirstFrame : public uitest::UiTest,
                               public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ScreenCanvasFirstFrame, PositionsSetAndReadAtSetUpAreRightOnTheFirstFrame) {
    Camera::SetScreenSize(kWidth, kHeight);
    Camera* cam = GameObject::Create("UICamera")->AddComponent<Camera>();
    cam->transform()->SetPosition({0, 0, -10});
    Canvas* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    canvas->SetRenderMode(GetParam().mode);
    const bool camera = GetParam().mode == CanvasRenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera ? cam : nullptr;
    canvas->planeDistance = 50;

    auto* probe = canvas->gameObject()->AddComponent<SetUpProbe>();
    probe->cam = camera ? cam : nullptr;
    probe->finger = Place("Finger", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                          {40, 40}, {0, 0});
    // 150 x 75 units in from the top-right corner: 100 x 50 pixels.
    probe->corner =
        Place("Corner", canvas->transform(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {40, 40}, {-150, -75});
    Step(1);
    EXPECT_NEAR(probe->cornerSeen.x, kWidth - 100, 0.05f);
    EXPECT_NEAR(probe->cornerSeen.y, kHeight - 50, 0.05f);
    Rect r = CanvasRect(probe->finger);
    EXPECT_NEAR(r.center().x, 700, 0.05f);
    EXPECT_NEAR(r.center().y, 417, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Engine, ScreenCanvasFirstFrame,
                         ::testing::Values(ModeCase{"Overlay",
                                                    CanvasRenderMode::ScreenSpaceOverlay},
                                           ModeCase{"Camera", CanvasRenderMode::ScreenSpaceCamera}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// Camera conversions between world, viewport and screen, and the main-camera lookup.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"

namespace {

using engine::Camera;
using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Camera::SetScreenSize(1280, 720);
    }
    Camera* Make(Vector3 pos, Vector3 euler, bool ortho) {
        auto* go = engine::GameObject::Create("Cam");
        go->transform()->SetPosition(pos);
        go->transform()->SetEulerAngles(euler);
        auto* cam = go->AddComponent<Camera>();
        cam->orthographic = ortho;
        return cam;
    }
};

TEST_F(CameraTest, PerspectiveKnownPoints) {
    Camera* cam = Make({0, 0, -10}, {0, 0, 0}, false);
    EXPECT_NEAR(cam->aspect(), 1280.0f / 720.0f, 1e-5f);
    // The point straight ahead lands in the middle, z = distance along the view.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {640, 360, 10});
    // At distance 10 with a 60 degree vertical view the top edge is 10 * tan(30) up.
    float top = 10.0f * std::tan(30.0f * engine::Mathf::Deg2Rad);
    ExpectNear(cam->WorldToViewportPoint({0, top, 0}), {0.5f, 1.0f, 10});
    ExpectNear(cam->WorldToViewportPoint({top * cam->aspect(), 0, 0}), {1.0f, 0.5f, 10});
    // Right in the world is right on screen; up is up (origin bottom left).
    Vector3 s = cam->WorldToScreenPoint({1, 1, 0});
    EXPECT_GT(s.x, 640);
    EXPECT_GT(s.y, 360);
}

TEST_F(CameraTest, OrthographicKnownPoints) {
    Camera* cam = Make({0, 10, 0}, {90, 0, 0}, true);  // looking straight down
    cam->orthographicSize = 5;
    // Looking down, the camera's up is world +z; its right stays world +x.
    ExpectNear(cam->WorldToViewportPoint({0, 0, 5}), {0.5f, 1.0f, 10});
    ExpectNear(cam->WorldToViewportPoint({5 * cam->aspect(), 0, 0}), {1.0f, 0.5f, 10});
    ExpectNear(cam->WorldToViewportPoint({0, 4, 0}), {0.5f, 0.5f, 6});
    engine::Ray ray = cam->ScreenPointToRay({0, 0, 0});
    ExpectNear(ray.direction, {0, -1, 0});
    ExpectNear(ray.origin, {-5 * cam->aspect(), 10 - cam->nearClipPlane, -5});
}

TEST_F(CameraTest, RoundTripsForBothProjectionsAndAViewportRect) {
    for (bool ortho : {false, true}) {
        Camera* cam = Make({3, 4, -7}, {20, -35, 10}, ortho);
        cam->rect = {0.25f, 0.1f, 0.5f, 0.8f};
        EXPECT_EQ(cam->pixelWidth(), 640);
        EXPECT_EQ(cam->pixelHeight(), 576);
        for (Vector3 w : {Vector3{0, 0, 0}, Vector3{-2, 5, 3}, Vector3{4, -1, 10}}) {
            SCOPED_TRACE(ortho ? "ortho" : "perspective");
            Vector3 screen = cam->WorldToScreenPoint(w);
            ExpectNear(cam->ScreenToWorldPoint(screen), w);
            ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(w)), w);
            ExpectNear(cam->ViewportToScreenPoint(cam->ScreenToViewportPoint(screen)), screen);
            // The ray through a point's screen position passes through the point.
            engine::Ray r = cam->ScreenPointToRay(screen);
            Vector3 toPoint = w - r.origin;
            float along = Vector3::Dot(toPoint, r.direction);
            ExpectNear(r.GetPoint(along), w);
        }
        // Viewport (0,0) is the rect's bottom-left pixel.
        ExpectNear(cam->ViewportToScreenPoint({0, 0, 1}), {320, 72, 1});
        engine::Object::DestroyImmediate(cam->gameObject());
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
    Camera* plain = Make({}, {}, false);
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* a = Make({}, {}, false);
    Camera* b = Make({}, {}, false);
    a->gameObject()->tag = "MainCamera";
    b->gameObject()->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), a);
    a->SetEnabled(false);
    EXPECT_EQ(Camera::main(), b);
    b->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras().size(), 1u);
    EXPECT_EQ(Camera::allCameras()[0], plain);
}

}  // namespace

// The camera brain and virtual cameras: cuts, the midway pose of a blend, blends from the view on
// screen when the brain is switched on, priority and recency of the live camera, a disabled
// brain driving nothing, and follow offsets with look-at targets.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Checks which virtual camera the brain picks and what pose the real camera then takes. The
// fixture builds one main camera with a brain and two virtual cameras, of which the second starts
// inactive. Tests change priorities, activation or targets, call Step to let frames pass, and read
// the result from the real camera's transform and field of view. Thirty steps cover half of a
// one-second blend, which is what the midway numbers rest on.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraBrainTest : public testsupport::EngineTest {
protected:
    // The base fixture is set up first because the objects made here need its engine state. After
    // this the first virtual camera is the sole candidate, at the origin with field of view 40.
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* main = GameObject::Create("Main Camera");
        main->tag = "MainCamera";
        camera = main->AddComponent<Camera>();
        brain = main->AddComponent<CameraBrain>();
        // Zero makes every change a cut; tests that want a blend raise it themselves.
        brain->defaultBlendTime = 0;
        a = MakeCamera("CamA", {0, 0, 0}, 0, 40);
        b = MakeCamera("CamB", {10, 0, 0}, 90, 60);
        b->gameObject()->SetActive(false);
    }
    // The time scale is global and one test sets it to 0, so it goes back to 1 before the base
    // fixture is torn down.
    void TearDown() override {
        Time::SetTimeScale(1);
        EngineTest::TearDown();
    }
    // Priority stays at the component's default, so both fixture cameras start equal and tests
    // raise or lower it from there.
    VirtualCamera* MakeCamera(const char* name, Vector3 pos, float yaw, float fov) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        go->transform()->SetEulerAngles({0, yaw, 0});
        auto* v = go->AddComponent<VirtualCamera>();
        v->fieldOfView = fov;
        return v;
    }
    Vector3 CamPos() const { return camera->transform()->position(); }
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    VirtualCamera* a = nullptr;
    VirtualCamera* b = nullptr;
};

TEST_F(CameraBrainTest, CutsWhenTheBlendTimeIsZero) {
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
    ExpectNear(CamPos(), {0, 0, 0});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
    b->priority = 11;
    b->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(CamPos(), {10, 0, 0});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
}

TEST_F(CameraBrainTest, BlendPassesTheMidwayPoseAtHalfTheBlendTime) {
    Step();
    brain->defaultBlendTime = 1;
    b->priority = 11;
    b->gameObject()->SetActive(true);
    // Half of the blend gives x (0 + 10) / 2 = 5, field of view (40 + 60) / 2 = 50 and yaw (0 +
    // 90) / 2 = 45.
    Step(30);
    EXPECT_TRUE(brain->IsBlending());
    ExpectNear(CamPos(), {5, 0, 0});
    EXPECT_NEAR(camera->fieldOfView, 50, 1e-3f);
    EXPECT_NEAR(camera->transform()->eulerAngles().y, 45, 0.05f);
    Step(30);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(CamPos(), {10, 0, 0});
    EXPECT_NEAR(camera->fieldOfView, 60, 1e-4f);

    // The blend runs on game time.
    b->gameObject()->SetActive(false);
    // The first camera is now the one to blend back to, but with no game time passing 60 steps
    // leave the view at x 10. Once the scale is 1 again, 30 steps bring it to 5.
    Time::SetTimeScale(0);
    Step(60);
    ExpectNear(CamPos(), {10, 0, 0});
    Time::SetTimeScale(1);
    Step(30);
    ExpectNear(CamPos(), {5, 0, 0});
}

TEST_F(CameraBrainTest, LiveCameraIsTheHighestPriorityThenTheLatestActivated) {
    Step();
    b->gameObject()->SetActive(true);  // same priority, activated later
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    // Switching the object off and on counts as a new activation, which puts it ahead of the other
    // camera at equal priority.
    a->gameObject()->SetActive(false);
    a->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
    // Although activated last, this camera has priority 5, below the default, so recency does not
    // help it.
    VirtualCamera* low = MakeCamera("Low", {0, 5, 0}, 0, 30);
    low->priority = 5;
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
    // Priority outranks recency: 12 wins although the other camera was activated later.
    b->priority = 12;
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    // A disabled component counts as inactive.
    b->SetEnabled(false);
    // With this one off and the other's component disabled, the low-priority camera is the last
    // candidate left.
    a->gameObject()->SetActive(false);
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), low);
    ExpectNear(CamPos(), {0, 5, 0});
}

TEST_F(CameraBrainTest, DisabledBrainDrivesNothingAndBlendsFromTheViewWhenSwitchedOn) {
    // Switched off before the first step, so the pose set by hand below is the view the blend must
    // later start from.
    brain->SetEnabled(false);
    camera->transform()->SetPosition({0, 20, 0});
    camera->fieldOfView = 70;
    Step(5);
    ExpectNear(CamPos(), {0, 20, 0});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 70);

    brain->defaultBlendTime = 1;
    brain->SetEnabled(true);
    // Halfway from the hand-set view to the first camera: height (20 + 0) / 2 = 10, field of view
    // (70 + 40) / 2 = 55.
    Step(30);
    ExpectNear(CamPos(), {0, 10, 0});
    EXPECT_NEAR(camera->fieldOfView, 55, 1e-3f);
    Step(30);
    ExpectNear(CamPos(), {0, 0, 0});
}

TEST_F(CameraBrainTest, FollowOffsetAndLookAtPlaceTheCamera) {
    GameObject* station = GameObject::Create("Station0");
    station->transform()->SetPosition({3, 0, 4});
    station->transform()->SetEulerAngles({0, 90, 0});
    b->follow = station->transform();
    b->lookAt = station->transform();
    // With the default binding the offset is added along world axes despite the station's yaw of
    // 90: x 3 + 65 = 68, z 4 - 65 = -61.
    b->followOffset = {65, 77.134f, -65};
    b->priority = 20;
    b->gameObject()->SetActive(true);
    Step();
    ExpectNear(CamPos(), {68, 77.134f, -61});
    Vector3 toStation = (station->transform()->position() - CamPos()).normalized();
    ExpectNear(camera->transform()->forward(), toStation);

    // In the target's space the offset turns with the station.
    b->bindingMode = VirtualCameraBinding::TargetSpace;
    // A yaw of 90 turns 10 units back along z into 10 units along negative x, so x becomes 3 - 10
    // = -7 and z stays 4.
    b->followOffset = {0, 0, -10};
    Step();
    ExpectNear(CamPos(), {-7, 0, 4});
}

}  // namespace

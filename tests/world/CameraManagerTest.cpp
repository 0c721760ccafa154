// The hand-over of the main camera on the shipped "Map1 Area": the switch blends the brain to
// the reception camera; the reset cuts to the view of station 0 and a frame later gives the
// camera back with the pivot on station 0, wherever the player had panned; a reset with no
// switch before it leaves the player's camera alone.
#include <gtest/gtest.h>

#include "CameraSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputScriptPlayer.h"

namespace {

using engine::Vector3;

class CameraManagerTest : public worldtest::CameraSceneTest {
protected:
    engine::Camera* ChildCamera() const {
        return camera->transform()->GetChild(0)->GetComponent<engine::Camera>();
    }
    Vector3 StationZero() const {
        return engine::InputScriptPlayer::FindObject("/AreaNodes/Area_0/Rooms/Station_0")
            ->transform()
            ->position();
    }
};

TEST_F(CameraManagerTest, AResetBeforeAnySwitchLeavesThePlayersCamera) {
    Vector3 before = CameraPosition();
    engine::LogCapture log;
    manager->ResetDefaultCamera();
    Step(3);
    EXPECT_FALSE(manager->cameraBrain->enabled());
    EXPECT_EQ(CameraPosition(), before);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // The player still moves it.
    taps.Wheel(-1);
    Step(30);
    EXPECT_GT(Distance(), control->StartDistance + 10);
}

TEST_F(CameraManagerTest, TheSwitchBlendsToTheReceptionCameraOverTheBlendTime) {
    Vector3 playerOffset = Offset();
    manager->SwitchToReceptionCamera();
    EXPECT_TRUE(manager->cameraBrain->enabled());
    EXPECT_EQ(manager->currentCamera.get(), manager->receptionCamera.get());
    EXPECT_TRUE(manager->receptionCamera->gameObject()->activeSelf());
    EXPECT_EQ(manager->receptionCamera->priority, 11);
    EXPECT_FALSE(manager->originalCamera->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(ChildCamera()->fieldOfView, manager->receptionCamera->fieldOfView);
    EXPECT_EQ(manager->originalCamera->followOffset, playerOffset);

    Vector3 goal = manager->receptionCamera->State().position;
    StepSeconds(manager->blendTime * 0.5f);
    EXPECT_GT((CameraPosition() - goal).magnitude(), 1.0f) << "half-way through the blend";
    StepSeconds(manager->blendTime * 0.5f + 0.1f);
    EXPECT_LT((CameraPosition() - goal).magnitude(), 1e-3f);
}

TEST_F(CameraManagerTest, TheResetCutsToStationZeroAndGivesTheCameraBackAFrameLater) {
    taps.Drag({640, 360}, {900, 500}, 0.5);  // the player looks elsewhere before the reception
    ASSERT_GT((pivot->position() - StationZero()).magnitude(), 1.0f);
    manager->SwitchToReceptionCamera();
    StepSeconds(1.2f);

    manager->ResetDefaultCamera();
    EXPECT_EQ(manager->originalCamera->priority, manager->receptionCamera->priority + 1);
    EXPECT_FLOAT_EQ(manager->cameraBrain->defaultBlendTime, 0.0f);
    // The cut: the camera stands on the default view at once, the brain still holding it.
    EXPECT_TRUE(manager->cameraBrain->enabled());
    const Vector3 view = StationZero() + Vector3{65, 77.134f, -65};
    EXPECT_LT((CameraPosition() - view).magnitude(), 1e-3f);
    Step();  // the release, one frame later
    EXPECT_FALSE(manager->cameraBrain->enabled());
    EXPECT_FALSE(manager->receptionCamera->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(ChildCamera()->fieldOfView, manager->originalCamera->fieldOfView);
    EXPECT_LT((pivot->position() - StationZero()).magnitude(), 1e-4f);
    EXPECT_LT((CameraPosition() - view).magnitude(), 1e-3f) << "the camera stays where it was cut";
    // From there the player pans again.
    Vector3 before = pivot->position();
    ASSERT_TRUE(taps.Drag({640, 360}, {740, 360}, 0.5));
    EXPECT_GT((pivot->position() - before).magnitude(), 1.0f);
}

}  // namespace

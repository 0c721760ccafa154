// The player's camera on the shipped "Map1 Area", driven through the input layer: drags pan
// camera and pivot together on real time, a drag that starts on the display never pans, the
// wheel and the pinch zoom without passing their goal, a wheel step ends a pinch so the next
// one works, the map rectangle lets the pivot reach the whole building and holds the map's
// centre when the view is wider, flights end looking at a clamped pivot, and world labels keep
// their size on screen as the view zooms.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CameraSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/input/Touch.h"
#include "framework/common/Tools.h"
#include "framework/common/UILookCameraManager.h"

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kBuildingHalf = 45;  // half the building's side, street excluded
const Vector2 kCentre{640, 360};     // a screen point over the building, clear of the display

void ExpectNear(Vector3 a, Vector3 b, float tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

class PerspectiveCameraControlTest : public worldtest::CameraSceneTest {
protected:
    // The mouse pressed at `from`, moved to `to` over `frames` frames and released, frame by
    // frame (the tap driver's actions wait on game time, which a paused game does not pass).
    void DragByHand(Vector2 from, Vector2 to, int frames) {
        engine::Input::InjectMousePosition(from);
        engine::Input::InjectMouseButton(0, true);
        Step();
        for (int i = 1; i <= frames; ++i) {
            engine::Input::InjectMousePosition(
                Vector2::Lerp(from, to, static_cast<float>(i) / frames));
            Step();
        }
        engine::Input::InjectMouseButton(0, false);
        Step(2);
    }
    // Two fingers down at `a0`, `b0`, moved to `a1`, `b1` over `frames` frames, then lifted.
    void PinchGesture(Vector2 a0, Vector2 b0, Vector2 a1, Vector2 b1, int frames) {
        engine::Input::InjectTouch(1, engine::TouchPhase::Began, a0);
        engine::Input::InjectTouch(2, engine::TouchPhase::Began, b0);
        Step();
        for (int i = 1; i <= frames; ++i) {
            float u = static_cast<float>(i) / frames;
            engine::Input::InjectTouch(1, engine::TouchPhase::Moved, Vector2::Lerp(a0, a1, u));
            engine::Input::InjectTouch(2, engine::TouchPhase::Moved, Vector2::Lerp(b0, b1, u));
            Step();
        }
        engine::Input::InjectTouch(1, engine::TouchPhase::Ended, a1);
        engine::Input::InjectTouch(2, engine::TouchPhase::Ended, b1);
        Step();
    }
};

TEST_F(PerspectiveCameraControlTest, StartsOnTheFirstRoomAtItsStartingDistance) {
    engine::GameObject* firstRoom =
        engine::InputScriptPlayer::FindObject("/AreaNodes/Area_0/Rooms/Station_0");
    ASSERT_NE(firstRoom, nullptr);
    ExpectNear(pivot->position(), firstRoom->transform()->position(), 1e-3f, "pivot");
    EXPECT_NEAR(Distance(), control->StartDistance, 1e-3f);
    EXPECT_NEAR(control->targetDistanceToTarget, control->StartDistance, 1e-3f);
}

// A 100-pixel drag to the right moves camera and pivot together 3.6 units to the camera's left
// ((90 / 50) x 1.2 x 0.01 x 100 units a second for each pixel a frame, at 60 frames a second),
// whatever the time scale: the boost does not double it and a paused game can be looked over.
TEST_F(PerspectiveCameraControlTest, ADragPansCameraAndPivotTogetherOnRealTime) {
    const Vector3 right = camera->transform()->right();
    for (float scale : {1.0f, 2.0f, 0.0f}) {
        SCOPED_TRACE(testing::Message() << "time scale " << scale);
        engine::Time::SetTimeScale(scale);
        Vector3 pivotBefore = pivot->position();
        Vector3 offsetBefore = Offset();
        DragByHand(kCentre, kCentre + Vector2{100, 0}, 30);
        Vector3 moved = pivot->position() - pivotBefore;
        EXPECT_NEAR(Vector3::Dot(moved, right), -3.6f, 0.05f);
        EXPECT_NEAR(moved.y, 0.0f, 1e-4f);
        ExpectNear(Offset(), offsetBefore, 1e-3f, "the camera keeps its place from the pivot");
    }
}

// A finger moving one pixel a frame gives an input of exactly 0.01, which is not a pan.
TEST_F(PerspectiveCameraControlTest, AnInputOfExactlyTheDeadZoneDoesNotPan) {
    Vector3 before = pivot->position();
    DragByHand(kCentre, kCentre + Vector2{30, 30}, 30);
    ExpectNear(pivot->position(), before, 1e-5f, "pivot");
}

// Looking straight down the flattened forward axis is zero: the keys' forward pan does nothing,
// the sideways pan still works.
TEST_F(PerspectiveCameraControlTest, LookingStraightDownOnlySidewaysPansMove) {
    camera->transform()->SetEulerAngles({90, 0, 0});
    PutDistance(90);
    struct Case {
        engine::KeyCode key;
        bool moves;
    };
    for (const Case c :
         {Case{engine::KeyCode::UpArrow, false}, Case{engine::KeyCode::RightArrow, true}}) {
        Vector3 before = pivot->position();
        engine::Input::InjectKey(c.key, true);
        Step(20);
        engine::Input::InjectKey(c.key, false);
        Step(20);
        float moved = (pivot->position() - before).magnitude();
        EXPECT_EQ(moved > 1.0f, c.moves) << static_cast<int>(c.key) << " moved " << moved;
        EXPECT_TRUE(std::isfinite(pivot->position().x));
    }
}

TEST_F(PerspectiveCameraControlTest, ADragThatStartsOnTheDisplayNeverPans) {
    Vector2 button;
    std::string why;
    engine::InputTarget onDisplay;
    onDisplay.path = "/UIRoot/HUD/Canvas/SafeArea/setting_obj";
    ASSERT_TRUE(engine::InputScriptPlayer::ScreenPointOf(onDisplay, button, why)) << why;
    ASSERT_TRUE(Kelvo::Common::Tools::IsPointerOverUIObject(button));
    Vector3 before = pivot->position();
    // From the button out over the building, far enough to pan had it started there.
    ASSERT_TRUE(taps.Drag(button, kCentre, 0.5));
    ExpectNear(pivot->position(), before, 1e-5f, "pivot");
    // The same drag started on the world pans.
    ASSERT_TRUE(taps.Drag(kCentre, button, 0.5));
    EXPECT_GT((pivot->position() - before).magnitude(), 1.0f);
}

// The guide's shots move the camera through the brain meanwhile; the player's pans would move
// the pivot and a wheel step the zoom goal.
TEST_F(PerspectiveCameraControlTest, NoInputMovesTheCameraBeforeTheFirstRunGuideIsDone) {
    engine::Engine::ResetWorld();
    engine::test::SaveTestFolder newGame;
    LoadScene(/*guideDone=*/false, newGame.Path());
    const Vector3 before = pivot->position();
    const float goal = control->targetDistanceToTarget;
    ASSERT_TRUE(taps.Drag(kCentre, kCentre + Vector2{200, 50}, 0.5));
    taps.Wheel(-1);
    Step(30);
    ExpectNear(pivot->position(), before, 1e-5f, "pivot");
    EXPECT_FLOAT_EQ(control->targetDistanceToTarget, goal);
}

// A wheel step out from the resting distance (90) sets the goal to 140 and the camera moves
// out to it, fast at first and slower near it, and stops on it without ever passing it.
TEST_F(PerspectiveCameraControlTest, AWheelStepZoomsToItsGoalWithoutPassingIt) {
    taps.Wheel(-1);
    EXPECT_FLOAT_EQ(control->targetDistanceToTarget, 140.0f);
    float farthest = 0;
    for (int i = 0; i < 60; ++i) {
        Step();
        farthest = std::max(farthest, Distance());
    }
    EXPECT_LE(farthest, 140.0f + 1e-3f);
    EXPECT_NEAR(Distance(), 140.0f, 1e-3f);
    EXPECT_FALSE(control->isZooming);
    // Stepping in again lands back on 90, from above, never below it.
    taps.Wheel(1);
    float nearest = 1e9f;
    for (int i = 0; i < 60; ++i) {
        Step();
        nearest = std::min(nearest, Distance());
    }
    EXPECT_GE(nearest, 90.0f - 1e-3f);
    EXPECT_NEAR(Distance(), 90.0f, 1e-3f);
}

// Spreading two fingers brings the camera closer, down to the least goal distance and no
// further; a wheel step during a pinch stops it, and the next pinch zooms again.
TEST_F(PerspectiveCameraControlTest, APinchZoomsWithinItsBoundsAndStillWorksAfterAWheelStep) {
    const Vector2 left{600, 360}, right{680, 360};
    PinchGesture(left, right, {500, 360}, {780, 360}, 10);
    EXPECT_FLOAT_EQ(control->targetDistanceToTarget, control->minYpos);
    float nearest = 1e9f;
    for (int i = 0; i < 60; ++i) {
        Step();
        nearest = std::min(nearest, Distance());
    }
    EXPECT_NEAR(Distance(), control->minYpos, 1e-3f);
    EXPECT_GE(nearest, control->minYpos - 1e-3f);

    // A pinch in progress, then a wheel notch: the pinch's sequence stops with it.
    PinchGesture({500, 360}, {780, 360}, {560, 360}, {720, 360}, 4);
    taps.Wheel(-1);
    Step(60);
    float afterWheel = Distance();
    // Closing the fingers again must still move the camera out.
    PinchGesture({560, 360}, {720, 360}, {630, 360}, {650, 360}, 10);
    Step(60);
    EXPECT_GT(Distance(), afterWheel + 10.0f);
    EXPECT_NEAR(Distance(), control->targetDistanceToTarget, 1e-2f);
}

// The shipped map rectangle lets the pivot stand on every corner of the building at the
// starting distance and at the view of station 0 after a reception (120 units away).
TEST_F(PerspectiveCameraControlTest, ThePivotReachesEveryCornerOfTheBuilding) {
    const float afterReception = Vector3{65, 77.134f, -65}.magnitude();
    for (float d : {control->StartDistance, afterReception}) {
        PutDistance(d);
        for (Vector3 corner :
             {Vector3{-kBuildingHalf, 0, -kBuildingHalf}, Vector3{-kBuildingHalf, 0, kBuildingHalf},
              Vector3{kBuildingHalf, 0, kBuildingHalf},
              Vector3{kBuildingHalf, 0, -kBuildingHalf}}) {
            SCOPED_TRACE(testing::Message()
                         << "distance " << d << " corner " << corner.x << "," << corner.z);
            PutPivot(corner);
            Step();
            ExpectNear(pivot->position(), corner, 1e-3f, "the clamp left the pivot there");
        }
    }
}

TEST_F(PerspectiveCameraControlTest, BeyondTheMapThePivotIsPulledBackAndTheCameraWithIt) {
    PutPivot({400, 0, -400});
    Vector3 offset = Offset();
    Step();
    Vector3 p = pivot->position();
    EXPECT_LT(p.x, control->mapMax.x);
    EXPECT_GT(p.x, kBuildingHalf);
    EXPECT_GT(p.z, control->mapMin.y);
    EXPECT_LT(p.z, -kBuildingHalf);
    ExpectNear(Offset(), offset, 1e-3f, "the camera moved with the pivot");
    // Clamped once, it stays: the next frame changes nothing.
    Step();
    ExpectNear(pivot->position(), p, 1e-4f, "pivot");
}

// Zoomed far out the view is wider than the map on both axes: the pivot holds the map's
// centre, wherever it was, instead of jumping to one bound or the other.
TEST_F(PerspectiveCameraControlTest, AViewWiderThanTheMapHoldsTheMapCentre) {
    for (Vector3 start : {Vector3{30, 0, -20}, Vector3{-40, 0, 35}}) {
        PutPivot(start);
        PutDistance(900);
        Step();
        Vector2 centre = (control->mapMin + control->mapMax) * 0.5f;
        EXPECT_NEAR(pivot->position().x, centre.x, 1e-3f);
        EXPECT_NEAR(pivot->position().z, centre.y, 1e-3f);
        EXPECT_NEAR(Distance(), 900.0f, 1e-2f);
    }
}

// A flight to an object outside the map: the pivot is clamped during the flight, and the flight
// ends in front of the clamped pivot, so the camera still looks at it.
TEST_F(PerspectiveCameraControlTest, AFlightNearTheEdgeEndsLookingAtTheClampedPivot) {
    engine::GameObject* far = engine::GameObject::Create("FarAway");
    far->transform()->SetPosition({500, 0, 500});
    const Vector3 forward = camera->transform()->forward();
    const Vector3 endOffset = -forward * control->targetDistance + Vector3{0, 0, -30};
    control->MoveCameraToBuilding(far->transform());
    Step(30);  // 0.5 s, more than the 0.3 s flight
    Vector3 p = pivot->position();
    EXPECT_LT(p.x, control->mapMax.x);
    EXPECT_LT(p.z, control->mapMax.y);
    ExpectNear(Offset(), endOffset, 1e-3f, "the flight's end followed the clamp");
}

TEST_F(PerspectiveCameraControlTest, AFlightTakesItsDurationInRealTimeAndKeepsTheZoomGoal) {
    engine::GameObject* room =
        engine::InputScriptPlayer::FindObject("/AreaNodes/Area_0/Rooms/Station_3");
    ASSERT_NE(room, nullptr);
    engine::Time::SetTimeScale(0);
    control->MoveCameraToBuilding(room->transform());
    ExpectNear(pivot->position(), room->transform()->position(), 1e-4f, "pivot on the room");
    Step(6);  // 0.1 s: under way
    Vector3 end =
        room->transform()->position() - camera->transform()->forward() * 20 + Vector3{0, 0, -30};
    EXPECT_GT((CameraPosition() - end).magnitude(), 1.0f);
    Step(24);
    ExpectNear(CameraPosition(), end, 1e-3f, "flight's end");
    EXPECT_NEAR(control->targetDistanceToTarget, control->StartDistance, 1e-4f);
}

// The display's world labels are scaled by the facing manager from the camera control's look
// target: a label at the pivot shows the same height on screen whatever the zoom.
TEST_F(PerspectiveCameraControlTest, WorldLabelsKeepTheirSizeOnScreenAsTheViewZooms) {
    engine::GameObject* label = engine::GameObject::Create("Label");
    label->transform()->SetPosition(pivot->position());
    Kelvo::Common::UILookCameraManager::Instance()->AddUIToList(label->transform(), false);
    // Pixels of the label's 100 local units, from the height one world unit shows there.
    auto screenHeight = [&] {
        Vector3 p = label->transform()->position();
        float k = label->transform()->localScale().y;
        return 100 * k *
               std::fabs(camera->WorldToScreenPoint(p + Vector3::up()).y -
                         camera->WorldToScreenPoint(p).y);
    };
    Step();
    float atStart = screenHeight();
    EXPECT_GT(atStart, 1.0f);
    taps.Wheel(-1);
    taps.Wheel(-1);
    Step(90);
    ASSERT_GT(Distance(), 150.0f);
    label->transform()->SetPosition(pivot->position());  // the clamp may have moved the pivot
    Step();
    EXPECT_NEAR(screenHeight(), atStart, atStart * 0.01f);
}

}  // namespace

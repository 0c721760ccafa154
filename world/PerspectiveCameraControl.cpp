// PerspectiveCameraControl: placement, the input step, the zoom and flight sequences, the clamp.
#include "world/PerspectiveCameraControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "framework/common/Tools.h"
#include "state/GameData.h"
#include "world/AreaManager.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Steers a camera around a pivot that it keeps in step with. Update turns input into pans, which
// move camera and pivot by the same step, or into a new goal distance, targetDistanceToTarget.
// Coroutines then slide the camera along the line from the pivot until the measured distance meets
// that goal. LateUpdate pulls both back by one shared shift when the view leaves the map. The
// pinch and the wheel share the goal, but a wheel step stops all running sequences first, while a
// pinch keeps a single sequence going.
constexpr float kNoDirection = 0.00001f;   // directions this short give no movement
constexpr float kDeadZone = 0.01f;         // pan inputs up to this magnitude are ignored
constexpr float kTouchPanFactor = -0.01f;  // pan input per pixel a finger moved
// Compared with a squared length, so shifts shorter than 0.00001 units are left alone.
constexpr float kMinClampShiftSqr = 1e-10f;

// A vector too short to have a direction gives zero, which avoids a division by almost nothing.
Vector3 SafeNormalize(Vector3 v) {
    float m = v.magnitude();
    return m > kNoDirection ? v / m : Vector3::zero();
}

// Both floats are the same within their precision (the engine's approximate equality).
bool NearlyEqual(float a, float b) {
    // The tolerance grows with the values: around 1000 it is 0.001. The tiny fixed floor serves
    // values near zero.
    float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) < std::max(0.000001f * scale, 8 * std::numeric_limits<float>::min());
}

// The pivot coordinate on one axis of the map. Where the view is wider than the map the bounds
// cross, and the pivot holds the map's centre on that axis.
float ClampAxis(float v, float lo, float hi, float centre) {
    // This test comes first because crossed bounds have no valid range. On a map from -100 to 100
    // with a half view of 120, lo is 20 and hi is -20, so the result is the centre, 0.
    if (lo > hi) return centre;
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

}  // namespace

void PerspectiveCameraControl::Reflect(engine::Fields<PerspectiveCameraControl>& f) {
    f("StartDistance", &PerspectiveCameraControl::StartDistance);
    f("touchMoveSpeedRate", &PerspectiveCameraControl::touchMoveSpeedRate);
    f("target", &PerspectiveCameraControl::target);
    f("distance", &PerspectiveCameraControl::distance);
    f("targetDistanceToTarget", &PerspectiveCameraControl::targetDistanceToTarget);
    f("virtualTrackballDistance", &PerspectiveCameraControl::virtualTrackballDistance);
    f("smoothEndEnabled", &PerspectiveCameraControl::smoothEndEnabled);
    f("isZoomingEnable", &PerspectiveCameraControl::isZoomingEnable);
    f("zoomSmoothing", &PerspectiveCameraControl::zoomSmoothing);
    f("zoomSpeed", &PerspectiveCameraControl::zoomSpeed);
    f("minYpos", &PerspectiveCameraControl::minYpos);
    f("maxYpos", &PerspectiveCameraControl::maxYpos);
    f("moveSpeed", &PerspectiveCameraControl::moveSpeed);
    f("moveDuration", &PerspectiveCameraControl::moveDuration);
    f("cameraOffset", &PerspectiveCameraControl::cameraOffset);
    f("targetDistance", &PerspectiveCameraControl::targetDistance);
    f("mapMin", &PerspectiveCameraControl::mapMin);
    f("mapMax", &PerspectiveCameraControl::mapMax);
}

// ---- operations ---------------------------------------------------------------------------

void PerspectiveCameraControl::MoveCameraToBuilding(engine::Transform* building) {
    // Recorded before the checks, so it changes even when the flight is skipped, and a null
    // building clears it.
    lookAtTarget = building;
    engine::Camera* cam = MainCamera();
    if (!cam) {
        engine::Log::Warning("Main Camera 未找到！");
        return;
    }
    if (!building || !target) {
        engine::Log::Warning(building
                                 ? "PerspectiveCameraControl: no pivot; the flight is skipped"
                                 : "PerspectiveCameraControl: a flight to no object is skipped");
        return;
    }
    Vector3 look = building->position();
    // The pivot jumps to the building at once; only the camera travels.
    target->SetPosition(look);
    // With a forward of (0, -0.6, 0.8) and the default settings, the end lies at (0, 12, -16) +
    // (0, 0, -30) = (0, 12, -46) from the building. The camera's rotation is not changed, so its
    // present forward decides the side it arrives on.
    Vector3 end = look - cam->transform()->forward() * targetDistance +
                  Vector3{cameraOffset.x, 0, cameraOffset.z};
    StartCoroutine(MoveCamera(end - look));
}

void PerspectiveCameraControl::SetNewPoint(Vector3 focusPoint) {
    if (!target) {
        engine::Log::Warning("PerspectiveCameraControl: no pivot; SetNewPoint is skipped");
        return;
    }
    target->SetPosition(focusPoint);
    // The camera stays where it is, so only the measured distance changes; the zoom goal is left
    // as it was.
    distance = (transform()->position() - focusPoint).magnitude();
    // This value is also the divisor of the pan length and the height at which a wheel zoom-in
    // stops, so both change with it.
    minYpos = 60;
}

// ---- hooks --------------------------------------------------------------------------------

void PerspectiveCameraControl::Awake() {
    mainCamera = engine::Camera::main();
    PlaceAtFirstRoom();
}

void PerspectiveCameraControl::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    float h = engine::Input::GetAxis("Horizontal");
    float v = engine::Input::GetAxis("Vertical");
    float wheel = engine::Input::GetAxis("Mouse ScrollWheel");
    // Nothing to take: skip the display's hit test (a raycast over its widgets).
    if (engine::Input::touchCount() == 0 && h == 0 && v == 0 && wheel == 0) {
        dragFromUi_ = false;
        return;
    }
    // This also returns true when there is no pivot, so the code below may use target without a
    // test.
    if (InputBlocked()) return;

    if (engine::Input::GetKey(engine::KeyCode::LeftShift)) {
        h *= 3;
        v *= 3;
    }
    // One finger replaces the axis values, Shift factor included. A finger moving 50 pixels right
    // gives h = -0.5: the camera goes left and the world follows the finger.
    if (engine::Input::touchCount() == 1) {
        Vector2 moved = engine::Input::GetTouch(0).deltaPosition;
        h = kTouchPanFactor * moved.x;
        v = kTouchPanFactor * moved.y;
    }
    Pan(h, v, dt);

    if (!isZoomingEnable) return;
    // Measured again after the pan, since flights and zoom sequences may have moved the camera
    // since the last reading.
    distance = (transform()->position() - target->position()).magnitude();
    // Only the sign of the wheel counts; its size does not change the step.
    if (wheel > 0) {
        ZoomIn();
    } else if (wheel < 0) {
        ZoomOut();
    }
    if (engine::Input::touchCount() == 2) Pinch(dt);
}

void PerspectiveCameraControl::LateUpdate() {
    ClampCameraWithinBounds();
}

// ---- steps --------------------------------------------------------------------------------

void PerspectiveCameraControl::PlaceAtFirstRoom() {
    engine::Transform* root = AreaManager::Instance()->areaRoot.get();
    // A null or childless root, or a first area without "Rooms", ends as null here and is logged
    // below. The camera is still placed, around the pivot's present position.
    engine::Transform* rooms =
        root && root->childCount() > 0 ? root->GetChild(0)->Find("Rooms") : nullptr;
    if (!target) {
        engine::Log::Error("PerspectiveCameraControl '" + gameObject()->name +
                           "': no pivot (target); the camera stays where the scene put it");
        return;
    }
    if (!rooms || rooms->childCount() == 0) {
        engine::Log::Error(
            "PerspectiveCameraControl: AreaManager.areaRoot holds no first area "
            "with a room under \"Rooms\"; the pivot stays where the scene put it");
    } else {
        target->SetPosition(rooms->GetChild(0)->position());
    }
    Vector3 t = target->position();
    // Backing off along its own forward puts the pivot in the middle of the view.
    transform()->SetPosition(t - transform()->forward() * StartDistance);
    // Goal and measurement start equal, so the first zoom begins from the real distance and not
    // from the field defaults.
    distance = targetDistanceToTarget = (transform()->position() - t).magnitude();
}

bool PerspectiveCameraControl::InputBlocked() {
    // A drag that began on the display stays the display's until every finger is lifted.
    if (engine::Input::touchCount() == 0) {
        dragFromUi_ = false;
    } else if (engine::Input::GetTouch(0).phase == engine::TouchPhase::Began) {
        // Only the first finger's opening frame sets the flag, so sliding off the display later
        // does not free the drag.
        dragFromUi_ = Kelvo::Common::Tools::IsPointerOverUIObject();
    }
    if (dragFromUi_ || !target) return true;
    // A drag that began on the world is also held back while it passes over the display, but goes
    // on once it leaves.
    return Kelvo::Common::Tools::IsPointerOverUIObject() || !GameData::IsGuideCompleted();
}

void PerspectiveCameraControl::Pan(float h, float v, float dt) {
    // Zoomed out, a pan covers more ground.
    auto length = [&](float a) {
        // With goal 100, minYpos 50, input 0.5, moveSpeed 100, a 0.02 s frame and rate 1.2, the
        // length is 2 * 1 * 1.2 = 2.4. minYpos must not be zero.
        return (targetDistanceToTarget / minYpos) * (a * moveSpeed * dt) * touchMoveSpeedRate;
    };
    if (std::fabs(v) > kDeadZone) {
        Vector3 f = transform()->forward();
        // Flattening keeps the height constant, and normalizing keeps a steep camera from panning
        // slower. A camera looking straight down has no flat forward, so it gets no step.
        Vector3 step = SafeNormalize({f.x, 0, f.z}) * length(v);
        transform()->Translate(step);
        target->Translate(step);
    }
    if (std::fabs(h) > kDeadZone) {
        // Not flattened like the forward step: it is level only while the camera has no roll.
        Vector3 step = transform()->right() * length(h);
        transform()->Translate(step);
        target->Translate(step);
    }
}

void PerspectiveCameraControl::Pinch(float dt) {
    engine::Touch t0 = engine::Input::GetTouch(0);
    engine::Touch t1 = engine::Input::GetTouch(1);
    float now = (t0.position - t1.position).magnitude();
    // The previous gap is rebuilt from each finger's movement. Fingers now at x 300 and 500 that
    // moved -10 and +10 give 200 now and 180 before; with zoomSpeed 50 and a 0.02 s frame the goal
    // drops by 20.
    float before =
        ((t0.position - t0.deltaPosition) - (t1.position - t1.deltaPosition)).magnitude();
    // Spreading the fingers brings the camera closer.
    targetDistanceToTarget = engine::Mathf::Clamp(
        targetDistanceToTarget - (now - before) * zoomSpeed * dt, minYpos, maxYpos);
    // A running sequence reads the goal on every step, so it picks up the new one without a second
    // sequence.
    if (zoomSmooth || pinchRunning_) return;
    // Set before the start because the sequence may finish inside that call and clear it. Storing
    // the handle after that would leave a stale one, which would block later pinches.
    pinchRunning_ = true;
    engine::Coroutine handle = StartCoroutine(ZoomSmooth());
    if (pinchRunning_) zoomSmooth = handle;  // it may have reached its goal at once
}

void PerspectiveCameraControl::ZoomIn() {
    // A goal of 90 less a step of 50 would be 40, so it is held at the default minimum of 50.
    targetDistanceToTarget = std::max(targetDistanceToTarget - zoomSpeed, minYpos);
    // Must come before the start, or it would stop the new sequence too.
    StopZooming();
    StartCoroutine(ZoomInSmooth());
}

void PerspectiveCameraControl::ZoomOut() {
    targetDistanceToTarget = std::min(targetDistanceToTarget + zoomSpeed, maxYpos);
    StopZooming();
    StartCoroutine(ZoomOutSmooth());
}

void PerspectiveCameraControl::StopZooming() {
    // A wheel step stops every sequence (pinch, wheel zoom, flights) and clears the pinch's
    // handle with it, so the next pinch starts afresh.
    StopAllCoroutines();
    // A stopped sequence never reaches its own closing lines, so its state is reset here.
    zoomSmooth = {};
    pinchRunning_ = false;
    isZooming = false;
}

void PerspectiveCameraControl::ClampCameraWithinBounds() {
    engine::Camera* cam = MainCamera();
    if (!cam || !target) return;
    Vector3 t = target->position();
    // Taking the corners at the pivot's distance measures the view where the pivot lies.
    float depth = (cam->transform()->position() - t).magnitude();
    float minX = INFINITY, maxX = -INFINITY, minZ = INFINITY, maxZ = -INFINITY;
    // A turned or tilted view is not aligned with the map, so the extremes of all four corners
    // give its box in x and z.
    for (Vector2 corner : {Vector2{0, 0}, Vector2{1, 0}, Vector2{0, 1}, Vector2{1, 1}}) {
        Vector3 p = cam->ViewportToWorldPoint({corner.x, corner.y, depth});
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
    float halfWidth = (maxX - minX) / 2;
    float halfDepth = (maxZ - minZ) / 2;
    // On a map from -100 to 100 with a half width of 30, the pivot may lie between -70 and 70; one
    // at 85 goes to 70, a shift of -15.
    float x = ClampAxis(t.x, mapMin.x + halfWidth, mapMax.x - halfWidth, (mapMin.x + mapMax.x) / 2);
    // The y of the map corners holds world z.
    float z = ClampAxis(t.z, mapMin.y + halfDepth, mapMax.y - halfDepth, (mapMin.y + mapMax.y) / 2);
    Vector3 shift{x - t.x, 0, z - t.z};
    if (shift.sqrMagnitude() < kMinClampShiftSqr) return;
    target->SetPosition({x, t.y, z});
    // The same shift as the pivot's keeps the viewing angle and distance.
    cam->transform()->Translate(shift);
}

engine::Camera* PerspectiveCameraControl::MainCamera() {
    // Looked up again whenever the stored reference is empty.
    if (!mainCamera) mainCamera = engine::Camera::main();
    return mainCamera.get();
}

// ---- sequences ----------------------------------------------------------------------------

engine::Sequence PerspectiveCameraControl::ZoomSmooth() {
    while (!NearlyEqual(distance, targetDistanceToTarget) && target) {
        Vector3 p = transform()->position();
        Vector3 t = target->position();
        distance = (p - t).magnitude();
        // Constant speed, unlike the wheel zooms: by default 50 * 3.2 = 160 units a second, or 3.2
        // in a 0.02 s frame.
        float next = engine::Mathf::MoveTowards(
            distance, targetDistanceToTarget,
            zoomSpeed * zoomSmoothing * engine::Time::unscaledDeltaTime());
        transform()->SetPosition(t + SafeNormalize(p - t) * next);
        co_await engine::NextFrame{};
    }
    zoomSmooth = {};
    pinchRunning_ = false;
}

// The wheel zooms speed up with the distance still to go and land on the goal, never beyond.
engine::Sequence PerspectiveCameraControl::ZoomInSmooth() {
    isZooming = true;
    while (target) {
        Vector3 p = transform()->position();
        Vector3 t = target->position();
        distance = (p - t).magnitude();
        float left = distance - targetDistanceToTarget;
        if (left <= 0 || NearlyEqual(distance, targetDistanceToTarget)) break;
        if (p.y < minYpos) co_return;
        // With 50 left and a 0.02 s frame the step is (50 + 50) * 0.02 * 3.2 = 6.4. With 1 left it
        // would be about 3.3, so the cap below cuts it to 1. Adding zoomSpeed keeps the last
        // stretch from crawling.
        float step = (left + zoomSpeed) * engine::Time::unscaledDeltaTime() * zoomSmoothing;
        transform()->SetPosition(t + SafeNormalize(p - t) * (distance - std::min(step, left)));
        co_await engine::NextFrame{};
    }
    isZooming = false;
}

engine::Sequence PerspectiveCameraControl::ZoomOutSmooth() {
    isZooming = true;
    while (target) {
        Vector3 p = transform()->position();
        Vector3 t = target->position();
        distance = (p - t).magnitude();
        // The sign is the reverse of the zoom-in's, so it is positive while the camera is nearer
        // than the goal.
        float left = targetDistanceToTarget - distance;
        if (left <= 0 || NearlyEqual(distance, targetDistanceToTarget)) break;
        if (p.y > maxYpos) co_return;
        float step = (left + zoomSpeed) * engine::Time::unscaledDeltaTime() * zoomSmoothing;
        transform()->SetPosition(t + SafeNormalize(p - t) * (distance + std::min(step, left)));
        co_await engine::NextFrame{};
    }
    isZooming = false;
}

engine::Sequence PerspectiveCameraControl::MoveCamera(Vector3 endOffset) {
    engine::Camera* cam = MainCamera();
    if (!cam) co_return;
    // Held as a reference so that the loop ends if the camera goes away during the flight.
    engine::Ref<engine::Transform> moved = cam->transform();
    const Vector3 start = moved->position();
    float elapsed = 0;
    while (moved && target) {
        Vector3 end = target->position() + endOffset;
        // Tested before the division, so a duration of zero lands at once, and the flight closes
        // exactly on its end.
        if (elapsed >= moveDuration) {
            moved->SetPosition(end);
            co_return;
        }
        float x = engine::Mathf::Clamp01(elapsed / moveDuration);
        // Slow at both ends: a quarter of the time gives 0.0625 * 2.5, about 0.16 of the way, and
        // half the time gives half.
        float u = engine::Mathf::Clamp01(x * x * (3 - 2 * x));
        moved->SetPosition(start + (end - start) * u);
        elapsed += engine::Time::unscaledDeltaTime();
        co_await engine::NextFrame{};
    }
}

ENGINE_REGISTER_COMPONENT(PerspectiveCameraControl)

// PerspectiveCameraControl: the player's camera, on the main camera's object. One finger (or the
// mouse) dragged over the world pans camera and pivot together, two fingers pinch the zoom, the
// "Horizontal"/"Vertical" axes pan and the wheel zooms; flights (MoveCameraToBuilding) carry the
// camera in front of a station or area. The camera always looks at its pivot (`target`), which
// the clamp holds inside the map rectangle once all other per-frame work is done (LateUpdate).
//
// Input, zoom smoothing and flights run on unscaled time: the double-speed boost does not
// double the pan, and a paused game can still be looked over. No input is taken before the
// first-run guide is completed, while the pointer is over the head-up display ("UI" layer), or
// for the whole of a drag that began on it. Flights and the clamp run regardless.
//
// When created it puts the pivot on the first room of the first area under
// `AreaManager.areaRoot` (design data, set before the world start-up runs).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/common/ICameraLookTarget.h"

class PerspectiveCameraControl : public engine::Behaviour, public Kelvo::Common::ICameraLookTarget {
public:
    static void Reflect(engine::Fields<PerspectiveCameraControl>& f);

    float StartDistance = 90;               // distance from the pivot when the component is created
    float touchMoveSpeedRate = 1.2f;        // factor of every pan step
    engine::Ref<engine::Transform> target;  // the pivot
    float distance = 1000;                  // measured camera-to-pivot distance
    float targetDistanceToTarget = 1000;    // goal distance of the zoom; pan scale's numerator
    float virtualTrackballDistance = 0.25f;  // read by no operation
    bool smoothEndEnabled = true;            // read by no operation
    engine::Coroutine smoothEnd;             // read by no operation
    bool isZooming = false;                  // a wheel zoom is under way
    bool isZoomingEnable = true;             // zoom input is accepted
    float zoomSmoothing = 3.2f;              // speed factor of every zoom sequence
    float zoomSpeed = 50;                    // pinch sensitivity, one wheel step, base zoom speed
    float minYpos = 50;     // least goal distance; a wheel zoom-in stops below this height
    float maxYpos = 1000;   // greatest goal distance; a wheel zoom-out stops above this height
    float moveSpeed = 100;  // pan speed
    engine::Ref<engine::Camera> mainCamera;  // the camera that is clamped and flown
    engine::Vector3 mouseStartPos;           // read by no operation
    engine::Coroutine zoomSmooth;            // the running pinch zoom; empty when none runs
    float moveDuration = 0.3f;  // seconds of a flight (real time); shaped by 3x^2 - 2x^3
    engine::Vector3 cameraOffset{0, 0, -30};  // shift of a flight's end; x and z are used
    float targetDistance = 20;  // a flight ends this far in front of its object, before the shift
    engine::Ref<engine::Transform> lookAtTarget;  // the object of the last flight
    engine::Vector2 mapMin{-100, -100};  // lower corner of the pivot's rectangle (world x, z)
    engine::Vector2 mapMax{100, 100};    // upper corner (world x, z)

    // Flies the camera in front of `building` over `moveDuration` and puts the pivot on it.
    // Without a main camera it logs a warning and does nothing; a null object is logged.
    void MoveCameraToBuilding(engine::Transform* building);
    // Pivot := focusPoint; the least goal distance becomes 60.
    void SetNewPoint(engine::Vector3 focusPoint);
    void EnableZooming() { isZoomingEnable = true; }
    void DisableZooming() { isZoomingEnable = false; }

    engine::Transform* LookTarget() const override { return target.get(); }

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    void PlaceAtFirstRoom();
    bool InputBlocked();
    void Pan(float h, float v, float dt);
    void Pinch(float dt);
    void ZoomIn();
    void ZoomOut();
    void StopZooming();
    void ClampCameraWithinBounds();
    engine::Camera* MainCamera();

    engine::Sequence ZoomSmooth();
    engine::Sequence ZoomInSmooth();
    engine::Sequence ZoomOutSmooth();
    // Moves the camera to the pivot's position + `endOffset`: the end follows the pivot, so a
    // clamp that pulls the pivot back during the flight moves the end with it.
    engine::Sequence MoveCamera(engine::Vector3 endOffset);

    bool dragFromUi_ = false;    // the touches down began on the head-up display
    bool pinchRunning_ = false;  // ZoomSmooth is running (its handle may not be stored yet)
};

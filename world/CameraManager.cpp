// CameraManager: the switch to the reception camera and the return to the player's camera.
#include "world/CameraManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "world/StationEntity.h"
#include "world/StationManager.h"
#include "world/PerspectiveCameraControl.h"

namespace {
// Moves the main camera between the player's control and the brain-driven virtual cameras.
// SwitchToReceptionCamera claims the camera, turns the brain on and records the active virtual
// camera in currentCamera; ResetDefaultCamera relies on that record and starts ResetCamera, which
// works across a frame boundary and ends by releasing the claim. TakeCamera and HandBackCamera
// keep one director and one waiter, so shots stay apart as long as callers ask first.
constexpr int kReceptionPriority = 11;
}  // namespace

void CameraManager::Reflect(engine::Fields<CameraManager>& f) {
    f("cameraBrain", &CameraManager::cameraBrain);
    f("originalCamera", &CameraManager::originalCamera);
    f("receptionCamera", &CameraManager::receptionCamera);
    f("blendTime", &CameraManager::blendTime);
}

void CameraManager::SwitchToReceptionCamera() {
    // Checked before TakeCamera, so a missing part cannot leave the claim held by a reception that
    // never starts.
    if (!cameraBrain || !originalCamera || !receptionCamera || !CameraControl ||
        !CameraControl->target || !mainCameraTrans) {
        engine::Log::Error(
            "CameraManager: the brain, a virtual camera or the camera control is "
            "missing; the reception camera is not switched to");
        return;
    }
    if (!TakeCamera(Director::Reception)) {
        engine::Log::Warning(
            "CameraManager: a guide holds the camera; the reception camera is not switched to");
        return;
    }
    // The default camera keeps the player's view for the blend back.
    originalCamera->followOffset = mainCameraTrans->position() - CameraControl->target->position();
    cameraBrain->defaultBlendTime = blendTime;
    cameraBrain->SetEnabled(true);
    // Inactive children are included; the reception camera goes back on right after the loop,
    // leaving no other child camera active.
    for (auto* cam : GetComponentsInChildren<engine::VirtualCamera>(true))
        cam->gameObject()->SetActive(false);
    receptionCamera->gameObject()->SetActive(true);
    receptionCamera->priority = kReceptionPriority;
    currentCamera = receptionCamera;
    SetChildFieldOfView(receptionCamera->fieldOfView);
}

// Example: while Guide holds the camera, Reception asks, gets false and becomes the waiter. After
// Guide hands back, Guide asking again also gets false; Reception's next call succeeds and clears
// the waiter. Nothing is granted automatically, so a refused caller must ask again.
bool CameraManager::TakeCamera(Director who) {
    if (director_ == who) return true;
    if (director_ == Director::None && (waiting_ == Director::None || waiting_ == who)) {
        director_ = who;
        waiting_ = Director::None;
        return true;
    }
    if (waiting_ == Director::None) waiting_ = who;
    return false;
}

void CameraManager::HandBackCamera(Director who) {
    if (director_ == who) director_ = Director::None;
}

void CameraManager::ResetDefaultCamera() {
    if (!currentCamera) return;  // nothing was switched to: the player has the camera
    StartCoroutine(ResetCamera());
}

void CameraManager::Start() {
    if (engine::Camera* cam = engine::Camera::main()) {
        mainCameraTrans = cam->transform();
        CameraControl = cam->GetComponent<PerspectiveCameraControl>();
    }
    if (!CameraControl)
        engine::Log::Error("CameraManager: the main camera carries no PerspectiveCameraControl");
    if (receptionCamera) receptionCamera->gameObject()->SetActive(false);
}

engine::Sequence CameraManager::ResetCamera() {
    engine::Ref<engine::Transform> station = StationZero();
    if (!station || !cameraBrain || !originalCamera) {
        engine::Log::Error(
            "CameraManager: station 0, the brain or the default camera is missing; "
            "the camera is not handed back");
        // Releasing the claim on this path too lets a waiting guide take the camera.
        HandBackCamera(Director::Reception);
        co_return;
    }
    cameraBrain->defaultBlendTime = 0;  // the return is a cut
    originalCamera->followOffset = kStationZeroOffset;
    originalCamera->lookAt = station;
    originalCamera->follow = station;
    // One above the active camera, 11 + 1 = 12 after a reception, so the default camera outranks
    // it while both are active.
    originalCamera->priority =
        currentCamera ? currentCamera->priority + 1 : originalCamera->priority;
    originalCamera->gameObject()->SetActive(true);
    // The cut is made now, so the camera stands on the default view before it is released
    // whenever in the frame the reset was asked for.
    cameraBrain->Drive(0);
    co_await engine::NextFrame{};
    // References are tested again from here on because their objects may be gone after the wait.
    if (currentCamera) currentCamera->gameObject()->SetActive(false);
    if (cameraBrain) cameraBrain->SetEnabled(false);
    if (originalCamera) SetChildFieldOfView(originalCamera->fieldOfView);
    if (CameraControl && CameraControl->target && station)
        CameraControl->target->SetPosition(station->position());
    // Released only after the wait, with the brain off and the pivot set; earlier, a guide could
    // take the brain and have this routine switch it off.
    HandBackCamera(Director::Reception);
}

engine::Transform* CameraManager::StationZero() const {
    StationEntity* station = StationManager::Instance()->GetStation(0);
    return station ? station->transform() : nullptr;
}

void CameraManager::SetChildFieldOfView(float fieldOfView) const {
    if (!mainCameraTrans || mainCameraTrans->childCount() == 0) return;
    if (auto* child = mainCameraTrans->GetChild(0)->GetComponent<engine::Camera>())
        child->fieldOfView = fieldOfView;
}

ENGINE_REGISTER_COMPONENT(CameraManager)

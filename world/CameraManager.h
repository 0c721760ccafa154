// CameraManager: hands the main camera between the player's camera control and the virtual
// cameras. A reception switches the brain on and blends to the reception camera; its end cuts to
// the fixed view of station 0 and, one frame later, gives the camera back to the player with the
// pivot on station 0. It also gives other parts the camera control (`CameraControl`).
//
// The guides direct the camera through the same brain. Whoever moves it takes it first
// (TakeCamera) and hands it back once the player has it again; while one holds it the other
// waits, so a guide's shot never cuts into a reception and a reception never starts under a
// guide's shot.
//
// Station 0 is the first room of the first area under `AreaManager.areaRoot`: the station
// registry numbers the stations in that hierarchy order.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Transform.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"
#include "framework/common/SingletonMono.h"

class PerspectiveCameraControl;

class CameraManager : public Kelvo::Common::SingletonMono<CameraManager> {
public:
    static void Reflect(engine::Fields<CameraManager>& f);

    engine::Ref<engine::Transform> mainCameraTrans;  // taken when the component starts
    engine::Ref<engine::CameraBrain> cameraBrain;
    engine::Ref<engine::VirtualCamera> originalCamera;  // holds the player's view, then station 0's
    engine::Ref<engine::VirtualCamera> receptionCamera;
    float blendTime = 1;  // seconds of the blend to the reception camera
    engine::Ref<engine::VirtualCamera> currentCamera;  // set by the switch to the reception camera
    engine::Ref<PerspectiveCameraControl> CameraControl;  // taken when the component starts

    // Where the default camera stands from station 0 in its fixed view.
    static inline const engine::Vector3 kStationZeroOffset{65, 77.134f, -65};

    enum class Director { None, Guide, Reception };

    // Who directs the main camera now; None while the player has it.
    Director CameraDirector() const { return director_; }
    // True when `who` holds the camera: already, or now, taken because it was free and no one
    // else waited for it. Otherwise `who` is noted as waiting, unless another waits already:
    // the first to wait is served first, so a guide that hands the camera back and asks again
    // at once lets a waiting reception in.
    bool TakeCamera(Director who);
    // Hands the camera back; from one that does not hold it, this changes nothing.
    void HandBackCamera(Director who);

    // Enters the directed view: the brain blends to the reception camera over `blendTime`, and
    // the camera is the reception's until the cut back. A missing brain or camera is logged and
    // nothing changes; so does a camera a guide holds (the reception waits for it first).
    void SwitchToReceptionCamera();
    // Starts the cut back to station 0. Before any switch there is nothing to hand back: it
    // does nothing.
    void ResetDefaultCamera();

protected:
    void Start() override;

private:
    engine::Sequence ResetCamera();
    engine::Transform* StationZero() const;
    // The camera on the main camera's first child, whose lens follows the virtual camera.
    void SetChildFieldOfView(float fieldOfView) const;

    Director director_ = Director::None;
    Director waiting_ = Director::None;  // asked while another held the camera
};

// VirtualCamera: a camera placement that the camera brain can hand the real camera to. The live
// one is the active virtual camera of highest priority; among equals the one activated last.
// With a follow target it stands at the target plus `followOffset` (in world axes or the
// target's); with a look-at target it faces that target; otherwise its own transform places it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/vcam/CameraState.h"

namespace engine {

template <class T>
class Fields;

enum class VirtualCameraBinding {
    WorldSpace = 0,              // the offset is in world axes
    TargetSpace = 1,             // the offset turns with the target
    TargetSpaceWithWorldUp = 2,  // the offset turns with the target's heading only
};

class VirtualCamera : public Behaviour {
public:
    static void Reflect(Fields<VirtualCamera>& f);

    int priority = 10;
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    Vector3 followOffset{0, 0, -10};
    VirtualCameraBinding bindingMode = VirtualCameraBinding::WorldSpace;
    float fieldOfView = 60;  // lens, vertical degrees

    // Where this camera would put the real camera now.
    CameraState State() const;
    // Rises each time a camera becomes active; orders cameras of equal priority.
    uint64_t activationSerial() const { return activationSerial_; }

    // The live camera: highest priority, then latest activated; null when none is active.
    static VirtualCamera* Highest();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    uint64_t activationSerial_ = 0;
};

}  // namespace engine

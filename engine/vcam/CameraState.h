// CameraState: a camera pose (position, rotation, vertical field of view) as virtual cameras
// produce it and the camera brain blends it.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct CameraState {
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 60;

    static CameraState Lerp(const CameraState& a, const CameraState& b, float t) {
        return {Vector3::Lerp(a.position, b.position, t),
                Quaternion::Slerp(a.rotation, b.rotation, t),
                Mathf::Lerp(a.fieldOfView, b.fieldOfView, t)};
    }
};

}  // namespace engine

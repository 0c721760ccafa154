// StroyCamera (spelled so): one camera shot of a guide: which virtual camera shows it, what the
// camera looks at and follows, how long the brain blends toward it and how long it holds. The
// story system plays the shots of a story in list order; the scene generator writes them.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/vcam/VirtualCamera.h"

// What a shot looks at, resolved from the station registry when the shot plays.
enum class CameraTarget {
    Prisident = 0,        // station 0's first character: the president
    Secretary = 1,        // station 1's first character
    PrisidentOffice = 2,  // station 0's object
    Office1 = 3,          // station 2's object
    Employee = 4,         // station 2's first character
};

struct StroyCamera {
    static void Reflect(engine::Fields<StroyCamera>& f) {
        f("cameraTarget", &StroyCamera::cameraTarget);
        f("blendTime", &StroyCamera::blendTime);
        f("duration", &StroyCamera::duration);
        f("virtualCamera", &StroyCamera::virtualCamera);
    }

    CameraTarget cameraTarget = CameraTarget::PrisidentOffice;
    float blendTime = 1;  // seconds of the brain's blend toward this camera
    float duration = 1;   // game seconds the shot holds before the story goes on
    engine::Ref<engine::VirtualCamera> virtualCamera;
};

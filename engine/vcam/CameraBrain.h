// CameraBrain: sits on the main camera and, while enabled, puts it where the live virtual camera
// says (position, rotation, field of view). When the live camera changes it blends over the
// default blend time, or cuts when that time is 0 or the style is Cut; on being enabled it blends
// from wherever the camera stands. While disabled it drives nothing.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/vcam/CameraState.h"

namespace engine {

template <class T>
class Fields;
class VirtualCamera;

enum class CameraBlendStyle { Cut = 0, EaseInOut = 1, Linear = 2 };

class CameraBrain : public Behaviour {
public:
    static void Reflect(Fields<CameraBrain>& f);

    float defaultBlendTime = 2;
    CameraBlendStyle defaultBlendStyle = CameraBlendStyle::EaseInOut;
    bool ignoreTimeScale = false;

    // The virtual camera the brain follows (the target of a running blend); null if none.
    VirtualCamera* ActiveVirtualCamera() const { return live_.get(); }
    bool IsBlending() const { return blending_; }

    // Places the camera for this frame; `deltaTime` advances a running blend.
    void Drive(float deltaTime);
    // Drives every active, enabled brain (the frame's camera stage calls this).
    static void DriveAll();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    CameraState Current() const;
    void Put(const CameraState& s);

    Ref<VirtualCamera> live_;
    bool blending_ = false;
    CameraBlendStyle blendStyle_ = CameraBlendStyle::EaseInOut;
    float blendElapsed_ = 0;
    float blendDuration_ = 0;
    CameraState from_;
};

}  // namespace engine

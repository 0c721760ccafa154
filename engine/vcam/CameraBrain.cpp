// The camera brain's choice of the live camera, its blends and cuts.
#include "engine/vcam/CameraBrain.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/vcam/VirtualCamera.h"

namespace engine {
namespace {

// Keeps a list of enabled brains and drives them from a frame stage hook. OnEnable adds a brain
// and OnDisable removes it; DriveAll walks the list and calls Drive, which asks
// VirtualCamera::Highest for the camera to follow, starts a blend when that answer changes, and
// writes the resulting pose through Put.
std::vector<Ref<CameraBrain>>& Brains() {
    static std::vector<Ref<CameraBrain>> brains;
    return brains;
}

// The variable exists only so that its initialiser registers the hook during static
// initialisation.
[[maybe_unused]] const int kBrainHook =
    Engine::AddStageHook(FrameStage::CameraBrain, [] { CameraBrain::DriveAll(); });

}  // namespace

void CameraBrain::Reflect(Fields<CameraBrain>& f) {
    f("defaultBlendTime", &CameraBrain::defaultBlendTime);
    f("defaultBlendStyle", &CameraBrain::defaultBlendStyle);
    f("ignoreTimeScale", &CameraBrain::ignoreTimeScale);
}

CameraState CameraBrain::Current() const {
    CameraState s;
    s.position = transform()->position();
    s.rotation = transform()->rotation();
    // Without a Camera on the object the field of view stays at the CameraState default, and only
    // the transform is driven.
    if (auto* cam = GetComponent<Camera>()) s.fieldOfView = cam->fieldOfView;
    return s;
}

void CameraBrain::Put(const CameraState& s) {
    transform()->SetPositionAndRotation(s.position, s.rotation);
    if (auto* cam = GetComponent<Camera>()) cam->fieldOfView = s.fieldOfView;
}

void CameraBrain::Drive(float deltaTime) {
    VirtualCamera* best = VirtualCamera::Highest();
    if (!best) {
        // Nothing to follow: the camera stays where it is.
        live_ = nullptr;
        blending_ = false;
        return;
    }
    // OnEnable clears live_, so the first Drive after it counts as a change and can blend from the
    // standing pose.
    if (best != live_.get()) {
        live_ = best;
        blending_ = defaultBlendTime > 0 && defaultBlendStyle != CameraBlendStyle::Cut;
        if (blending_) {
            // From the pose on screen now, which may be the middle of another blend.
            from_ = Current();
            // Style and duration are copied, so editing the defaults does not alter a running
            // blend. The duration is above 0 here, which the division below relies on.
            blendStyle_ = defaultBlendStyle;
            blendElapsed_ = 0;
            blendDuration_ = defaultBlendTime;
        }
    }
    // Read anew on each call, so a blend heads for a moving camera's present pose.
    CameraState target = best->State();
    if (blending_) {
        blendElapsed_ += deltaTime;
        float t = blendElapsed_ / blendDuration_;
        // Float sums of frame steps land a hair short of round blend times.
        if (blendElapsed_ + 1e-5f >= blendDuration_) {
            blending_ = false;
        } else {
            // Easing at t = 0.25 gives 0.0625 * 2.5 = 0.156, a slow start; at t = 0.5 both styles
            // give 0.5.
            float w = blendStyle_ == CameraBlendStyle::EaseInOut ? t * t * (3.0f - 2.0f * t) : t;
            target = CameraState::Lerp(from_, target, w);
        }
    }
    Put(target);
}

void CameraBrain::DriveAll() {
    auto& brains = Brains();
    std::erase_if(brains, [](const Ref<CameraBrain>& b) { return !b; });
    // Indexing, unlike iterators, still works if the list grows during the loop.
    for (size_t i = 0; i < brains.size(); ++i)
        if (CameraBrain* b = brains[i].get(); b && b->isActiveAndEnabled())
            b->Drive(b->ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void CameraBrain::OnEnable() {
    live_ = nullptr;
    blending_ = false;
    Brains().emplace_back(this);
}

void CameraBrain::OnDisable() {
    live_ = nullptr;
    blending_ = false;
    std::erase_if(Brains(), [this](const Ref<CameraBrain>& b) { return !b || b.get() == this; });
}

void CameraBrain::OnDestroy() {
    OnDisable();
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::CameraBrain, CameraBrain)

// Virtual camera placement and the registry of active cameras.
#include "engine/vcam/VirtualCamera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace engine {
namespace {

// Computes where a virtual camera wants the real one and picks which camera is live. OnEnable
// stamps a camera with a new serial and lists it, OnDisable takes it off, and Highest scans that
// list by priority and then serial. State is worked out afresh on each call from the transform and
// targets, and moves nothing.
std::vector<Ref<VirtualCamera>>& Active() {
    static std::vector<Ref<VirtualCamera>> active;
    return active;
}

// Incremented before use, so the first activation gets 1 and 0 means never activated.
uint64_t g_nextSerial = 0;

}  // namespace

void VirtualCamera::Reflect(Fields<VirtualCamera>& f) {
    f("priority", &VirtualCamera::priority);
    f("follow", &VirtualCamera::follow);
    f("lookAt", &VirtualCamera::lookAt);
    f("followOffset", &VirtualCamera::followOffset);
    f("bindingMode", &VirtualCamera::bindingMode);
    f("fieldOfView", &VirtualCamera::fieldOfView);
}

CameraState VirtualCamera::State() const {
    CameraState s;
    Transform* self = transform();
    s.position = self->position();
    s.rotation = self->rotation();
    s.fieldOfView = fieldOfView;
    if (Transform* f = follow.get()) {
        Vector3 offset = followOffset;
        if (bindingMode == VirtualCameraBinding::TargetSpace) {
            offset = f->rotation() * offset;
        } else if (bindingMode == VirtualCameraBinding::TargetSpaceWithWorldUp) {
            Vector3 fwd = f->forward();
            fwd.y = 0;
            // Flattening the forward vector drops the target's pitch. A target facing almost
            // straight up or down has no usable heading, so the offset then stays in world axes.
            if (fwd.sqrMagnitude() > 1e-8f) offset = Quaternion::LookRotation(fwd) * offset;
        }
        s.position = f->position() + offset;
    }
    if (Transform* l = lookAt.get()) {
        // Aims from the position the follow step settled, so that step must come first. If both
        // points nearly coincide there is no direction, and the camera's own rotation stands.
        Vector3 dir = l->position() - s.position;
        if (dir.sqrMagnitude() > 1e-10f) s.rotation = Quaternion::LookRotation(dir);
    }
    return s;
}

VirtualCamera* VirtualCamera::Highest() {
    VirtualCamera* best = nullptr;
    for (auto& ref : Active()) {
        VirtualCamera* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        // At equal priority 10, serial 7 beats serial 3, whatever their order in the list.
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->activationSerial_ > best->activationSerial_))
            best = c;
    }
    return best;
}

void VirtualCamera::OnEnable() {
    activationSerial_ = ++g_nextSerial;
    Active().emplace_back(this);
}

void VirtualCamera::OnDisable() {
    std::erase_if(Active(), [this](const Ref<VirtualCamera>& c) { return !c || c.get() == this; });
}

void VirtualCamera::OnDestroy() {
    OnDisable();
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::VirtualCamera, VirtualCamera)

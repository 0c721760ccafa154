// World-space UI facing: one rotation (the camera's) and one scale (measured at the camera's
// target) for all registered nodes.
#include "framework/common/UILookCameraManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/common/ICameraLookTarget.h"

namespace Kelvo::Common {

void UILookCameraManager::AddUIToList(engine::Transform* trans, bool isUnScale) {
    if (!trans) return;
    auto& list = isUnScale ? uiTransList_unscale : uiTransList;
    for (const auto& entry : list)
        if (entry.get() == trans) return;
    list.emplace_back(trans);
}

bool UILookCameraManager::FindCamera() {
    if (mainCameraTrans) return true;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    mainCamera = cam;
    mainCameraTrans = cam->transform();
    cameraControl = nullptr;
    for (auto* c : cam->gameObject()->GetComponents<engine::Component>())
        if (dynamic_cast<ICameraLookTarget*>(c)) {
            cameraControl = c;
            break;
        }
    warnedNoTarget_ = false;
    return true;
}

bool UILookCameraManager::MeasureScale(float& k) {
    auto* control = dynamic_cast<ICameraLookTarget*>(cameraControl.get());
    engine::Transform* target = control ? control->LookTarget() : nullptr;
    if (!target || !mainCamera) {
        if (!warnedNoTarget_) {
            engine::Log::Warning(
                "UILookCameraManager: the main camera has no look target; "
                "world UI keeps its scale");
            warnedNoTarget_ = true;
        }
        return false;
    }
    engine::Vector3 p = target->position();
    float y1 = mainCamera->WorldToScreenPoint(p).y;
    float y2 = mainCamera->WorldToScreenPoint(p + engine::Vector3::up()).y;
    // Looking straight along the vertical, both points project to one height: no finite scale.
    float dy = std::fabs(y1 - y2);
    if (!(dy > 1e-6f)) return false;
    k = desiredScreenHeight / dy * 0.01f;
    return std::isfinite(k);
}

void UILookCameraManager::LateUpdate() {
    if (!FindCamera()) return;
    float k = 0;
    bool scale = MeasureScale(k);
    engine::Quaternion rotation =
        engine::Quaternion::LookRotation(mainCameraTrans->forward(), engine::Vector3::up());

    Face(uiTransList, placed_, rotation, scale, k);
    Face(uiTransList_unscale, placedUnscale_, rotation, false, 0);
}

void UILookCameraManager::Face(std::vector<engine::Ref<engine::Transform>>& list,
                               std::vector<Placed>& placed, engine::Quaternion rotation, bool scale,
                               float k) {
    placed.resize(list.size());
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
        engine::Transform* t = list[i].get();
        if (!t) {
            list.erase(list.begin() + i);
            placed.erase(placed.begin() + i);
            continue;
        }
        if (!t->gameObject()->activeSelf()) continue;
        // Set again only when it would come out otherwise: the node, its parent's world place,
        // the camera's turn or the scale changed.
        const uint64_t parentStamp = t->parentWorldStamp();
        Placed& p = placed[static_cast<size_t>(i)];
        if (p.node == t && p.version == t->version() && p.parentStamp == parentStamp &&
            p.rotation == rotation && p.scaled == scale && (!scale || p.scale == k)) {
            // Its world values made now let the next frames' check read the node alone.
            t->worldStamp();
            continue;
        }
        t->SetRotation(rotation);
        if (scale) t->SetLocalScale({k, k, k});
        p = {t, t->version(), parentStamp, rotation, scale, k};
    }
}

}  // namespace Kelvo::Common

ENGINE_REGISTER_COMPONENT_AS(Kelvo::Common::UILookCameraManager, UILookCameraManager)

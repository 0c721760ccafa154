// Turns every registered world-space UI node to face the main camera once per frame and, unless
// it was registered as unscaled, scales it to keep a steady size on screen.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/common/SingletonMono.h"

namespace Kelvo::Common {

class ICameraLookTarget;

class UILookCameraManager : public SingletonMono<UILookCameraManager> {
public:
    static void Reflect(engine::Fields<UILookCameraManager>& f) {
        f("desiredScreenHeight", &UILookCameraManager::desiredScreenHeight);
    }

    // Pixels on screen per 100 local units of a scaled node.
    float desiredScreenHeight = 30;
    engine::Ref<engine::Transform> mainCameraTrans;
    // The component on the camera's object that implements ICameraLookTarget.
    engine::Ref<engine::Component> cameraControl;
    engine::Ref<engine::Camera> mainCamera;
    std::vector<engine::Ref<engine::Transform>> uiTransList;
    std::vector<engine::Ref<engine::Transform>> uiTransList_unscale;

    // Appends to the list chosen by isUnScale unless that list already holds the node.
    void AddUIToList(engine::Transform* trans, bool isUnScale);

protected:
    // After every Update, so the camera has moved for this frame.
    void LateUpdate() override;

private:
    // What a node was last given, to leave it alone while nothing it is made from changed.
    struct Placed {
        const engine::Transform* node = nullptr;
        uint64_t version = 0;      // the node's transform version once set
        uint64_t parentStamp = 0;  // the parent's world stamp it was set against
        engine::Quaternion rotation;
        bool scaled = false;
        float scale = 0;
    };
    void Face(std::vector<engine::Ref<engine::Transform>>& list, std::vector<Placed>& placed,
              engine::Quaternion rotation, bool scale, float k);
    std::vector<Placed> placed_, placedUnscale_;

    bool FindCamera();
    // The uniform scale for this frame; false when it cannot be measured.
    bool MeasureScale(float& k);

    bool warnedNoTarget_ = false;
};

}  // namespace Kelvo::Common

// Marker placed on world-space UI in a scene: registers its node with the facing manager, moves
// the subtree to the 3D UI layer and then removes itself.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"

namespace Kelvo::Common {

class WorldUILookAtCamera : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<WorldUILookAtCamera>& f) {
        f("isUnScale", &WorldUILookAtCamera::isUnScale);
    }

    // Turned only, never scaled.
    bool isUnScale = false;

protected:
    void Start() override;
};

}  // namespace Kelvo::Common

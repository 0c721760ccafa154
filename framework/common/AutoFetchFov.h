// Gives the camera on its object the field of view of the camera on its parent, once, then
// removes itself.
#pragma once

#include "engine/core/Behaviour.h"

namespace Kelvo::Common {

class AutoFetchFov : public engine::Behaviour {
protected:
    void Start() override;
};

}  // namespace Kelvo::Common

// Fits the canvas scaler on its own object to the screen's shape once, when it is created:
// follow the height on a screen wider than the design, the width otherwise.
#pragma once

#include "engine/core/Behaviour.h"

namespace Kelvo::UI {

class CanvasAdaptScreen : public engine::Behaviour {
protected:
    void Awake() override;
};

}  // namespace Kelvo::UI

// A framework panel: a component on a UI object that the panel manager shows and hides by class.
#pragma once

#include "engine/core/Behaviour.h"

namespace Kelvo::UI {

class UIPanel : public engine::Behaviour {
public:
    // Activates the object and brings it in front of its siblings.
    virtual void Show();
    virtual void Hide();
};

}  // namespace Kelvo::UI

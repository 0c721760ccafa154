// Keeps one randomly chosen direct child switched on and the others off, once, at start.
#pragma once

#include "engine/core/Behaviour.h"

namespace Kelvo::Common {

class AiRandom : public engine::Behaviour {
protected:
    void Start() override;
};

}  // namespace Kelvo::Common

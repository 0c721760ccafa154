// The contract of an Fsm's any-state: asked first on every tick, it can force a change of state.
#pragma once

#include "framework/common/IFsmState.h"

namespace Kelvo::Common {

class IFsmAnyState {
public:
    virtual ~IFsmAnyState() = default;

    // The class of the state to force, or std::nullopt to leave the machine alone.
    virtual FsmStateRequest ShouldExit() = 0;

    template <class T>
    static FsmStateRequest StateType() {
        return IFsmState::StateType<T>();
    }
};

}  // namespace Kelvo::Common

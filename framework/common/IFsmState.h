// The contract of a state of an Fsm: entry, exit, one tick, and the request to change state.
#pragma once

#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "framework/common/TypeName.h"

namespace Kelvo::Common {

// The class of the state to change to, or none to stay. A state's identity is its class.
using FsmStateRequest = std::optional<std::type_index>;

class IFsmState {
public:
    virtual ~IFsmState() = default;

    // The state becomes current.
    virtual void OnEnter() = 0;
    // The state stops being current.
    virtual void OnExit() = 0;
    // One tick while current; deltaTime is the frame time in seconds.
    virtual void UpdateTick(float deltaTime) = 0;
    // Asked once per tick: the class to change to, or std::nullopt to stay.
    virtual FsmStateRequest ShouldExit() = 0;

    // The full class name: namespaces joined by ".", nested classes by "+" (TypeName). The
    // machine's error lines show it as it is; Fsm::CurrentStateName writes "+" as "." and keeps
    // the text from the first "." on, so a state nested in a class at global scope shows as
    // ".Inner". A state whose shown name must differ returns its own text here.
    virtual std::string StateName() const { return TypeName::Of(typeid(*this)); }

    // The request naming class T: `return StateType<RoleState_Staff_Work>();`.
    template <class T>
    static FsmStateRequest StateType() {
        return std::type_index(typeid(T));
    }
};

}  // namespace Kelvo::Common

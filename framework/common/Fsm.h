// A small state machine ticked from outside; itself a state, so machines nest.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/common/IFsmAnyState.h"
#include "framework/common/IFsmState.h"

namespace Kelvo::Common {

// States are objects keyed by their class; each asks once per tick whether to hand over, and the
// optional any-state is asked first. The machine owns its states and its any-state. A tick
// without a state change does no lookup and allocates nothing.
class Fsm : public IFsmState {
public:
    Fsm() = default;
    ~Fsm() override = default;
    Fsm(const Fsm&) = delete;
    Fsm& operator=(const Fsm&) = delete;

    // Resumes the current state, or enters the initial one when there is none.
    void OnEnter() override;
    // Leaves the current state without clearing it.
    void OnExit() override;
    // Any-state request, then the current state's request, then the tick of the state that is
    // current after them. Does nothing while there is no current state.
    void UpdateTick(float deltaTime) override;
    // A plain machine never asks to be left.
    FsmStateRequest ShouldExit() override;

    IFsmState* CurrentState() const { return _currentState; }
    int StateCount() const { return static_cast<int>(_states.size()); }
    // The current state's shown name from its first "." on (the innermost one for nested
    // machines); empty when there is no current state.
    std::string CurrentStateName() const;
    // Clears the current state without leaving it; the next OnEnter starts from the initial one.
    void ResetCurrentState() { _currentState = nullptr; }

protected:
    // For the constructors of deriving machines. initialState is one of allStates (the game
    // passes the first); a second state of a class already present is logged and not used.
    void Init(IFsmState* initialState, std::vector<std::unique_ptr<IFsmState>> allStates,
              std::unique_ptr<IFsmAnyState> anyState);
    // The same with the first of allStates as the initial state.
    void Init(std::vector<std::unique_ptr<IFsmState>> allStates,
              std::unique_ptr<IFsmAnyState> anyState);

private:
    bool Contain(const IFsmState* fsmState) const;
    bool Contain(std::type_index stateType) const;
    // The state of the class, or null with the Contain error logged.
    IFsmState* Find(std::type_index stateType) const;
    void ChangeTo(IFsmState* next);
    void ReportMissing(std::string_view stateName) const;

    std::unordered_map<std::type_index, IFsmState*> _states;
    IFsmState* _currentState = nullptr;
    std::unique_ptr<IFsmAnyState> _anyState;
    IFsmState* _initialState = nullptr;
    // Every state handed to Init, duplicates included, so that no pointer into them dangles.
    std::vector<std::unique_ptr<IFsmState>> _owned;
};

}  // namespace Kelvo::Common

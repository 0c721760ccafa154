// The state machine's entry, exit, tick and naming.
#include "framework/common/Fsm.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace Kelvo::Common {

void Fsm::Init(IFsmState* initialState, std::vector<std::unique_ptr<IFsmState>> allStates,
               std::unique_ptr<IFsmAnyState> anyState) {
    _initialState = initialState;
    for (auto& state : allStates) {
        if (state == nullptr) {
            engine::Log::Error(fmt::format("Fsm {} got a null state", StateName()));
            continue;
        }
        const std::type_index type(typeid(*state));
        if (!_states.emplace(type, state.get()).second) {
            engine::Log::Error(fmt::format("State {} is already in state list of Fsm {}",
                                           state->StateName(), StateName()));
        }
        _owned.push_back(std::move(state));
    }
    _anyState = std::move(anyState);
}

void Fsm::Init(std::vector<std::unique_ptr<IFsmState>> allStates,
               std::unique_ptr<IFsmAnyState> anyState) {
    IFsmState* initial = allStates.empty() ? nullptr : allStates.front().get();
    Init(initial, std::move(allStates), std::move(anyState));
}

void Fsm::OnEnter() {
    if (!Contain(_initialState)) return;
    if (_currentState == nullptr) _currentState = _initialState;
    _currentState->OnEnter();
}

void Fsm::OnExit() {
    if (_currentState != nullptr) _currentState->OnExit();
}

void Fsm::UpdateTick(float deltaTime) {
    if (_currentState == nullptr) return;

    // The handlers below may clear the machine (a state holding it); each step re-reads it.
    if (_anyState != nullptr) {
        if (const FsmStateRequest t = _anyState->ShouldExit()) {
            // Asking for the current state or for the any-state itself means "stay": no lookup.
            const bool current =
                _currentState != nullptr && *t == std::type_index(typeid(*_currentState));
            if (!current && *t != std::type_index(typeid(*_anyState))) {
                if (IFsmState* next = Find(*t)) ChangeTo(next);
            }
        }
    }

    if (_currentState != nullptr) {
        if (const FsmStateRequest t = _currentState->ShouldExit()) {
            const bool current =
                _currentState != nullptr && *t == std::type_index(typeid(*_currentState));
            if (!current) {
                if (IFsmState* next = Find(*t)) ChangeTo(next);
            }
        }
    }

    if (_currentState != nullptr) _currentState->UpdateTick(deltaTime);
}

FsmStateRequest Fsm::ShouldExit() {
    return std::nullopt;
}

std::string Fsm::CurrentStateName() const {
    if (_currentState == nullptr) return {};
    const auto* inner = dynamic_cast<const Fsm*>(_currentState);
    std::string name = inner != nullptr ? inner->CurrentStateName() : _currentState->StateName();
    std::replace(name.begin(), name.end(), '+', '.');
    const std::size_t dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(dot);
}

bool Fsm::Contain(const IFsmState* fsmState) const {
    if (fsmState == nullptr) {
        ReportMissing("null");
        return false;
    }
    return Contain(std::type_index(typeid(*fsmState)));
}

bool Fsm::Contain(std::type_index stateType) const {
    return Find(stateType) != nullptr;
}

IFsmState* Fsm::Find(std::type_index stateType) const {
    const auto it = _states.find(stateType);
    if (it != _states.end()) return it->second;
    ReportMissing(TypeName::Of(stateType));
    return nullptr;
}

void Fsm::ChangeTo(IFsmState* next) {
    if (_currentState != nullptr) _currentState->OnExit();
    _currentState = next;
    _currentState->OnEnter();
}

void Fsm::ReportMissing(std::string_view stateName) const {
    engine::Log::Error(
        fmt::format("State {} is not in state list of Fsm {}", stateName, StateName()));
}

}  // namespace Kelvo::Common

// A demonstration of the event bus, driven from the keyboard: keys 1, 2 and 3 publish
// "OnTestEvent" with no argument, one int, or an int and a text; space logs the registry.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace Kelvo::Event {

class EventSystemExample : public engine::Behaviour {
public:
    void Test_NoParam();
    void Test_OneParam(int value);
    void Test_TwoParam(int value, std::string text);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace Kelvo::Event

/*
 * Subscribes three handlers with different parameter lists to one key and publishes to that key on
 * number presses. The bus compares argument count and types, so each press reaches just the
 * handler whose parameters fit. Space writes the registered listeners to the log.
 */
#include "framework/event/EventSystemExample.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/input/Input.h"
#include "framework/event/EventSystem.h"

namespace Kelvo::Event {

void EventSystemExample::OnEnable() {
    EventSystem::AddListener<&EventSystemExample::Test_NoParam>("OnTestEvent", this);
    EventSystem::AddListener<&EventSystemExample::Test_OneParam>("OnTestEvent", this);
    EventSystem::AddListener<&EventSystemExample::Test_TwoParam>("OnTestEvent", this);
}

// Listeners match by owner and method pointer, so repeating the OnEnable expressions finds the
// same entries without stored handles.
void EventSystemExample::OnDisable() {
    EventSystem::RemoveListener<&EventSystemExample::Test_NoParam>("OnTestEvent", this);
    EventSystem::RemoveListener<&EventSystemExample::Test_OneParam>("OnTestEvent", this);
    EventSystem::RemoveListener<&EventSystemExample::Test_TwoParam>("OnTestEvent", this);
}

void EventSystemExample::Update() {
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::Alpha1)) EventSystem::Dispatch("OnTestEvent");
    if (Input::GetKeyDown(KeyCode::Alpha2)) EventSystem::Dispatch("OnTestEvent", 2);
    // Two arguments skip the handlers taking none or one; the text arrives in Test_TwoParam as its
    // own std::string.
    if (Input::GetKeyDown(KeyCode::Alpha3)) EventSystem::Dispatch("OnTestEvent", 3, std::string("value"));
    if (Input::GetKeyDown(KeyCode::Space)) EventSystem::Log();
}

void EventSystemExample::Test_NoParam() { engine::Log::Info("no param"); }
void EventSystemExample::Test_OneParam(int) { engine::Log::Info("one param"); }
void EventSystemExample::Test_TwoParam(int, std::string) { engine::Log::Info("two param"); }

}  // namespace Kelvo::Event

ENGINE_REGISTER_COMPONENT_AS(Kelvo::Event::EventSystemExample, EventSystemExample)

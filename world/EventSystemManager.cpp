// EventSystemManager: the money-change announcement.
#include "world/EventSystemManager.h"

#include "engine/core/Reflect.h"
#include "framework/event/EventName.h"
#include "framework/event/EventSystem.h"

// Turns a plain method call into a bus event, on which listeners such as AreaEntity recolour their
// prices.
void EventSystemManager::InvokeOnMoneyChanged() {
    Kelvo::Event::EventSystem::Dispatch(Kelvo::Event::EventName::OnMoneyChanged);
}

ENGINE_REGISTER_COMPONENT(EventSystemManager)

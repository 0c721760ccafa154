// A component that goes away never hears another publication, even without unsubscribing.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "framework/event/EventSystem.h"
#include "support/EngineFixture.h"

using namespace engine;
using Kelvo::Event::EventSystem;

namespace {

struct Listener : Behaviour {
    int heard = 0;
    void OnMoney() { ++heard; }
};

class EventOwnerLifetime : public testsupport::EngineTest {};

TEST_F(EventOwnerLifetime, DestroyedOwnersAreDropped) {
    auto* a = GameObject::Create("A")->AddComponent<Listener>();
    auto* b = GameObject::Create("B")->AddComponent<Listener>();
    EventSystem::AddListener<&Listener::OnMoney>("OnMoneyChanged", a);
    EventSystem::AddListener<&Listener::OnMoney>("OnMoneyChanged", b);
    EventSystem::Dispatch("OnMoneyChanged");
    Object::DestroyImmediate(a->gameObject());
    EventSystem::Dispatch("OnMoneyChanged");
    // The destroyed component's memory lives until the frame ends, so a call would show here.
    EXPECT_EQ(a->heard, 1);
    EXPECT_EQ(b->heard, 2);
    EventSystem::RemoveListener<&Listener::OnMoney>("OnMoneyChanged", b);
}

}  // namespace

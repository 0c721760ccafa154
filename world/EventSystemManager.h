// EventSystemManager: a scene singleton through which scene-bound calls can announce a money
// change on the event bus. Nothing in the game calls it.
#pragma once

#include "framework/common/SingletonMono.h"

class EventSystemManager : public Kelvo::Common::SingletonMono<EventSystemManager> {
public:
    static void Reflect(engine::Fields<EventSystemManager>&) {}

    float moneyChangedTime = 0;  // nothing reads or writes it

    // Dispatches "OnMoneyChanged" with no argument.
    void InvokeOnMoneyChanged();
};

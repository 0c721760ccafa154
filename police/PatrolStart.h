// PatrolStart: the patrol scene's start of the police mode. Once the world's start-up has run it
// starts the criminal spawning, places the first criminal, sets up the police station and
// registers every police car of the scene, then sets up the task slots (TaskSystem.Init). The
// main scene does not carry it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Sequence.h"

namespace engine {
template <class T>
class Fields;
}

class PatrolStart : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<PatrolStart>&) {}

    bool Started() const { return started_; }

protected:
    void Start() override;

private:
    engine::Sequence AfterWorldStart();
    void StartPatrol();
    bool started_ = false;
};

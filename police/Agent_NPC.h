// Agent_NPC: a pedestrian that walks a waypoint path over and over, from a drawn waypoint on in
// index order. Without waypoint areas it stays where it is (and says so once); a waypoint it
// cannot reach is skipped with one warning.
#pragma once

#include "police/Agent_Base.h"

class Agent_NPC : public Agent_Base {
public:
    static void Reflect(engine::Fields<Agent_NPC>& f);

    static constexpr float kArrival = 0.5f;  // remaining distance at which a waypoint is reached

    int currentDestination = 0;
    void Destionation(int index) { currentDestination = index; }

    // Goes on to the next waypoint of the path, after the last back to the first.
    void SetDestination();

protected:
    void Start() override;
    void Update() override;

private:
    void Aim();
    bool walking_ = false;
    bool unreachableWarned_ = false;
};

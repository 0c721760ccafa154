// StationModelInit: on a shared set of station models (one child per station id), shows the
// child of its own station and hides the rest. It reads the id of the nearest StationEntity on
// its object or above; the ids are given by StationManager::Init, so when it starts before the
// registry is built it waits for it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Sequence.h"

class StationModelInit : public engine::Behaviour {
protected:
    void Start() override;

private:
    engine::Sequence ShowOwnModel();
    void Apply();
};

// StationManager: the scene singleton that owns the building's stations. The world start-up
// calls Init second, before the areas hide the wings that are still locked.
// Only the start-up's entry point is here so far; the stations come with their own work.
// Not placed in the scene yet: Instance() makes one on first use.
#pragma once

#include "framework/common/SingletonMono.h"

class StationManager : public Kelvo::Common::SingletonMono<StationManager> {
public:
    static void Reflect(engine::Fields<StationManager>&) {}

    void Init();
};

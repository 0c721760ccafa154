// SkillUpSystem: car speeds by station, for skills that do not exist yet: every operation is
// empty and nothing calls them.
#pragma once

#include "framework/common/SingletonMono.h"

class SkillUpSystem : public Kelvo::Common::SingletonMono<SkillUpSystem> {
public:
    static void Reflect(engine::Fields<SkillUpSystem>&) {}
    float GetCarSpeed(int /*stationId*/) const { return 0; }
    void UpdateCarSpeed() {}
    void UpdateCarSpeed(int /*stationId*/) {}
};

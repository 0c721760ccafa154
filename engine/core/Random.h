// The engine's random source: seedable, floats from a closed range, integers from a half-open
// range, points inside the unit sphere.
#pragma once

#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    // In [min, max], both ends included.
    static float Range(float min, float max);
    // In [min, max); min when max <= min.
    static int Range(int min, int max);
    static float value();  // in [0, 1]
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    static Vector3 onUnitSphere();

private:
    static std::mt19937& Engine();
};

}  // namespace engine

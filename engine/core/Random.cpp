/*
 * Draws all values from one shared Mersenne Twister, seeded from the random device on first use;
 * InitState reseeds it for repeatable sequences. The sphere and circle methods pick a point in the
 * enclosing cube or square and retry until it falls inside, so they use a varying number of draws.
 */
#include "engine/core/Random.h"

namespace engine {

std::mt19937& Random::Engine() {
    static std::mt19937 engine(std::random_device{}());
    return engine;
}

void Random::InitState(uint32_t seed) { Engine().seed(seed); }

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    // Closed range: draw on [0, 1] inclusive.
    double u = static_cast<double>(Engine()()) / static_cast<double>(std::mt19937::max());
    return static_cast<float>(min + (static_cast<double>(max) - min) * u);
}

int Random::Range(int min, int max) {
    // An empty range returns without drawing, so the sequence doesn't advance.
    if (max <= min) return min;
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(Engine());
}

float Random::value() { return Range(0.0f, 1.0f); }

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        float m = p.magnitude();
        // Points very near the centre are redrawn, which also rules out dividing by zero.
        if (m > 1e-3f) return p / m;
    }
}

}  // namespace engine

// UIParticleSystem: particles drawn as a UI graphic on a canvas (the flying money, gems and
// experience of the top bar). Emits at `rateOverTime` per second plus `emissionOverLifetime`
// spread evenly over each cycle of `duration` seconds; a burst adds particles at once. Switching
// its object on restarts it when `playOnAwake` is set.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

template <class T>
class Fields;
class Sprite;

class UIParticleSystem : public Graphic {
public:
    static void Reflect(Fields<UIParticleSystem>& f);

    float duration = 1;  // seconds of one cycle
    bool looping = false;
    bool playOnAwake = true;
    bool unscaledTime = false;
    float rateOverTime = 10;         // particles per second
    float emissionOverLifetime = 0;  // particles per cycle, spread over it
    float startLifetime = 1;         // seconds
    float startSpeed = 200;          // canvas pixels per second
    float startSize = 24;            // canvas pixels
    float spread = 360;              // degrees of the emission cone, centred on up
    Vector2 gravity;                 // canvas pixels per second squared
    int maxParticles = 1000;
    std::string spriteName;  // data/sprites; empty: plain squares

    void Play();
    // Stops emitting; with `clear` the live particles go too.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    void Emit(int count);
    // Advances by `deltaTime` (Update does this each frame).
    void Simulate(float deltaTime);

    // Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Particles emitted since the last Play.
    int emittedCount() const { return emitted_; }

    void Populate(DrawList2D& list, const UiGeometry& g) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Particle {
        Vector2 position;  // canvas pixels from the rect's centre
        Vector2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
    };
    void Spawn();

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float cycleTime_ = 0;
    float emitCarry_ = 0;
    int emitted_ = 0;
    // Its own generator, so effects never shift the game's random draws.
    std::minstd_rand rng_{12345u};
    std::shared_ptr<Sprite> sprite_;
    std::string loadedSprite_;
};

}  // namespace engine

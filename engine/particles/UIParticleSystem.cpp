// UI particle emission, motion and drawing.
#include "engine/particles/UIParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Sprite.h"

namespace engine {

// Emits, moves and draws particles as flat quads around the centre of a UI rect. Update passes the
// frame's time step to Simulate, which ages and moves the live particles, drops the expired ones
// and then spawns new ones while emission is on. Play and Stop switch that emission, whereas Emit
// adds a burst whether or not it is on. Populate only reads the particle list, so its fade relies
// on Simulate having removed the expired particles.
void UIParticleSystem::Reflect(Fields<UIParticleSystem>& f) {
    ReflectBase<Graphic>(f);
    f("duration", &UIParticleSystem::duration);
    f("looping", &UIParticleSystem::looping);
    f("playOnAwake", &UIParticleSystem::playOnAwake);
    f("unscaledTime", &UIParticleSystem::unscaledTime);
    f("rateOverTime", &UIParticleSystem::rateOverTime);
    f("emissionOverLifetime", &UIParticleSystem::emissionOverLifetime);
    f("startLifetime", &UIParticleSystem::startLifetime);
    f("startSpeed", &UIParticleSystem::startSpeed);
    f("startSize", &UIParticleSystem::startSize);
    f("spread", &UIParticleSystem::spread);
    f("gravity", &UIParticleSystem::gravity);
    f("maxParticles", &UIParticleSystem::maxParticles);
    f("spriteName", &UIParticleSystem::spriteName).Names(AssetKind::Sprite);
}

void UIParticleSystem::Play() {
    emitting_ = true;
    cycleTime_ = 0;
    emitCarry_ = 0;
    emitted_ = 0;
}

void UIParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
}

void UIParticleSystem::Spawn() {
    // At the cap the spawn is dropped, not postponed: it is missing from emittedCount, and
    // Simulate has already taken it off the carry.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    std::uniform_real_distribution<float> unit(-0.5f, 0.5f);
    // The draw lies within half the spread on either side of 90 degrees, so a spread of 60 gives
    // angles from 60 to 120.
    float angle = (90.0f + unit(rng_) * spread) * Mathf::Deg2Rad;
    Particle p;
    p.velocity = Vector2(std::cos(angle), std::sin(angle)) * startSpeed;
    // Kept above zero because Populate divides the age by it.
    p.lifetime = startLifetime > 0 ? startLifetime : 0.001f;
    p.size = startSize;
    particles_.push_back(p);
    ++emitted_;
}

void UIParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void UIParticleSystem::Simulate(float dt) {
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Removal comes before emission, so expired particles free room under maxParticles and new
    // ones start at age 0, unmoved until the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_ || dt <= 0) return;
    float cycle = duration > 0 ? duration : 0.001f;
    // Emission counts the part of the step inside the cycle, so a cycle emits exactly its share.
    float inCycle = looping ? dt : std::min(dt, cycle - cycleTime_);
    // With a rate of 10, 5 per cycle and a 1 second cycle, a 0.1 second step adds 1.5: one
    // particle spawns and 0.5 waits for the next step.
    emitCarry_ += inCycle * (rateOverTime + emissionOverLifetime / cycle);
    // Float sums of frame steps land a hair short of whole counts.
    int whole = static_cast<int>(std::floor(emitCarry_ + 1e-4f));
    // May leave the carry slightly below zero after the tolerance rounds up, which keeps the
    // long-run total right.
    emitCarry_ -= static_cast<float>(whole);
    Emit(whole);
    cycleTime_ += dt;
    if (cycleTime_ >= cycle - 1e-6f) {
        if (looping)
            cycleTime_ = std::fmod(cycleTime_, cycle);
        else
            emitting_ = false;
    }
}

void UIParticleSystem::Update() {
    Simulate(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void UIParticleSystem::OnEnable() {
    if (playOnAwake) {
        particles_.clear();
        Play();
    }
}

void UIParticleSystem::OnDisable() {
    emitting_ = false;
    particles_.clear();
}

void UIParticleSystem::Populate(DrawList2D& list, const UiGeometry& g) {
    // The sprite is looked up again only when the name changes, not on every draw.
    if (spriteName != loadedSprite_) {
        loadedSprite_ = spriteName;
        sprite_ = spriteName.empty() ? nullptr : Sprite::Get(spriteName);
    }
    const Texture* tex = sprite_ ? sprite_->texture() : nullptr;
    const Rect* clip = g.clipped ? &g.clip : nullptr;
    float cx = g.rect.x + g.rect.width * 0.5f, cy = g.rect.y + g.rect.height * 0.5f;
    Color base = drawColor();
    for (const Particle& p : particles_) {
        float half = p.size * 0.5f;
        float x = cx + p.position.x * g.scale.x, y = cy + p.position.y * g.scale.y;
        Color c = base;
        c.a *= 1.0f - p.age / p.lifetime;  // fades out over its life
        list.AddQuad(x - half * g.scale.x, y - half * g.scale.y, x + half * g.scale.x,
                     y + half * g.scale.y, 0, 0, 1, 1, c, tex, clip);
    }
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::UIParticleSystem, UIParticleSystem)

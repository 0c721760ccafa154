// UI particles: what a cycle emits from its rate and its emission over the lifetime, bursts,
// restarts when switched on again, and one quad drawn per live particle.
#include <gtest/gtest.h>

#include "engine/particles/UIParticleSystem.h"
#include "engine/render/DrawList2D.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class UIParticleSystemTest : public testsupport::EngineTest {
protected:
    UIParticleSystem* Make(float duration, float rate, float overLifetime) {
        GameObject* go = GameObject::Create("exp_Fly");
        go->SetActive(false);
        auto* ps = go->AddComponent<UIParticleSystem>();
        ps->duration = duration;
        ps->rateOverTime = rate;
        ps->emissionOverLifetime = overLifetime;
        ps->startLifetime = 3;
        go->SetActive(true);
        return ps;
    }
};

TEST_F(UIParticleSystemTest, OneCycleEmitsItsRateAndItsLifetimeShare) {
    struct Case {
        float duration, rate, overLifetime;
        int emitted;
    };
    // Flying experience: no rate, at least 2 over the lifetime; flying money: count / duration.
    for (Case c : {Case{1, 0, 2, 2}, Case{1, 0, 5, 5}, Case{2, 15, 0, 30}, Case{0.5f, 4, 3, 5}}) {
        SCOPED_TRACE(testing::Message() << c.duration << " " << c.rate << " " << c.overLifetime);
        UIParticleSystem* ps = Make(c.duration, c.rate, c.overLifetime);
        StepSeconds(c.duration + 0.5f);
        EXPECT_EQ(ps->emittedCount(), c.emitted);
        EXPECT_FALSE(ps->isEmitting());
    }
}

TEST_F(UIParticleSystemTest, BurstsRestartsAndDrawing) {
    UIParticleSystem* ps = Make(1, 0, 0);
    ps->Emit(4);
    EXPECT_EQ(ps->particleCount(), 4);
    DrawList2D list;
    UiGeometry g;
    g.rect = Rect{0, 0, 100, 100};
    ps->Populate(list, g);
    EXPECT_EQ(list.vertices.size(), 16u);

    ps->emissionOverLifetime = 3;
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->gameObject()->SetActive(true);
    StepSeconds(1.2f);
    EXPECT_EQ(ps->emittedCount(), 3);
    StepSeconds(3.5f);  // every particle has outlived its 3 s
    EXPECT_FALSE(ps->isPlaying());
}

}  // namespace

// Cost of one step of 1,000 running tweens (the goal is at most 0.2 ms per step): moves of root
// objects, a mix of moves, turns and scales, and moves of objects under a parent.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"

namespace {

using namespace engine;

enum class Mix { Moves, Mixed, Parented };

void StartTweens(Mix mix, int count) {
    Engine::ResetWorld();
    Tween::KillAll();
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({1, 2, 3});
    for (int i = 0; i < count; ++i) {
        GameObject* go =
            GameObject::Create("T", mix == Mix::Parented ? parent->transform() : nullptr);
        Transform* t = go->transform();
        // Long enough that no tween ends during the run.
        const float duration = 1e6f;
        int kind = mix == Mix::Mixed ? i % 3 : 0;
        if (kind == 0) Tween::Move(t, {float(i), 5, -float(i)}, duration).SetEase(Ease::OutQuad);
        if (kind == 1) Tween::Rotate(t, Vector3(0, 270, 0), duration).SetEase(Ease::InOutSine);
        if (kind == 2) Tween::Scale(t, 2, duration).SetEase(Ease::OutBack);
    }
}

void BM_StepTweens(benchmark::State& state) {
    Mix mix = static_cast<Mix>(state.range(0));
    StartTweens(mix, 1000);
    for (auto _ : state) TweenRunner::Step(1.0f / 60.0f, 1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 1000);
    Tween::KillAll();
    Engine::ResetWorld();
}
BENCHMARK(BM_StepTweens)
    ->ArgName("moves0_mixed1_parented2")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

// An hour of game time on the whole building, headless (see bench/support/FullBuilding.h),
// stepped at 1/60 s with the random source seeded (the same seed plays the same hour). It fails
// (exit 1) at the first of a stuck character (bench/support/CharacterWatch.h, with its bound unless
// given) and a fault of the saved state (bot/StateChecks.h: a balance not finite or negative, a
// negative pile, the counter outside its target, ...).
// It prints one summary line either way; exit 2 when the building could not be set up.
// Run: build/bench/bench/full_building_hour [seconds [bound seconds [seed]]]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/support/CharacterWatch.h"
#include "bench/support/FullBuilding.h"
#include "bench/support/TempFolder.h"
#include "bot/StateChecks.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCheckEvery = 30;  // frames between checks

int Desk() {
    auto it = GameData::StationFolderDic().find(0);
    return it == GameData::StationFolderDic().end() ? 0 : it->second;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = argc > 1 ? std::atof(argv[1]) : 3600.0;
    double bound = argc > 2 ? std::atof(argv[2]) : benchsupport::kStuckBound;
    auto seed = static_cast<std::uint32_t>(argc > 3 ? std::atol(argv[3]) : 1);
    engine::Random::InitState(seed);
    benchsupport::TempFolder folder("dos-building-hour");
    std::string error;
    auto store = benchsupport::OpenFullBuilding(folder.path.string(), error);
    if (!store) {
        std::printf("full building hour: SETUP FAILED: %s\n", error.c_str());
        return 2;
    }
    benchsupport::CharacterWatch watch(bound);
    bot::StateChecks state;

    double gameTime = 0.0;
    long frames = 0;
    int largestDesk = Desk();
    std::string failure;
    while (gameTime < seconds && failure.empty()) {
        engine::Engine::Frame(kFrame);
        gameTime += engine::Time::deltaTime();
        if (++frames % kCheckEvery) continue;
        failure = watch.Check(gameTime);
        if (!failure.empty()) break;
        largestDesk = std::max(largestDesk, Desk());
        failure = state.Check();
    }

    const auto still = watch.LongestStill();
    const auto away = watch.LongestAway();
    long pile = 0, inHands = 0;
    for (const auto& [id, count] : GameData::StationFolderDic()) pile += count;
    for (const auto& [id, count] : GameData::SecretaryFolderDic()) inHands += count;
    ::Money money = GameData::Money();
    std::printf(
        "full building hour: %s after %.0f s game time (%ld frames, seed %u): %zu characters, "
        "longest still %.0f s in '%s', longest away from a desk %.0f s (last in '%s'), bound "
        "%.0f s; balance %.3fe%d; folders on piles %ld (desk %d, at most %d), in secretaries' "
        "hands %ld; counter %d/%d%s%s\n",
        failure.empty() ? "OK" : "FAILED", gameTime, frames, seed, watch.seen(), still.first,
        still.second.c_str(), away.first, away.second.c_str(), bound,
        money.Mantissa, money.Exponent, pile, Desk(), largestDesk, inHands,
        GameData::SignedFiles(), GameData::MaxSignFiles(),
        failure.empty() ? ", no position not finite, the saved state consistent" : ": ",
        failure.c_str());
    engine::Engine::ResetWorld();
    GameData::Reset();
    return failure.empty() ? 0 : 1;
}

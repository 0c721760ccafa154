// The soak: the bot (bot/PlayerBot.h) plays the whole building (bench/support/FullBuilding.h)
// headless for a day of game time at the game's 1/60 s step, tapping what a player would (the
// receptions, the boost, the upgrade panels). Every report period (an hour of game time unless
// given) it prints the balance, the counters, the receptions started and finished so far, the
// character count and the resident memory (VmRSS). It fails (exit 1) at the first of:
//   - a fault of the saved state (bot/StateChecks.h: a balance not finite or negative, the
//     counter outside its target, a negative pile, a guide flag going down);
//   - a stuck character (bench/support/CharacterWatch.h, bound kStuckBound unless given);
//   - a full counter whose reception has not started within kReceiveBound;
//   - any error line in the log;
//   - memory that grows with time: from the second report on (the first period warms the
//     caches up), the resident memory of any report above that of the second by more than
//     kMemoryGrowthMb.
// Exit 2 when the building could not be set up.
// Run: build/bench/bench/soak [game seconds [report period seconds [bound seconds [seed]]]]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/support/CharacterWatch.h"
#include "bench/support/FullBuilding.h"
#include "bench/support/TempFolder.h"
#include "bot/PlayerBot.h"
#include "bot/StateChecks.h"
#include "engine/core/Random.h"
#include "roles/ReceptionSystem.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kCheckEvery = 0.5;     // game seconds between the character checks
constexpr double kMemoryGrowthMb = 16;  // allowed growth of the resident memory after warm-up
constexpr double kReceiveBound = 60;    // game seconds a full counter may wait for its reception

// The resident memory of this process in MB, from /proc/self/status; -1 when unreadable.
double ResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 24 * 3600.0;
    const double period = argc > 2 ? std::atof(argv[2]) : 3600.0;
    const double bound = argc > 3 ? std::atof(argv[3]) : benchsupport::kStuckBound;
    const auto seed = static_cast<std::uint32_t>(argc > 4 ? std::atol(argv[4]) : 1);
    engine::Random::InitState(seed);
    benchsupport::TempFolder folder("dos-soak");
    std::string error;
    auto store = benchsupport::OpenFullBuilding(folder.path.string(), error);
    if (!store) {
        std::printf("soak: SETUP FAILED: %s\n", error.c_str());
        return 2;
    }
    // The scene switches the log off outside the test build; the run reads it.
    engine::Log::SetEnabled(true);
    engine::LogCapture log;
    bot::PlayerBot player(kFrame);
    bot::StateChecks state;
    benchsupport::CharacterWatch watch(bound);
    std::printf("soak: the full building, %.0f s of game time at 1/60 s, a report every %.0f s, "
                "stuck bound %.0f s, memory growth after the second report at most %.0f MB\n",
                seconds, period, bound, kMemoryGrowthMb);
    std::printf("  %8s  %-14s %9s %7s %8s %11s %10s %8s\n", "game s", "balance", "counter",
                "piles", "in hand", "receptions", "characters", "RSS MB");
    const double start = engine::Time::timeAsDouble();
    double nextCheck = kCheckEvery, nextReport = period;
    int reports = 0;
    double baselineMb = -1, peakMb = 0, lastMb = 0;
    double fullSince = -1;  // game time the counter has been full, with no reception, since
    std::string fault;
    while (fault.empty()) {
        const double now = engine::Time::timeAsDouble() - start;
        if (now >= seconds) break;
        player.Move();
        if (now < nextCheck) continue;
        nextCheck = now + kCheckEvery;
        fault = state.Check();
        if (fault.empty()) fault = watch.Check(now);
        const bool waiting = GameData::SignedFiles() >= GameData::MaxSignFiles() &&
                             !ReceptionSystem::Instance()->IsReceptionRunning();
        fullSince = !waiting ? -1 : fullSince < 0 ? now : fullSince;
        if (fault.empty() && fullSince >= 0 && now - fullSince > kReceiveBound) {
            char late[96];
            std::snprintf(late, sizeof late,
                          "the counter has been full for %.0f s and no reception started",
                          now - fullSince);
            fault = late;
        }
        if (const std::string logged = bot::TakeFirstError(log); fault.empty() && !logged.empty())
            fault = "a log error: " + logged;
        if (now < nextReport) continue;
        nextReport += period;
        long piles = 0, inHands = 0;
        for (const auto& [id, count] : GameData::StationFolderDic()) piles += count;
        for (const auto& [id, count] : GameData::SecretaryFolderDic()) inHands += count;
        lastMb = ResidentMb();
        peakMb = std::max(peakMb, lastMb);
        char balance[32];
        std::snprintf(balance, sizeof balance, "%.3fe%d", GameData::Money().Mantissa,
                      GameData::Money().Exponent);
        char counter[24];
        std::snprintf(counter, sizeof counter, "%d/%d", GameData::SignedFiles(),
                      GameData::MaxSignFiles());
        char receptions[24];  // started/finished
        std::snprintf(receptions, sizeof receptions, "%d/%d", player.receptionsStarted(),
                      player.receptionsFinished());
        std::printf("  %8.0f  %-14s %9s %7ld %8ld %11s %10d %8.1f\n", now, balance, counter,
                    piles, inHands, receptions, benchsupport::CharacterWatch::Count(), lastMb);
        std::fflush(stdout);
        if (++reports == 2) baselineMb = lastMb;
        if (fault.empty() && baselineMb > 0 && lastMb > baselineMb + kMemoryGrowthMb) {
            char grew[96];
            std::snprintf(grew, sizeof grew, "the resident memory grew from %.1f MB to %.1f MB",
                          baselineMb, lastMb);
            fault = grew;
        }
    }
    const auto still = watch.LongestStill();
    const auto away = watch.LongestAway();
    std::printf(
        "soak: %s after %.0f s of game time: %zu characters seen, longest still %.0f s in '%s', "
        "longest away from a desk %.0f s (in '%s'); %d receptions started and %d finished, %d "
        "boosts, %d upgrades, %d taps (%d missed); RSS %.1f MB after warm-up, %.1f MB at the end, "
        "peak %.1f MB%s%s\n",
        fault.empty() ? "OK" : "FAILED", engine::Time::timeAsDouble() - start, watch.seen(),
        still.first, still.second.c_str(), away.first, away.second.c_str(),
        player.receptionsStarted(), player.receptionsFinished(), player.boostsBought(),
        player.upgradesBought(), player.tapsMade(), player.tapsMissed(), baselineMb, lastMb, peakMb,
        fault.empty() ? "" : ": ", fault.c_str());
    engine::Engine::ResetWorld();
    GameData::Reset();
    return fault.empty() ? 0 : 1;
}

// The whole game played from an empty save by the bot (bot/PlayerBot.h), headless on "Map1 Area"
// with the null renderer: guides, receptions, boosts, areas, stations and the upgrade panel, all
// by taps through the pointer routing. It prints the game time of each milestone as it comes
// (the first upgrade, each area's opening, every station built, every station at its maximum)
// and stops at the last one or at the time limit. Exit 1 on a fault of the saved state or a log
// error, 2 when the game could not be set up.
// Run: build/bench/bench/bot_playthrough [hours of game time [frame step in seconds [seed]]]
// BOT_TRACE=N prints every N-th move (every 2000th when N is not a number); BOT_STATIONS=1 adds
// to each hourly line a line a station (its levels against the highest, its price).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/support/FullBuilding.h"
#include "bench/support/TempFolder.h"
#include "bot/PlayerBot.h"
#include "bot/StateChecks.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"

namespace {

std::string Clock(double seconds) {
    const long s = static_cast<long>(seconds);
    char out[32];
    std::snprintf(out, sizeof out, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    return out;
}

int SavedLevel(const GameData::StationMap& levels, int id) {
    auto it = levels.find(id);
    return it == levels.end() ? -1 : it->second;
}

// One line a station: its saved levels against the highest (main, time or capacity, position,
// file), whether it shows and its tap is live, the player level it needs and its next price.
void PrintStations(const benchsupport::StationLevels& max) {
    for (const auto& [id, ref] : StationManager::Instance()->Stations()) {
        const StationEntity* s = ref.get();
        if (!s) continue;
        const auto* tap = s->GetComponent<StationButtonHandler>();
        std::printf("    station %2d %-26s L%d/%d T%d/%d P%d/%d F%d/%d shown %d tap %d needs %d "
                    "price %.3fe%d\n",
                    id, s->StationName().c_str(), SavedLevel(GameData::StationIdLvDic(), id),
                    SavedLevel(max.levels, id), SavedLevel(GameData::StationTimeDic(), id),
                    SavedLevel(max.times, id), SavedLevel(GameData::StationPositionDic(), id),
                    SavedLevel(max.positions, id), SavedLevel(GameData::StationFileDic(), id),
                    SavedLevel(max.files, id), bot::Shown(s->gameObject()),
                    tap && tap->enabled(), s->UnlockLv, s->LevelUpCost.Mantissa,
                    s->LevelUpCost.Exponent);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const double hours = argc > 1 ? std::atof(argv[1]) : 72.0;
    const float step = argc > 2 ? static_cast<float>(std::atof(argv[2])) : 1.0f / 60.0f;
    const auto seed = static_cast<std::uint32_t>(argc > 3 ? std::atol(argv[3]) : 1);
    engine::Random::InitState(seed);
    benchsupport::TempFolder folder("dos-playthrough");
    std::string error;
    auto store = benchsupport::OpenMainScene(folder.path.string(), nullptr, error);
    if (!store) {
        std::printf("playthrough: SETUP FAILED: %s\n", error.c_str());
        return 2;
    }
    // The scene switches the log off outside the test build; the run reads it.
    engine::Log::SetEnabled(true);
    engine::LogCapture log;
    const benchsupport::StationLevels max =
        benchsupport::MaxStationLevels(*ExcelConfig::Instance());
    bot::PlayerBot player(step);
    player.WatchMaximum([&] { return benchsupport::EveryStationAtMaximum(max); });
    bot::StateChecks checks;
    std::printf("playthrough: a new game, frames of %.4f s, up to %.0f h of game time, seed %u\n",
                step, hours, seed);
    const double start = engine::Time::timeAsDouble();
    const double end = start + hours * 3600;
    size_t areasShown = 0;
    bool upgradeShown = false, builtShown = false;
    std::string fault;
    long moves = 0;
    const char* trace = std::getenv("BOT_TRACE");
    const long traceEvery = trace ? (std::atol(trace) > 0 ? std::atol(trace) : 2000) : 0;
    double nextHour = start + 3600;
    while (engine::Time::timeAsDouble() < end && fault.empty() &&
           !player.milestones().everyStationAtMaximum) {
        player.Move();
        if (traceEvery > 0 && ++moves % traceEvery == 0)
            std::printf("  move %ld at %.1f s: %s (%d of %d taps missed), panel %d, line '%s'\n", moves,
                        engine::Time::timeAsDouble() - start, player.lastMove(), player.tapsMissed(),
                        player.tapsMade(), bot::Shown(View_MainUI::Instance()->View_UpgradePopup->gameObject()),
                        bot::GuideDialogue()->dialogue_text->text().c_str());
        fault = checks.Check();
        if (const std::string logged = bot::TakeFirstError(log); fault.empty() && !logged.empty())
            fault = "a log error: " + logged;
        const bot::Milestones& m = player.milestones();
        const double now = engine::Time::timeAsDouble() - start;
        if (m.firstUpgrade && !upgradeShown) {
            upgradeShown = true;
            std::printf("  %s  the first upgrade\n", Clock(*m.firstUpgrade - start).c_str());
        }
        for (; areasShown < m.areas.size(); ++areasShown)
            std::printf("  %s  area %d open\n",
                        Clock(std::max(0.0, m.areas[areasShown].second - start)).c_str(),
                        m.areas[areasShown].first);
        if (m.everyStationBuilt && !builtShown) {
            builtShown = true;
            std::printf("  %s  every station built\n", Clock(*m.everyStationBuilt - start).c_str());
        }
        if (engine::Time::timeAsDouble() >= nextHour) {
            nextHour += 3600;
            std::printf("  %s  (balance %.3fe%d, level %d, %d upgrades, %d receptions, %d boosts)\n",
                        Clock(now).c_str(), GameData::Money().Mantissa, GameData::Money().Exponent,
                        ExpManager::Instance()->Level(), player.upgradesBought(),
                        player.receptionsStarted(), player.boostsBought());
            if (std::getenv("BOT_STATIONS")) PrintStations(max);
            std::fflush(stdout);
        }
    }
    const bot::Milestones& m = player.milestones();
    if (m.everyStationAtMaximum)
        std::printf("  %s  every station at its maximum\n",
                    Clock(*m.everyStationAtMaximum - start).c_str());
    std::printf("playthrough: %s after %s of game time: %d upgrades, %d receptions, %d boosts, %d "
                "taps (%d missed)%s%s\n",
                fault.empty() ? "OK" : "FAILED",
                Clock(engine::Time::timeAsDouble() - start).c_str(), player.upgradesBought(),
                player.receptionsStarted(), player.boostsBought(), player.tapsMade(),
                player.tapsMissed(), fault.empty() ? "" : ": ",
                fault.c_str());
    engine::Engine::ResetWorld();
    GameData::Reset();
    return fault.empty() ? 0 : 1;
}

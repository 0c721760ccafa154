// An hour of game time on the whole building, headless (see bench/support/FullBuilding.h),
// stepped at 1/60 s. It fails (exit 1) at the first of:
//   - a character stuck: the same place (within kStillDistance) and the same machine state for
//     more than the bound (300 s of game time unless given) (the president signs at his desk in one
//     state, so for him a fall of the desk pile, or a change of the signed-document counter, also
//     counts as progress);
//   - a position that is not finite, or a balance (money mantissa) that is not finite;
//   - a negative document pile (a station's pile or folders in a secretary's hands).
// It prints one summary line either way; exit 2 when the building could not be set up.
// Run: build/bench/bench/full_building_hour [seconds [bound seconds]]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/support/FullBuilding.h"
#include "bench/support/TempFolder.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/common/Fsm.h"
#include "roles/RoleEntity.h"
#include "roles/RoleFsmManager.h"
#include "roles/RoleFsm_President.h"
#include "roles/RoleFsm_Secretary.h"
#include "roles/RoleFsm_Staff.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kDefaultStuckSeconds = 300.0;
constexpr float kStillDistance = 0.05f;
constexpr int kCheckEvery = 30;  // frames between checks

// What is known of one character: where and in what state it was last seen to change.
struct Track {
    engine::Vector3 place;
    std::string state;
    std::int32_t signedFiles = 0;  // the president's progress
    double since = 0.0;
    double longest = 0.0;
};

struct Seen {
    RoleEntity* role;
    const Kelvo::Common::Fsm* fsm;
};

// The characters of this frame with their machines (the lists grow as characters are spawned).
std::vector<Seen> Characters(RoleFsmManager& roles) {
    std::vector<Seen> out;
    if (roles.President() && roles.presidentFsm())
        out.push_back({roles.President(), roles.presidentFsm()});
    for (size_t i = 0; i < roles.Staff().size() && i < roles.roleFsms().size(); ++i)
        out.push_back({roles.Staff()[i].get(), roles.roleFsms()[i].get()});
    for (size_t i = 0; i < roles.Secretaries().size() && i < roles.secretaryFsms().size(); ++i)
        out.push_back({roles.Secretaries()[i].get(), roles.secretaryFsms()[i].get()});
    return out;
}

std::string Describe(const RoleEntity& r, const std::string& state) {
    return "'" + r.gameObject()->name + "' (job " + std::to_string(static_cast<int>(r.RoleJob)) +
           ", station " + std::to_string(r.StationId()) + ", state '" + state + "')";
}

int Desk() {
    auto it = GameData::StationFolderDic().find(0);
    return it == GameData::StationFolderDic().end() ? 0 : it->second;
}

bool Finite(engine::Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = argc > 1 ? std::atof(argv[1]) : 3600.0;
    double stuckSeconds = argc > 2 ? std::atof(argv[2]) : kDefaultStuckSeconds;
    benchsupport::TempFolder folder("dos-building-hour");
    std::string error;
    auto store = benchsupport::OpenFullBuilding(folder.path.string(), error);
    if (!store) {
        std::printf("full building hour: SETUP FAILED: %s\n", error.c_str());
        return 2;
    }
    RoleFsmManager& roles = *RoleFsmManager::Instance();
    std::map<const Kelvo::Common::Fsm*, Track> tracks;
    int lastDesk = Desk();

    double gameTime = 0.0;
    long frames = 0;
    std::string failure;
    while (gameTime < seconds && failure.empty()) {
        engine::Engine::Frame(kFrame);
        gameTime += engine::Time::deltaTime();
        if (++frames % kCheckEvery) continue;
        int desk = Desk();
        for (const Seen& c : Characters(roles)) {
            if (!c.role || !c.role->transform()) continue;
            auto [it, added] = tracks.try_emplace(c.fsm);
            Track& t = it->second;
            engine::Vector3 place = c.role->transform()->position();
            std::string state = c.fsm->CurrentStateName();
            if (!Finite(place)) {
                failure = "position not finite for " + Describe(*c.role, state);
                break;
            }
            bool president = c.role->RoleJob == RoleJob::President;
            std::int32_t signedFiles = president ? GameData::SignedFiles() : 0;
            if (added || state != t.state || signedFiles != t.signedFiles ||
                (president && desk < lastDesk) || (place - t.place).magnitude() > kStillDistance) {
                t.place = place;
                t.state = state;
                t.signedFiles = signedFiles;
                t.since = gameTime;
            }
            t.longest = std::max(t.longest, gameTime - t.since);
            if (gameTime - t.since > stuckSeconds) {
                failure = "stuck over " + std::to_string(static_cast<int>(stuckSeconds)) +
                          " s: " + Describe(*c.role, state);
                break;
            }
        }
        lastDesk = desk;
        if (!failure.empty()) break;
        if (!std::isfinite(GameData::Money().Mantissa)) failure = "balance not finite";
        for (const auto& [id, count] : GameData::StationFolderDic())
            if (count < 0) failure = "negative pile at station " + std::to_string(id);
        for (const auto& [id, count] : GameData::SecretaryFolderDic())
            if (count < 0) failure = "negative folders in hand for station " + std::to_string(id);
    }

    double longest = 0.0;
    std::string longestWho = "none";
    for (const auto& [fsm, t] : tracks)
        if (t.longest > longest) {
            longest = t.longest;
            longestWho = "'" + t.state + "'";
        }
    long pile = 0;
    for (const auto& [id, count] : GameData::StationFolderDic()) pile += count;
    ::Money money = GameData::Money();
    std::printf(
        "full building hour: %s after %.0f s game time (%ld frames): %zu characters, longest still "
        "%.0f s in %s (bound %.0f s), balance %.3fe%d, folders on piles %ld (desk %d), signed "
        "%d%s%s\n",
        failure.empty() ? "OK" : "FAILED", gameTime, frames, tracks.size(), longest,
        longestWho.c_str(), stuckSeconds, money.Mantissa, money.Exponent, pile, Desk(),
        GameData::SignedFiles(), failure.empty() ? "" : ": ", failure.c_str());
    engine::Engine::ResetWorld();
    GameData::Reset();
    return failure.empty() ? 0 : 1;
}

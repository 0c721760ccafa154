// An hour of game time on the whole building, headless (see bench/support/FullBuilding.h),
// stepped at 1/60 s with the random source seeded (the same seed plays the same hour). It fails
// (exit 1) at the first of:
//   - a character stuck: the same place (within kStillDistance) and the same machine state for
//     more than the bound (kDefaultBound unless given). A worker at its desk, and the president
//     at his, stand in one state through many cycles, so for them a completed work cycle also
//     counts as progress;
//   - an office worker away from its desk (out of its work state) for more than the bound;
//   - a position that is not finite, or a balance (money mantissa) that is not finite;
//   - a negative document pile (a station's pile or folders in a secretary's hands).
// It prints one summary line either way; exit 2 when the building could not be set up.
// Run: build/bench/bench/full_building_hour [seconds [bound seconds [seed]]]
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
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/common/Fsm.h"
#include "roles/RoleEntity.h"
#include "roles/RoleFsmManager.h"
#include "roles/RoleFsm_President.h"
#include "roles/RoleFsm_Secretary.h"
#include "roles/RoleFsm_Staff.h"
#include "roles/RoleState_President_Work.h"
#include "roles/RoleState_Staff_Work.h"
#include "world/RoomEntity.h"
#include "world/RoomManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Game seconds a character may stand still, and a worker may stay away from its desk. The
// longest errand of the full building is a restroom break: a walk across a floor (up to half a
// minute), a wait in a queue of some thirty colleagues before ten stalls (about twenty visits of
// a second at the top level, each with its walk from the queue), the visit and the walk back.
constexpr double kDefaultBound = 180.0;
constexpr float kStillDistance = 0.05f;
constexpr int kCheckEvery = 30;  // frames between checks

// What is known of one character: where and in what state it was last seen to change, and
// since when an office worker has been away from its desk.
struct Track {
    engine::Vector3 place;
    std::string state;
    float cycleTime = 0;  // the work state's running cycle, at the desk
    double since = 0.0;
    double longest = 0.0;
    std::string longestIn;
    double awaySince = -1.0;  // -1: at work
    double longestAway = 0.0;
    std::string longestAwayIn;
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

// The running cycle of a worker or of the president at the desk; -1 elsewhere.
float CycleTime(const Kelvo::Common::Fsm& fsm) {
    const Kelvo::Common::IFsmState* state = fsm.CurrentState();
    if (auto* work = dynamic_cast<const RoleState_Staff_Work*>(state)) return work->time;
    if (auto* sign = dynamic_cast<const RoleState_President_Work*>(state)) return sign->time;
    return -1;
}

std::string Describe(const RoleEntity& r, const std::string& state) {
    engine::Vector3 p = r.transform()->position();
    std::string out = "'" + r.gameObject()->name + "' " + std::to_string(r.RoleId()) +
                      " of station " + std::to_string(r.StationId()) + " in '" + state + "'";
    char where[160];
    std::snprintf(where, sizeof where, " at (%.1f, %.1f), %s, %.2f m from its destination", p.x,
                  p.z, r.IsMoving() ? "walking" : "standing",
                  engine::Vector3::Distance(p, r.Destination()));
    out += where;
    if (RoomEntity* room = RoomManager::Instance()->RoomOf(&r))
        out += ", visiting " + room->gameObject()->name + " (place " +
               std::to_string(room->LineUpIndexOf(&r)) + " of a queue of " +
               std::to_string(room->LineUpRoles.size()) + ", free spot " +
               std::to_string(room->GetFreeSpot()) + ")";
    return out;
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
    double bound = argc > 2 ? std::atof(argv[2]) : kDefaultBound;
    auto seed = static_cast<std::uint32_t>(argc > 3 ? std::atol(argv[3]) : 1);
    engine::Random::InitState(seed);
    benchsupport::TempFolder folder("dos-building-hour");
    std::string error;
    auto store = benchsupport::OpenFullBuilding(folder.path.string(), error);
    if (!store) {
        std::printf("full building hour: SETUP FAILED: %s\n", error.c_str());
        return 2;
    }
    RoleFsmManager& roles = *RoleFsmManager::Instance();
    std::map<const Kelvo::Common::Fsm*, Track> tracks;

    double gameTime = 0.0;
    long frames = 0;
    int largestDesk = Desk();
    std::string failure;
    while (gameTime < seconds && failure.empty()) {
        engine::Engine::Frame(kFrame);
        gameTime += engine::Time::deltaTime();
        if (++frames % kCheckEvery) continue;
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
            float cycle = CycleTime(*c.fsm);
            bool cycleDone = cycle >= 0 && cycle < t.cycleTime;
            t.cycleTime = cycle;
            if (added || cycleDone || state != t.state ||
                (place - t.place).magnitude() > kStillDistance) {
                t.place = place;
                t.state = state;
                t.since = gameTime;
            }
            if (gameTime - t.since > t.longest) {
                t.longest = gameTime - t.since;
                t.longestIn = state;
            }
            if (c.role->RoleJob == RoleJob::Staff) {
                bool atWork = dynamic_cast<const RoleState_Staff_Work*>(c.fsm->CurrentState());
                if (atWork) t.awaySince = -1;
                else if (t.awaySince < 0) t.awaySince = gameTime;
                if (t.awaySince >= 0 && gameTime - t.awaySince > t.longestAway) {
                    t.longestAway = gameTime - t.awaySince;
                    t.longestAwayIn = state;
                }
                if (t.awaySince >= 0 && gameTime - t.awaySince > bound) {
                    failure = "away from its desk over " + std::to_string(static_cast<int>(bound)) +
                              " s: " + Describe(*c.role, state);
                    break;
                }
            }
            if (gameTime - t.since > bound) {
                failure = "stuck over " + std::to_string(static_cast<int>(bound)) +
                          " s: " + Describe(*c.role, state);
                break;
            }
        }
        if (!failure.empty()) break;
        largestDesk = std::max(largestDesk, Desk());
        if (!std::isfinite(GameData::Money().Mantissa)) failure = "balance not finite";
        for (const auto& [id, count] : GameData::StationFolderDic())
            if (count < 0) failure = "negative pile at station " + std::to_string(id);
        for (const auto& [id, count] : GameData::SecretaryFolderDic())
            if (count < 0) failure = "negative folders in hand for station " + std::to_string(id);
    }

    const Track* still = nullptr;
    const Track* away = nullptr;
    for (const auto& [fsm, t] : tracks) {
        if (!still || t.longest > still->longest) still = &t;
        if (!away || t.longestAway > away->longestAway) away = &t;
    }
    long pile = 0, inHands = 0;
    for (const auto& [id, count] : GameData::StationFolderDic()) pile += count;
    for (const auto& [id, count] : GameData::SecretaryFolderDic()) inHands += count;
    ::Money money = GameData::Money();
    std::printf(
        "full building hour: %s after %.0f s game time (%ld frames, seed %u): %zu characters, "
        "longest still %.0f s in '%s', longest away from a desk %.0f s (last in '%s'), bound "
        "%.0f s; balance %.3fe%d; folders on piles %ld (desk %d, at most %d), in secretaries' "
        "hands %ld; counter %d/%d%s%s\n",
        failure.empty() ? "OK" : "FAILED", gameTime, frames, seed, tracks.size(),
        still ? still->longest : 0.0, still ? still->longestIn.c_str() : "-",
        away ? away->longestAway : 0.0, away ? away->longestAwayIn.c_str() : "-", bound,
        money.Mantissa, money.Exponent, pile, Desk(), largestDesk, inHands,
        GameData::SignedFiles(), GameData::MaxSignFiles(),
        failure.empty() ? ", no position or balance not finite, no pile negative" : ": ",
        failure.c_str());
    engine::Engine::ResetWorld();
    GameData::Reset();
    return failure.empty() ? 0 : 1;
}

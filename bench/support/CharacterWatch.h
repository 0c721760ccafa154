// CharacterWatch: the stuck-character checks of the headless runs. Check, called every few
// frames with the game time, looks at the president, every secretary and every office worker and
// returns the first fault, empty when none:
//   - a character stuck: the same place (within kStillDistance) and the same machine state for
//     more than the bound. A worker at its desk, and the president at his, stand in one state
//     through many cycles, so for them a completed work cycle also counts as progress;
//   - an office worker away from its desk (out of its work state) for more than the bound;
//   - a position that is not finite.
#pragma once

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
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

namespace benchsupport {

// Game seconds a character may stand still, and a worker may stay away from its desk. The
// longest errand of the full building is a restroom break: a walk across a floor (up to half a
// minute), a wait in a queue of some thirty colleagues before ten stalls (about twenty visits of
// a second at the top level, each with its walk from the queue), the visit and the walk back.
constexpr double kStuckBound = 180.0;

class CharacterWatch {
public:
    static constexpr float kStillDistance = 0.05f;

    explicit CharacterWatch(double bound = kStuckBound) : bound_(bound) {}

    std::string Check(double gameTime) {
        RoleFsmManager* roles = RoleFsmManager::Instance();
        if (!roles) return {};
        for (const Seen& c : Characters(*roles)) {
            if (!c.role || !c.role->transform()) continue;
            auto [it, added] = tracks_.try_emplace(c.fsm);
            Track& t = it->second;
            engine::Vector3 place = c.role->transform()->position();
            std::string state = c.fsm->CurrentStateName();
            if (!Finite(place)) return "position not finite for " + Describe(*c.role, state);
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
                if (t.awaySince >= 0 && gameTime - t.awaySince > bound_)
                    return "away from its desk over " + std::to_string(static_cast<int>(bound_)) +
                           " s: " + Describe(*c.role, state);
            }
            if (gameTime - t.since > bound_)
                return "stuck over " + std::to_string(static_cast<int>(bound_)) +
                       " s: " + Describe(*c.role, state);
        }
        return {};
    }

    // Characters seen so far (each once, however long it lived).
    size_t seen() const { return tracks_.size(); }
    double bound() const { return bound_; }
    // The longest a character stood still, and the longest a worker was away, with the state.
    std::pair<double, std::string> LongestStill() const {
        std::pair<double, std::string> out{0.0, "-"};
        for (const auto& [fsm, t] : tracks_)
            if (t.longest > out.first) out = {t.longest, t.longestIn};
        return out;
    }
    std::pair<double, std::string> LongestAway() const {
        std::pair<double, std::string> out{0.0, "-"};
        for (const auto& [fsm, t] : tracks_)
            if (t.longestAway > out.first) out = {t.longestAway, t.longestAwayIn};
        return out;
    }
    // The characters of this frame.
    static int Count() {
        RoleFsmManager* roles = RoleFsmManager::Instance();
        return roles ? static_cast<int>(Characters(*roles).size()) : 0;
    }

private:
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

    // The characters of this frame with their machines (the lists grow as characters spawn).
    static std::vector<Seen> Characters(RoleFsmManager& roles) {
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
    static float CycleTime(const Kelvo::Common::Fsm& fsm) {
        const Kelvo::Common::IFsmState* state = fsm.CurrentState();
        if (auto* work = dynamic_cast<const RoleState_Staff_Work*>(state)) return work->time;
        if (auto* sign = dynamic_cast<const RoleState_President_Work*>(state)) return sign->time;
        return -1;
    }
    static std::string Describe(const RoleEntity& r, const std::string& state) {
        engine::Vector3 p = r.transform()->position();
        std::string out = "'" + r.gameObject()->name + "' " + std::to_string(r.RoleId()) +
                          " of station " + std::to_string(r.StationId()) + " in '" + state + "'";
        char where[160];
        std::snprintf(where, sizeof where, " at (%.1f, %.1f), %s, %.2f m from its destination",
                      p.x, p.z, r.IsMoving() ? "walking" : "standing",
                      engine::Vector3::Distance(p, r.Destination()));
        out += where;
        if (RoomEntity* room = RoomManager::Instance()->RoomOf(&r))
            out += ", visiting " + room->gameObject()->name + " (place " +
                   std::to_string(room->LineUpIndexOf(&r)) + " of a queue of " +
                   std::to_string(room->LineUpRoles.size()) + ", free spot " +
                   std::to_string(room->GetFreeSpot()) + ")";
        return out;
    }
    static bool Finite(engine::Vector3 v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    }

    double bound_;
    std::map<const Kelvo::Common::Fsm*, Track> tracks_;
};

}  // namespace benchsupport

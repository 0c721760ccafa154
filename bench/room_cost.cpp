// What the rooms cost the office workers: the whole building (bench/support/FullBuilding.h)
// played headless for the same game time twice, with the same seed, once with every room built
// and once with none built (no worker then ever takes a break), stepped at 1/60 s. It counts
// the work cycles each office completes (an office's workers all earn the same per cycle, so
// cycles are its income) and the money earned, and follows every break from the end of the
// cycle that drew it to the return to the desk, split into walking, waiting in a queue and the
// visit at a spot. It prints both runs, the ratios of cycles and money (rooms / no rooms) and
// the breaks, and exits 1 when the worst office keeps less than the goal share of its income
// (default 0.9), 2 when the building could not be set up.
// Run: build/bench/bench/room_cost [seconds [seed [goal]]]   (default 600 s, seed 1, 0.9)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/support/FullBuilding.h"
#include "bench/support/TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshPath.h"
#include "framework/common/Fsm.h"
#include "roles/RoleEntity.h"
#include "roles/RoleFsmManager.h"
#include "roles/RoleFsm_Staff.h"
#include "roles/RoleState_Room_Base.h"
#include "roles/RoleState_Staff_Idle.h"
#include "roles/RoleState_Staff_Work.h"
#include "world/RoomEntity.h"
#include "world/RoomManager.h"
#include "world/StationEntity.h"
#include "world/StationManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

double ValueOf(::Money m) { return double{m.Mantissa} * std::pow(10.0, m.Exponent); }

// One worker as seen frame by frame.
struct Worker {
    float lastTime = -1;  // the work state's cycle time last frame; -1 when not in it
    bool onBreak = false;
    double walk = 0, wait = 0, visit = 0;  // of the running break
};

struct Breaks {
    long count = 0;
    double walk = 0, wait = 0, visit = 0;
    double longest = 0;
    std::map<std::string, long> visits;  // room station name -> visits begun
};

struct Run {
    std::map<int, long> cycles;  // office station id -> completed work cycles
    std::map<int, int> workers;  // office station id -> workers
    double money = 0;
    Breaks breaks;
};

bool IsOffice(int stationId) {
    StationEntity* s = StationManager::Instance()->GetStation(stationId);
    return stationId >= 2 && s && s->GetRoomType() == RoomType::None;
}

// The inner state of a room visit, or null outside one.
const Kelvo::Common::IFsmState* VisitState(const Kelvo::Common::Fsm& fsm) {
    const auto* visit = dynamic_cast<const Kelvo::Common::Fsm*>(fsm.CurrentState());
    return visit ? visit->CurrentState() : nullptr;
}

// Length of the navigation route between two points; -1 when there is none.
float RouteLength(engine::Vector3 from, engine::Vector3 to) {
    engine::NavMeshPath route;
    engine::NavMesh::CalculatePath(from, to, engine::NavMesh::AllAreas, route);
    if (route.status != engine::NavMeshPathStatus::PathComplete) return -1;
    float length = 0;
    for (size_t i = 1; i < route.corners.size(); ++i)
        length += engine::Vector3::Distance(route.corners[i - 1], route.corners[i]);
    return length;
}

// The routes from the offices' work places to the first spot of each room staff visit: the
// mean and the longest, one way, and the nearest restroom's, which a restroom break takes.
void ReportRoutes() {
    std::vector<engine::Vector3> desks;
    for (const auto& [id, station] : StationManager::Instance()->Stations()) {
        if (!IsOffice(id)) continue;
        engine::Transform* places = station->transform()->Find("EntityNode");
        for (int k = 0; places && k < places->childCount(); ++k)
            desks.push_back(places->GetChild(k)->position());
    }
    std::printf("routes from the %zu work places of the offices to each room's first spot, one "
                "way (mean / longest, m):",
                desks.size());
    std::vector<float> nearestToilet(desks.size(), 1e9f);
    bool unreachable = false;
    for (const auto& [id, station] : StationManager::Instance()->Stations()) {
        auto* room = station->gameObject()->GetComponent<RoomEntity>();
        if (!room || !RoomManager::IsBreakRoom(room->RoomType()) || !room->ActionTrans(0))
            continue;
        engine::Vector3 spot = room->ActionTrans(0)->position();
        double sum = 0;
        float longest = 0;
        for (size_t i = 0; i < desks.size(); ++i) {
            float l = RouteLength(desks[i], spot);
            if (l < 0) unreachable = true;
            sum += l;
            longest = std::max(longest, l);
            if (room->RoomType() == static_cast<int>(RoomType::Toilet))
                nearestToilet[i] = std::min(nearestToilet[i], l);
        }
        std::printf(" %s %.0f / %.0f", station->gameObject()->name.c_str(),
                    sum / static_cast<double>(desks.size()), longest);
    }
    double sum = 0;
    for (float l : nearestToilet) sum += l;
    std::printf("; nearest restroom %.0f / %.0f%s\n", sum / static_cast<double>(desks.size()),
                *std::max_element(nearestToilet.begin(), nearestToilet.end()),
                unreachable ? "; SOME ROOM UNREACHABLE" : "");
}

bool Play(benchsupport::Rooms rooms, double seconds, std::uint32_t seed, Run& run) {
    engine::Random::InitState(seed);
    benchsupport::TempFolder folder("dos-room-cost");
    std::string error;
    auto store = benchsupport::OpenFullBuilding(folder.path.string(), error, rooms);
    if (!store) {
        std::printf("room cost: SETUP FAILED: %s\n", error.c_str());
        return false;
    }
    if (rooms == benchsupport::Rooms::Built) ReportRoutes();
    RoleFsmManager& roles = *RoleFsmManager::Instance();
    std::vector<Worker> workers(roles.Staff().size());
    for (const auto& r : roles.Staff())
        if (r && IsOffice(r->StationId())) ++run.workers[r->StationId()];
    const ::Money start = GameData::Money();
    std::map<const RoomEntity*, std::string> roomNames;
    std::vector<const RoomEntity*> lastRoom(workers.size(), nullptr);
    double gameTime = 0.0;
    while (gameTime < seconds) {
        engine::Engine::Frame(kFrame);
        const float dt = engine::Time::deltaTime();
        gameTime += dt;
        for (size_t i = 0; i < workers.size() && i < roles.roleFsms().size(); ++i) {
            RoleEntity* role = roles.Staff()[i].get();
            const Kelvo::Common::Fsm& fsm = *roles.roleFsms()[i];
            if (!role || !IsOffice(role->StationId())) continue;
            Worker& w = workers[i];
            const auto* state = fsm.CurrentState();
            const auto* work = dynamic_cast<const RoleState_Staff_Work*>(state);
            // A cycle ends with its time pulled back by the cycle length; a return to work
            // starts it at 0 from whatever another state left.
            if (work && w.lastTime >= 0 && work->time < w.lastTime - role->ArrestTime() / 2)
                ++run.cycles[role->StationId()];
            w.lastTime = work ? work->time : -1;

            if (dynamic_cast<const RoleState_Staff_Idle*>(state)) w.onBreak = true;
            if (!w.onBreak) continue;
            if (work && !role->IsMoving()) {  // back at the desk: the break is over
                Breaks& b = run.breaks;
                ++b.count;
                b.walk += w.walk;
                b.wait += w.wait;
                b.visit += w.visit;
                b.longest = std::max(b.longest, w.walk + w.wait + w.visit);
                w = Worker{w.lastTime};
                lastRoom[i] = nullptr;
                continue;
            }
            const RoomEntity* room = RoomManager::Instance()->RoomOf(role);
            if (room && room != lastRoom[i]) {
                auto [it, added] = roomNames.try_emplace(room, "");
                if (added) it->second = room->gameObject()->name;
                ++run.breaks.visits[it->second];
            }
            lastRoom[i] = room;
            if (role->IsMoving()) w.walk += dt;
            else if (dynamic_cast<const RoleState_Room_Base::RoleState_Acting*>(VisitState(fsm)))
                w.visit += dt;
            else w.wait += dt;
        }
    }
    run.money = ValueOf(GameData::Money()) - ValueOf(start);
    engine::Engine::ResetWorld();
    GameData::Reset();
    return true;
}

long Total(const std::map<int, long>& m) {
    long n = 0;
    for (const auto& [id, c] : m) n += c;
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = argc > 1 ? std::atof(argv[1]) : 600.0;
    auto seed = static_cast<std::uint32_t>(argc > 2 ? std::atol(argv[2]) : 1);
    double goal = argc > 3 ? std::atof(argv[3]) : 0.9;
    Run with, without;
    if (!Play(benchsupport::Rooms::Built, seconds, seed, with)) return 2;
    if (!Play(benchsupport::Rooms::None, seconds, seed, without)) return 2;

    std::printf("room cost over %.0f s of game time (seed %u), office by office: cycles with "
                "rooms / without (ratio)\n",
                seconds, seed);
    double worst = 1e9;
    int worstId = -1;
    for (const auto& [id, n] : without.cycles) {
        long w = with.cycles.count(id) ? with.cycles.at(id) : 0;
        double ratio = n ? static_cast<double>(w) / static_cast<double>(n) : 0.0;
        std::printf("  station %2d, %2d workers: %6ld / %6ld (%.3f)\n", id, without.workers[id],
                    w, n, ratio);
        if (ratio < worst) worst = ratio, worstId = id;
    }
    long all = Total(without.cycles);
    double cycleRatio = all ? static_cast<double>(Total(with.cycles)) / all : 0.0;
    const Breaks& b = with.breaks;
    double n = b.count ? static_cast<double>(b.count) : 1.0;
    std::printf("breaks: %ld, each on average %.1f s walking, %.1f s waiting, %.1f s at the spot "
                "(longest %.0f s); visits:",
                b.count, b.walk / n, b.wait / n, b.visit / n, b.longest);
    for (const auto& [name, count] : b.visits) std::printf(" %s %ld", name.c_str(), count);
    std::printf("\n");
    std::printf("room cost: %s: all offices keep %.3f of their work cycles with every room built "
                "(worst: station %d, %.3f; goal %.2f); money earned %.4g with rooms, %.4g "
                "without (%.3f)\n",
                worst >= goal ? "OK" : "BELOW GOAL", cycleRatio, worstId, worst, goal, with.money,
                without.money, without.money > 0 ? with.money / without.money : 0.0);
    return worst >= goal ? 0 : 1;
}

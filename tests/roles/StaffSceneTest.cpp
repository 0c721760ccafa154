// Office workers on the real building: "Map1 Area" loaded headless with the shipped tables from
// a prepared save (the president's office, the secretariat, three ministries with three workers
// each, the restrooms, the staff lounge, the meeting room and the gym built). Over minutes of
// game time the document timer makes the tables' documents every 6 s, every one of them is
// somewhere at every moment (stored, in a worker's hands, on a pile, with a secretary or
// signed), each signing cycle of the president signs the tables' figure or the whole desk pile,
// the balance grows by exactly the tables' income for the cycles worked and the folders signed,
// no two visitors ever hold one spot, every worker who leaves its desk is back within a bound per
// errand, and the doors the workers walk through open and close again. A save whose only room
// is the canteen never sends anyone on a break. A worker standing where a door's obstacle
// rebuilt the mesh still finds its routes.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "roles/RoleFsmManager.h"
#include "roles/RoleFsm_President.h"
#include "roles/RoleFsm_Staff.h"
#include "roles/RoleState_President_Work.h"
#include "roles/RoleState_Room_Base.h"
#include "roles/RoleState_Room_MeetingRoom.h"
#include "roles/RoleState_Staff_Idle.h"
#include "roles/RoleState_Staff_PutFile.h"
#include "roles/RoleState_Staff_Work.h"
#include "world/Door.h"
#include "world/RoomEntity.h"
#include "world/RoomManager.h"
#include "world/WorldFixture.h"
#include "support/GuidesDone.h"

namespace worldtest {
namespace {

using engine::LogLevel;
using Kelvo::Common::IFsmState;

constexpr int kTarget = 100000;  // the document counter's target, never reached here
constexpr float kFrame = 1.0f / 60.0f;
// Game seconds one errand away from the desk may take: a walk across the building and back
// (the farthest room is about 30 s away at the agents' speed), a wait in a queue behind a few
// colleagues, and the visit itself (at most 5.5 s at level 1). A worker back from the meeting
// room chooses another break before returning, so its time away is bounded per room visited.
constexpr float kErrandBound = 75.0f;
// The same on the full building, where some 150 workers share the rooms' spots: a queue of a
// few dozen colleagues before a restroom's stalls adds a minute or more (93 s seen at most).
constexpr float kCrowdedErrandBound = 180.0f;

double Value(Money m) {
    return static_cast<double>(m.Mantissa) * Money::Pow10(m.Exponent);
}

// The per-cycle income the tables give a station at level 1: income per second x cycle time.
double CycleIncome(int stationId) {
    const Office_Level_Entity* row = ExcelConfig::Instance()->OfficeLevelOf(stationId)->Get(1);
    return Value(ColumnMoney(row->income, row->income_ten) * row->time);
}

// The documents a station makes a minute by the tables: `file` of its file level's row.
float TableFile(const StationEntity& station) {
    const Office_Level* table = ExcelConfig::Instance()->OfficeLevelOf(station.StationId());
    const Office_Level_Entity* row = table ? table->Get(station.FileLevel()) : nullptr;
    return row ? row->file : 0.0f;
}

// Folders one signing cycle of the president takes by the tables, before the pile's cap:
// file x time / 60 of station 0's rows, whole, and at least one.
int TableFoldersPerCycle(const StationEntity& office) {
    const Office_Level* table = ExcelConfig::Instance()->OfficeLevelOf(0);
    float time = table->Get(office.TimeLevel())->time;
    return std::max(1, static_cast<int>(TableFile(office) * time / 60.0f));
}

// The room visit's inner state in which the worker holds a spot, or null.
const RoleState_Room_Base::RoleState_Acting* ActingOf(const IFsmState* state) {
    auto* visit = dynamic_cast<const Kelvo::Common::Fsm*>(state);
    if (!visit) return nullptr;
    return dynamic_cast<const RoleState_Room_Base::RoleState_Acting*>(visit->CurrentState());
}

class StaffSceneTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Templates::Clear();  // the shipped templates, not the fixture's
        ASSERT_TRUE(ExcelConfig::LoadAll(engine::Paths::DataDir()));
        engine::Random::InitState(11);
    }
    // Saves the built stations at level 1 with their position levels (1 when not given), then
    // loads the scene, whose world manager starts the world; no error on the way.
    void StartWorld(const std::vector<int>& built, const std::map<int, int>& positions) {
        int count = ExcelConfig::Instance()->Station.Count();
        GameData::StationMap levels;
        for (int id = 0; id < count; ++id) levels[id] = positions.count(id) ? positions.at(id) : 1;
        GameData::InitStationPositionDic(levels);
        std::vector<std::pair<int, int>> builtLevels;
        for (int id : built) builtLevels.emplace_back(id, 1);
        SaveLevels(builtLevels, count);
        GameData::SetMaxSignFiles(kTarget);
        testsupport::CompleteEveryGuide();
        engine::LogCapture log;
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Map1 Area")) << Errors(log);
        Step();
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << Errors(log);
    }
    // The state the staff machine of worker `k` is in.
    static const IFsmState* StateOf(size_t k) {
        return RoleFsmManager::Instance()->roleFsms().at(k)->CurrentState();
    }
    static bool AtWork(size_t k) { return dynamic_cast<const RoleState_Staff_Work*>(StateOf(k)); }

    struct Run {
        int cycles = 0, carried = 0, visitsAtSpot = 0, signings = 0;
        int doorsOpenedAndClosed = 0;  // doors seen open and, later, closed again
        float longestAway = 0;
    };
    // Plays `seconds` of game time in steps of `dt`, checking at every step that no two
    // visitors hold one spot, that no worker is away from its desk beyond the bound per
    // errand and that no one stands on a NaN; every game second, that every document the
    // timer made is stored, in a worker's hands, on a pile, with a secretary or signed; at the
    // end, that the balance grew by the tables' income for the cycles worked and the folders
    // signed, and that nothing was logged as an error.
    Run Play(float seconds, float dt, float errandBound = kErrandBound);
};

StaffSceneTest::Run StaffSceneTest::Play(float seconds, float dt, float errandBound) {
    Run run;
    const auto& staff = RoleFsmManager::Instance()->Staff();
    StationManager* stations = StationManager::Instance();
    // Documents the timer adds on each generation, by the tables: file x 0.1 of every built
    // station that is not a room (the president's office and the secretariat included).
    double perGeneration = 0;
    for (auto& [id, station] : stations->Stations())
        if (station->GetRoomType() == RoomType::None && station->Level() > 0)
            perGeneration += TableFile(*station) * 0.1;
    EXPECT_GT(perGeneration, 0);
    StationEntity& office = *stations->GetStation(0);
    const int perSigning = TableFoldersPerCycle(office);
    RoleEntity* president = RoleFsmManager::Instance()->President();
    std::vector<Door*> doors = engine::FindObjectsOfType<Door>();
    std::vector<bool> doorOpened(doors.size(), false), doorClosed(doors.size(), false);
    const double start = Value(GameData::Money());
    engine::LogCapture log;
    int generations = 0;
    std::vector<int> cycles(staff.size(), 0), errands(staff.size(), 0);
    std::vector<float> lastTime(staff.size(), 0), away(staff.size(), 0);
    std::vector<bool> wasWorking(staff.size(), true), wasChoosing(staff.size(), false);
    std::set<const IFsmState*> seated;
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    const int perSecond = static_cast<int>(1 / dt + 0.5f);
    for (int frame = 0; frame < frames; ++frame) {
        float timer = stations->time;
        const auto* signing = dynamic_cast<const RoleState_President_Work*>(
            RoleFsmManager::Instance()->presidentFsm()->CurrentState());
        float signingTime = signing ? signing->time : 0;
        int desk = office.FolderCount(), signedBefore = GameData::SignedFiles();
        Step(1, dt);
        if (stations->time < timer) ++generations;
        // The president ticks before any secretary: a cycle that ends signs from the desk pile
        // of the frame before.
        int signedNow = GameData::SignedFiles() - signedBefore;
        bool cycleEnded = signing && !president->IsMoving() && signing->time < signingTime;
        run.signings += cycleEnded;
        if (signedNow != (cycleEnded ? std::min(desk, perSigning) : 0)) {
            ADD_FAILURE() << "at frame " << frame << " the president signed " << signedNow
                          << " with " << desk << " on the desk"
                          << (cycleEnded ? " at the end of a cycle" : " in mid-cycle");
            return run;
        }
        for (size_t d = 0; d < doors.size(); ++d) {
            bool open = doors[d]->DoorStatus() != Door::EDoorStatus::Close;
            doorOpened[d] = doorOpened[d] || open;
            doorClosed[d] = doorClosed[d] || (doorOpened[d] && !open);
        }
        std::map<const RoomEntity*, std::set<int>> held;
        for (size_t k = 0; k < staff.size(); ++k) {
            const IFsmState* state = StateOf(k);
            auto* work = dynamic_cast<const RoleState_Staff_Work*>(state);
            // A cycle ends when the running time drops while the worker stays at work.
            if (work && wasWorking[k] && work->time < lastTime[k]) ++cycles[k];
            lastTime[k] = work ? work->time : 0;
            wasWorking[k] = work != nullptr;
            if (dynamic_cast<const RoleState_Staff_PutFile*>(state) && away[k] == 0) ++run.carried;
            away[k] = work ? 0 : away[k] + dt;
            bool choosing = dynamic_cast<const RoleState_Staff_Idle*>(state) != nullptr;
            if (work) errands[k] = 0;
            errands[k] += choosing && !wasChoosing[k];
            wasChoosing[k] = choosing;
            run.longestAway = std::max(run.longestAway, away[k]);
            engine::Vector3 p = staff[k]->transform()->position();
            EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
            if (away[k] >= errandBound * static_cast<float>(std::max(1, errands[k]))) {
                ADD_FAILURE() << staff[k]->gameObject()->name << " of station "
                              << staff[k]->StationId() << " away for " << away[k] << " s, "
                              << errands[k] << " rooms chosen, in "
                              << RoleFsmManager::Instance()->roleFsms()[k]->CurrentStateName()
                              << (staff[k]->IsMoving() ? ", walking, " : ", standing, ")
                              << engine::Vector3::Distance(p, staff[k]->Destination())
                              << " m from where it is bound";
                return run;
            }
            // Every visitor holding a spot holds its own, and the spot is marked taken.
            const auto* acting = ActingOf(state);
            if (!acting || acting->spotId < 0 || !acting->room) continue;
            if (!held[acting->room.get()].insert(acting->spotId).second) {
                ADD_FAILURE() << "two visitors hold spot " << acting->spotId << " of "
                              << acting->room->gameObject()->name << " at frame " << frame;
                return run;
            }
            EXPECT_TRUE(acting->room->IsSpotTaken(acting->spotId));
            if (!staff[k]->IsMoving() && seated.insert(acting).second) ++run.visitsAtSpot;
            if (staff[k]->IsMoving()) seated.erase(acting);
        }
        if (frame % perSecond != 0) continue;
        double stored = 0;
        int piles = 0, inHands = 0;
        for (auto& [id, station] : stations->Stations()) {
            stored += station->StoredFiles;
            piles += station->FolderCount();
            EXPECT_GE(station->FolderCount(), 0) << "station " << id;
        }
        for (const auto& secretary : RoleFsmManager::Instance()->Secretaries())
            inHands += secretary->FolderCount;
        for (const auto& worker : staff) inHands += worker->RoleTargetRoom == RoomType::President;
        // One generation each time the timer passes 6 s.
        const float elapsed = static_cast<float>(frame + 1) * dt;
        if (std::abs(generations - static_cast<int>(elapsed / 6.0f)) > 1) {
            ADD_FAILURE() << generations << " generations in " << elapsed << " s";
            return run;
        }
        double made = generations * perGeneration;
        if (std::abs(stored + piles + inHands + GameData::SignedFiles() - made) >
            1e-3 * (1 + made)) {
            ADD_FAILURE() << "after " << static_cast<float>(frame) * dt << " s: " << stored
                          << " stored, " << piles << " on piles, " << inHands << " in hands, "
                          << GameData::SignedFiles() << " signed of " << made << " made";
            return run;
        }
    }
    double earned = GameData::SignedFiles() * CycleIncome(0);
    for (size_t k = 0; k < staff.size(); ++k) {
        earned += cycles[k] * CycleIncome(staff[k]->StationId());
        run.cycles += cycles[k];
    }
    EXPECT_NEAR(Value(GameData::Money()), start + earned, 1e-4 * (start + earned));
    for (size_t d = 0; d < doors.size(); ++d) run.doorsOpenedAndClosed += doorClosed[d];
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << Errors(log);
    std::printf(
        "[ staff    ] %zu workers, %d cycles worked, %d documents carried, %d signed in %d "
        "cycles, %d visits at a spot, %d doors opened and closed, longest away %.1f s\n",
        staff.size(), run.cycles, run.carried, GameData::SignedFiles(), run.signings,
        run.visitsAtSpot, run.doorsOpenedAndClosed, static_cast<double>(run.longestAway));
    return run;
}

TEST_F(StaffSceneTest, DocumentsAreConservedPaidByTheTablesAndEveryVisitorHoldsItsOwnSpot) {
    StartWorld({0, 1, 2, 3, 4, 5, 7, 13, 14}, {{2, 3}, {3, 3}, {5, 3}});
    ASSERT_EQ(RoleFsmManager::Instance()->Staff().size(), 9u);
    EXPECT_EQ(RoomManager::Instance()->BreakRoomTypes().size(), 4u);
    Run run = Play(8 * 60, kFrame);
    // The loop ran: documents were carried and signed, workers took breaks at the rooms and
    // opened doors on their way.
    EXPECT_GT(run.carried, 0);
    EXPECT_GT(run.signings, 0);
    EXPECT_GT(GameData::SignedFiles(), 0);
    EXPECT_GT(run.visitsAtSpot, 0);
    EXPECT_GT(run.doorsOpenedAndClosed, 0);
}

// Every station built with all its work places (the rooms with all their spots), every
// secretary: five minutes of play in steps of 0.05 s hold the same checks, with the bound on
// time away widened for the queues.
TEST_F(StaffSceneTest, TheFullBuildingPlaysFiveMinutesWithEveryWorkerBackInTime) {
    const ExcelConfig& config = *ExcelConfig::Instance();
    std::vector<int> built;
    std::map<int, int> positions;
    for (const auto& row : config.Station.Data) {
        built.push_back(row.id);
        if (row.id == 1) continue;
        if (auto max = ExcelConfig::MaxPositionLevel(*config.OfficeLevelOf(row.id)))
            positions[row.id] = *max;
    }
    if (auto max = config.MaxSecretaryPositionLevel()) positions[1] = *max;
    StartWorld(built, positions);
    ASSERT_GT(RoleFsmManager::Instance()->Staff().size(), 50u);
    Run run = Play(5 * 60, 0.05f, kCrowdedErrandBound);
    EXPECT_GT(run.carried, 0);
    EXPECT_GT(run.visitsAtSpot, 0);
}

// A door's obstacle switched on near a worker standing at its desk rebuilds the mesh under the
// worker: its next walk still finds its route, to the pile and back to the desk, with nothing
// logged as unreachable.
TEST_F(StaffSceneTest, AWorkerStandingWhereTheMeshWasRebuiltStillWalksToItsPile) {
    StartWorld({0, 1, 2}, {});
    const auto& staff = RoleFsmManager::Instance()->Staff();
    ASSERT_EQ(staff.size(), 1u);
    RoleEntity* worker = staff[0].get();
    for (float t = 0; t < 5 && !(AtWork(0) && !worker->Agent->hasPath()); t += kFrame) Step();
    ASSERT_TRUE(AtWork(0));
    engine::Transform* desk = worker->TargetTrans.get();
    ASSERT_NE(desk, nullptr);

    engine::GameObject* leaf = engine::GameObject::Create("DoorLeaf");
    leaf->transform()->SetPosition(worker->transform()->position() + engine::Vector3{1.5f, 0, 0});
    auto* obstacle = leaf->AddComponent<engine::NavMeshObstacle>();
    obstacle->size = {0.3f, 2, 0.3f};
    for (float t = 0; t < 2 && !obstacle->isCarving(); t += kFrame) Step();
    ASSERT_TRUE(obstacle->isCarving());

    engine::Log::SetEnabled(true);
    engine::LogCapture log;
    StationEntity* station = StationManager::Instance()->GetStation(2);
    for (engine::Transform* to : {station->FolderPutNode(), desk}) {
        SCOPED_TRACE(to->gameObject()->name);
        worker->MoveToDestination(to, false);
        for (float t = 0; t < 10 && !worker->IsArrived(); t += kFrame) Step();
        EXPECT_TRUE(worker->IsArrived()) << "still " << engine::Vector3::Distance(
            worker->transform()->position(), to->position()) << " m away";
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << Errors(log);
}

TEST_F(StaffSceneTest, WithOnlyTheCanteenBuiltNoWorkerEverTakesABreak) {
    StartWorld({0, 1, 2, 3, 17}, {{2, 3}, {3, 3}});
    RoomManager* rooms = RoomManager::Instance();
    ASSERT_EQ(rooms->UnlockedRoomTypes, std::vector<int>{static_cast<int>(RoomType::Canteen)});
    EXPECT_FALSE(rooms->HasBreakRoom());
    const auto& staff = RoleFsmManager::Instance()->Staff();
    ASSERT_EQ(staff.size(), 6u);
    engine::LogCapture log;
    int cyclesEnded = 0;
    std::vector<float> lastTime(staff.size(), 0);
    for (int frame = 0; frame < static_cast<int>(3 * 60 / kFrame); ++frame) {
        Step();
        for (size_t k = 0; k < staff.size(); ++k) {
            const IFsmState* state = StateOf(k);
            ASSERT_TRUE(AtWork(k) || dynamic_cast<const RoleState_Staff_PutFile*>(state))
                << staff[k]->gameObject()->name << " left for " << state->StateName();
            auto* work = dynamic_cast<const RoleState_Staff_Work*>(state);
            if (work && work->time < lastTime[k]) ++cyclesEnded;
            lastTime[k] = work ? work->time : 0;
        }
    }
    // Enough cycles ended without a document for a break to have been drawn many times over.
    EXPECT_GT(cyclesEnded, 30);
    EXPECT_TRUE(rooms->RoleRoomDic.empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << Errors(log);
}

}  // namespace
}  // namespace worldtest

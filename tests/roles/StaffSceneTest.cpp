// Office workers on the real building: "Map1 Area" loaded headless with the shipped tables from
// a prepared save (the president's office, the secretariat, three ministries with three workers
// each, the restrooms, the staff lounge, the meeting room and the gym built). Over minutes of
// game time every document the timer makes is somewhere at every moment (stored, in a worker's
// hands, on a pile, with a secretary or signed), the balance grows by exactly the tables' income
// for the cycles worked and the folders signed, no two visitors ever hold one spot, and every
// worker who leaves its desk is back within a bound per errand. A save whose only room is the
// canteen never sends anyone on a break.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "roles/RoleFsmManager.h"
#include "roles/RoleFsm_Staff.h"
#include "roles/RoleState_Room_Base.h"
#include "roles/RoleState_Room_MeetingRoom.h"
#include "roles/RoleState_Staff_Idle.h"
#include "roles/RoleState_Staff_PutFile.h"
#include "roles/RoleState_Staff_Work.h"
#include "world/RoomEntity.h"
#include "world/RoomManager.h"
#include "world/WorldFixture.h"

namespace worldtest {
namespace {

using engine::LogLevel;
using Kelvo::Common::IFsmState;

constexpr int kTarget = 100000;  // the document counter's target, never reached here
constexpr float kFrame = 1.0f / 60.0f;
// Game seconds one errand away from the desk may take: a walk across the building and back
// (the farthest room is about 30 s away at the agents' speed), a wait in a queue behind a few
// colleagues, and the visit itself (at most 10 s at level 1). A worker back from the meeting
// room chooses another break before returning, so its time away is bounded per room visited.
constexpr float kErrandBound = 75.0f;

double Value(Money m) {
    return static_cast<double>(m.Mantissa) * Money::Pow10(m.Exponent);
}

// The per-cycle income the tables give a station at level 1: income per second x cycle time.
double CycleIncome(int stationId) {
    const Office_Level_Entity* row = ExcelConfig::Instance()->OfficeLevelOf(stationId)->Get(1);
    return Value(ColumnMoney(row->income, row->income_ten) * row->time);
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
    // Saves the built stations (each listed office with three workers), then loads the scene,
    // whose world manager starts the world; no error on the way.
    void StartWorld(const std::vector<int>& built, const std::vector<int>& fullOffices) {
        int count = ExcelConfig::Instance()->Station.Count();
        GameData::StationMap ones;
        for (int id = 0; id < count; ++id) ones[id] = 1;
        GameData::InitStationPositionDic(ones);
        for (int id : fullOffices)
            for (int k = 0; k < 2; ++k) GameData::StationPositionUp(id);
        std::vector<std::pair<int, int>> levels;
        for (int id : built) levels.emplace_back(id, 1);
        SaveLevels(levels, count);
        GameData::SetMaxSignFiles(kTarget);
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
};

TEST_F(StaffSceneTest, DocumentsAreConservedPaidByTheTablesAndEveryVisitorHoldsItsOwnSpot) {
    const std::vector<int> offices = {2, 3, 5};
    StartWorld({0, 1, 2, 3, 4, 5, 7, 13, 14}, offices);
    const auto& staff = RoleFsmManager::Instance()->Staff();
    ASSERT_EQ(staff.size(), 9u);
    RoomManager* rooms = RoomManager::Instance();
    EXPECT_EQ(rooms->BreakRoomTypes().size(), 4u);
    StationManager* stations = StationManager::Instance();

    // Documents the timer adds on each generation: file x 0.1 of every built station that is
    // not a room (the president's office and the secretariat included).
    double perGeneration = 0;
    for (auto& [id, station] : stations->Stations())
        if (station->GetRoomType() == RoomType::None && station->Level() > 0)
            perGeneration += station->File() * 0.1;
    ASSERT_GT(perGeneration, 0);
    const double start = Value(GameData::Money());
    const double perSigned = CycleIncome(0);

    engine::LogCapture log;
    int generations = 0;
    std::map<size_t, int> cycles;
    std::vector<float> lastTime(staff.size(), 0), away(staff.size(), 0);
    std::vector<bool> wasWorking(staff.size(), true), wasChoosing(staff.size(), false);
    std::vector<int> errands(staff.size(), 0);
    float longestAway = 0;
    int visitsAtSpot = 0, carried = 0;
    std::set<const IFsmState*> countedVisits;
    const int frames = static_cast<int>(8 * 60 / kFrame);
    for (int frame = 0; frame < frames; ++frame) {
        float timer = stations->time;
        Step();
        if (stations->time < timer) ++generations;
        for (size_t k = 0; k < staff.size(); ++k) {
            auto* work = dynamic_cast<const RoleState_Staff_Work*>(StateOf(k));
            // A cycle ends when the running time drops while the worker stays at work.
            if (work && wasWorking[k] && work->time < lastTime[k]) ++cycles[k];
            lastTime[k] = work ? work->time : 0;
            wasWorking[k] = work != nullptr;
            away[k] = work ? 0 : away[k] + kFrame;
            bool choosing = dynamic_cast<const RoleState_Staff_Idle*>(StateOf(k)) != nullptr;
            if (work) errands[k] = 0;
            errands[k] += choosing && !wasChoosing[k];
            wasChoosing[k] = choosing;
            longestAway = std::max(longestAway, away[k]);
            ASSERT_LT(away[k], kErrandBound * static_cast<float>(std::max(1, errands[k])))
                << staff[k]->gameObject()->name << " of station " << staff[k]->StationId()
                << " after frame " << frame << ", " << errands[k] << " rooms chosen";
            if (dynamic_cast<const RoleState_Staff_PutFile*>(StateOf(k)) && away[k] == kFrame)
                ++carried;
        }
        // Each room's spots: every visitor holding one holds its own, and it is marked taken.
        std::map<const RoomEntity*, std::set<int>> held;
        for (size_t k = 0; k < staff.size(); ++k) {
            const auto* acting = ActingOf(StateOf(k));
            if (!acting || acting->spotId < 0 || !acting->room) continue;
            ASSERT_TRUE(held[acting->room.get()].insert(acting->spotId).second)
                << "two visitors hold spot " << acting->spotId << " of "
                << acting->room->gameObject()->name << " at frame " << frame;
            EXPECT_TRUE(acting->room->IsSpotTaken(acting->spotId));
            if (!staff[k]->IsMoving() && countedVisits.insert(acting).second) ++visitsAtSpot;
            if (staff[k]->IsMoving()) countedVisits.erase(acting);
        }
        if (frame % 60 != 0) continue;
        // Every document is somewhere: stored, in a worker's hands, on a pile, carried by a
        // secretary or signed.
        double stored = 0;
        int piles = 0, inHands = 0;
        for (auto& [id, station] : stations->Stations()) {
            stored += station->StoredFiles;
            piles += station->FolderCount();
            ASSERT_GE(station->FolderCount(), 0) << "station " << id;
        }
        for (const auto& secretary : RoleFsmManager::Instance()->Secretaries())
            inHands += secretary->FolderCount;
        for (size_t k = 0; k < staff.size(); ++k)
            inHands += staff[k]->RoleTargetRoom == RoomType::President;
        ASSERT_NEAR(stored + piles + inHands + GameData::SignedFiles(), generations * perGeneration,
                    1e-3)
            << "after " << frame * kFrame << " s";
    }
    double earned = GameData::SignedFiles() * perSigned;
    for (auto [k, n] : cycles) earned += n * CycleIncome(staff[k]->StationId());
    EXPECT_NEAR(Value(GameData::Money()), start + earned, 1e-4 * (start + earned));
    // The loop ran: documents were carried and signed, and workers took breaks at the rooms.
    EXPECT_GT(carried, 0);
    EXPECT_GT(GameData::SignedFiles(), 0);
    EXPECT_GT(visitsAtSpot, 0);
    EXPECT_GT(longestAway, 0.0f);
    EXPECT_LE(rooms->RoleRoomDic.size(), staff.size());
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << Errors(log);
    std::printf(
        "[ staff    ] %d cycles worked, %d documents carried, %d signed, %d visits at a "
        "spot, longest away %.1f s\n",
        [&] {
            int n = 0;
            for (auto [k, c] : cycles) n += c;
            return n;
        }(),
        carried, GameData::SignedFiles(), visitsAtSpot, static_cast<double>(longestAway));
}

TEST_F(StaffSceneTest, WithOnlyTheCanteenBuiltNoWorkerEverTakesABreak) {
    StartWorld({0, 1, 2, 3, 17}, {2, 3});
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

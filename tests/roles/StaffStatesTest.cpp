// Office workers and their room visits in the small world of RolesFixture.h: stations 4 m apart,
// station 2 an office with three workers, station 3 a lounge with one spot and two queue points,
// station 4 an office with one worker (level 1: a cycle and a visit of 5 s). The document timer is
// stopped, so only the stored documents a test sets are carried.
#include <gtest/gtest.h>

#include <algorithm>

#include "roles/RoleFsm_Staff.h"
#include "roles/RoleState_Room_Lounge.h"
#include "roles/RoleState_Room_MeetingRoom.h"
#include "roles/RoleState_Room_Toilet.h"
#include "roles/RoleState_Staff_Idle.h"
#include "roles/RoleState_Staff_PutFile.h"
#include "roles/RoleState_Staff_Work.h"
#include "roles/RolesFixture.h"
#include "world/RoomEntity.h"
#include "world/RoomManager.h"

namespace rolestest {
namespace {

using engine::LogLevel;

constexpr int kOffice = 2, kRoom = 3;

// Visits are tested in two ways. With the role manager enabled, Step drives the workers' own
// machines; with it disabled, a test calls OnEnter, Tick and OnExit on its own visit objects while
// Step still moves the agents.
class StaffStatesTest : public RolesTest {
protected:
    // Stations 0 to 4 built; station 2 with three workers, station 3 a room of `roomType` with
    // `spots` spots (RoomEntity with two queue points 1 m apart before it).
    void Start(RoomType roomType = RoomType::Lounge, int spots = 1) {
        const int count = 5;
        // These tables decide that station 3 is a room and of which type, so they are installed
        // before the world is made and initialised.
        ExcelConfig::SetInstance(worldtest::Tables(count, {{kRoom, roomType}}));
        StationManager* manager = MakeWorld(count);
        Transform* root = manager->stationRoot.get();
        for (int id = 0; id < count; ++id) {
            Transform* st = root->GetChild(id);
            // Stations run along x from -16 for station 0 to 0 for station 4.
            st->SetPosition({4.0f * static_cast<float>(id) - 16, 0, -6});
            AddTo(st->gameObject(), "FolderPutNode")->transform()->SetLocalPosition({0, 0, 3});
        }
        AddTo(root->GetChild(0)->gameObject(), "FolderOpenNode", false);
        GameObject* room = root->GetChild(kRoom)->gameObject();
        GameObject* queue = AddTo(room, "LineUpNode");
        for (int k = 0; k < 2; ++k)
            AddTo(queue, "Point")->transform()->SetLocalPosition({0, 0, 2.0f + k});
        // Added after the queue node and its points, so they are already in place whenever the
        // component looks for them.
        room->AddComponent<RoomEntity>();
        manager->InitDataDic(count);
        SaveLevels({{0, 1}, {1, 1}, {kOffice, 1}, {kRoom, 1}, {4, 1}}, count);
        // Position levels start at 1, so two raises give three workers. The room needs one raise
        // fewer than its spots, hence the loop from 1. Both must precede Init, which creates the
        // staff from the saved levels.
        for (int k = 0; k < 2; ++k) GameData::StationPositionUp(kOffice);
        for (int k = 1; k < spots; ++k) GameData::StationPositionUp(kRoom);
        manager->Init();
        manager->SetEnabled(false);  // no new documents
        ASSERT_EQ(Station(kOffice)->Staffs().size(), 3u);
    }
    RoleEntity* Worker(int k) { return Station(kOffice)->Staffs().at(k).get(); }
    // Machines are numbered across stations: 0 to 2 match Worker(0) to Worker(2), and 3 is station
    // 4's worker.
    static Kelvo::Common::Fsm& Machine(int k) { return *Roles()->roleFsms().at(k); }
    // Null whenever the worker is in another state, so a caller must check it unless it knows the
    // worker is at its desk.
    static RoleState_Staff_Work* Work(int k) {
        return dynamic_cast<RoleState_Staff_Work*>(Machine(k).CurrentState());
    }
    RoomEntity* Room() { return Station(kRoom)->GetComponent<RoomEntity>(); }
    // Runs a visit state by hand, as its worker's machine would; true once it asks to end.
    static bool Tick(Kelvo::Common::Fsm& visit) {
        // The exit is asked for before the update, so the call that reports the end does not
        // advance the visit. The state asked for next is dropped; a test that cares calls
        // ShouldExit itself.
        if (visit.ShouldExit()) return true;
        visit.UpdateTick(1.0f / 60.0f);
        return false;
    }
    // Flattens mantissa and exponent into a double, which loses the low digits of large balances;
    // comparisons therefore need a tolerance.
    static double Value(Money m) {
        return static_cast<double>(m.Mantissa) * Money::Pow10(m.Exponent);
    }
};

TEST_F(StaffStatesTest, WorkersOfOneStationTakeWholeStoredDocumentsInTurnAndArePaidFirst) {
    Start();
    for (int k = 0; k < 4; ++k) Work(k)->workChance = 2;  // no breaks
    // Workers 0 and 1 take one whole document each, 2.3 to 1.3 to 0.3, and worker 2 finds less
    // than one.
    Station(kOffice)->StoredFiles = 2.3f;
    const double start = Value(GameData::Money());
    double income = 0;  // one cycle of every worker, station 4's included
    for (const auto& worker : Roles()->Staff()) income += Value(worker->IncomeMoney());
    ASSERT_GT(income, 0);
    const float cycle = Worker(0)->ArrestTime();
    int ticks = 0;
    // Work(0) is tested first because it turns null if the worker leaves. The loop stops with the
    // time at the full cycle but not yet handled, so that the single step after it is the one that
    // pays. 600 ticks are 10 s, twice the cycle.
    while (Work(0) && Work(0)->time < cycle && ticks < 600) {
        Step();
        ++ticks;
    }
    Step();  // the cycle's end: all four were seated at the same moment
    // The allowed error grows with the starting balance, and the fixed part covers a small one.
    EXPECT_NEAR(Value(GameData::Money()), start + income, 1e-6 * start + 1e-3);
    EXPECT_NEAR(Station(kOffice)->StoredFiles, 0.3f, 1e-5f);
    EXPECT_EQ(Worker(0)->RoleTargetRoom, RoomType::President);
    EXPECT_EQ(Worker(1)->RoleTargetRoom, RoomType::President);
    EXPECT_EQ(Worker(2)->RoleTargetRoom, RoomType::None) << "0.3 documents are not a folder";
    // The target room is set at the cycle's end, but the machine changes state one frame later.
    Step();
    EXPECT_TRUE(InState(Machine(0), typeid(RoleState_Staff_PutFile)));
    EXPECT_TRUE(Worker(0)->Tool()->gameObject()->activeSelf()) << "the folder is in its hands";
    EXPECT_TRUE(InState(Machine(2), typeid(RoleState_Staff_Work)));
    StepSeconds(8);
    EXPECT_EQ(AllFolders(), 2) << "both folders are on a pile, with a secretary or signed";
    EXPECT_TRUE(InState(Machine(0), typeid(RoleState_Staff_Work)));
    EXPECT_FALSE(Worker(0)->Tool()->gameObject()->activeSelf());
    EXPECT_EQ(Worker(0)->RoleTargetRoom, RoomType::None);
}

TEST_F(StaffStatesTest, WithOnlyACanteenBuiltNoBreakIsTakenAndTheCanteenIsNeverDrawn) {
    Start(RoomType::Canteen);
    engine::LogCapture log;
    for (int k = 0; k < 4; ++k) Work(k)->workChance = 0;  // every draw is a break
    // Thirty seconds hold about six cycles of 5 s per worker, so some 24 breaks are drawn in all.
    // With no documents stored, carrying a file is no reason to leave either.
    for (int frame = 0; frame < 60 * 30; ++frame) {
        Step();
        for (int k = 0; k < 4; ++k) {
            ASSERT_TRUE(InState(Machine(k), typeid(RoleState_Staff_Work)))
                << "worker " << k << " at frame " << frame;
            EXPECT_NE(Roles()->Staff()[k]->RoleTargetRoom, RoomType::Canteen);
        }
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << worldtest::Errors(log);
}

TEST_F(StaffStatesTest, WithALoungeBuiltACycleWithoutDocumentsCanEndInABreak) {
    Start(RoomType::Lounge);
    for (int k = 0; k < 4; ++k) Work(k)->workChance = 0;
    bool visited = false;
    // One visit by one worker is enough, so the loop stops at the first.
    for (int frame = 0; frame < 60 * 30 && !visited; ++frame) {
        Step();
        for (int k = 0; k < 4; ++k) visited |= InState(Machine(k), typeid(RoleState_Room_Lounge));
    }
    EXPECT_TRUE(visited);
}

TEST_F(StaffStatesTest, FourVisitorsToAOneSpotRoomQueueOnItsTwoPointsAndTakeTheSpotInTurn) {
    Start();
    Roles()->SetEnabled(false);  // the visits are run by hand
    std::vector<RoleEntity*> visitors = {Worker(0), Worker(1), Worker(2),
                                         Station(4)->Staffs().at(0).get()};
    std::vector<std::unique_ptr<RoleState_Room_Lounge>> visits;
    // Entering inside the loop fixes the order of arrival: the first visitor gets the only spot
    // and the other three join the queue in index order.
    for (RoleEntity* v : visitors) {
        v->RoleTargetRoom = RoomType::Lounge;
        visits.push_back(std::make_unique<RoleState_Room_Lounge>(v));
        visits.back()->OnEnter();
    }
    RoomEntity* room = Room();
    EXPECT_TRUE(room->IsSpotTaken(0)) << "the spot is reserved when it is chosen";
    ASSERT_EQ(room->LineUpRoles.size(), 3u);
    StepSeconds(6);  // everyone reaches its point
    for (auto& visit : visits) Tick(*visit);
    Transform* second = room->GetLineUpTrans(1);
    // Visitor 2 is second in the queue and visitor 3 third. With only two points, the third place
    // falls back to the last point, index 1.
    for (int k = 2; k < 4; ++k)
        EXPECT_LT(engine::Vector3::Distance(visitors[k]->transform()->position(),
                                            visitors[k]->Destination()),
                  0.1f);
    EXPECT_LT(engine::Vector3::Distance(visitors[2]->Destination(), visitors[3]->Destination()),
              0.01f)
        << "the third and the fourth both wait on the last point";
    EXPECT_NEAR(visitors[3]->Destination().z, second->position().z, 0.01f);

    // Holds the frame in which each visit ended, or -1 while it runs. An ended visit is skipped,
    // so it is not ticked again after OnExit.
    std::vector<int> ended(visitors.size(), -1);
    std::vector<float> atSpot(visitors.size(), 0);
    for (int frame = 0; frame < 60 * 90; ++frame) {
        int holding = 0;
        for (size_t k = 0; k < visits.size(); ++k) {
            if (ended[k] >= 0) continue;
            auto* acting =
                dynamic_cast<RoleState_Room_Base::RoleState_Acting*>(visits[k]->CurrentState());
            // Sampled before this visit's own tick, so the frame in which it is found to have
            // ended still counts.
            if (acting && acting->spotId == 0) ++holding;
            // Frames spent walking to the spot are left out, so the total can be compared with the
            // station's visit time; the 0.1 s allowed is six frames.
            if (acting && !visitors[k]->IsMoving()) atSpot[k] += 1.0f / 60.0f;
            if (Tick(*visits[k])) {
                ended[k] = frame;
                visits[k]->OnExit();
            }
        }
        ASSERT_LE(holding, 1) << "frame " << frame;
        // The world advances once per round, after all four visits have ticked, as agents move
        // between two updates of the machines.
        Step();
    }
    for (size_t k = 0; k < visits.size(); ++k) {
        EXPECT_GE(ended[k], 0) << "visitor " << k << " never finished";
        EXPECT_NEAR(atSpot[k], Station(kRoom)->Time(), 0.1f) << "visitor " << k;
    }
    EXPECT_TRUE(std::is_sorted(ended.begin(), ended.end())) << "the queue is served in order";
    EXPECT_FALSE(room->IsSpotTaken(0));
    EXPECT_TRUE(room->LineUpRoles.empty());
    EXPECT_TRUE(RoomManager::Instance()->RoleRoomDic.empty());
}

// Spots that come free together go to the queue together: a visitor given a spot leaves the
// queue at once, so the next in line takes the next spot without waiting for that walk.
TEST_F(StaffStatesTest, TwoSpotsFreedTogetherGoToTheTwoWaitingVisitorsAtOnce) {
    Start(RoomType::Lounge, 2);
    Roles()->SetEnabled(false);  // the visits are run by hand
    std::vector<RoleEntity*> visitors = {Worker(0), Worker(1), Worker(2),
                                         Station(4)->Staffs().at(0).get()};
    std::vector<std::unique_ptr<RoleState_Room_Lounge>> visits;
    for (RoleEntity* v : visitors) {
        v->RoleTargetRoom = RoomType::Lounge;
        visits.push_back(std::make_unique<RoleState_Room_Lounge>(v));
        visits.back()->OnEnter();
    }
    RoomEntity* room = Room();
    ASSERT_EQ(room->LineUpRoles.size(), 2u) << "two spots taken, two visitors waiting";
    for (auto& visit : visits) Tick(*visit);  // the first two turn to their spots
    StepSeconds(1);
    // Both exits come before either waiting visitor is ticked, so the two spots really are free at
    // the same moment.
    for (int k : {0, 1}) visits[k]->OnExit();  // and their visits end early
    EXPECT_EQ(room->GetFreeSpot(), 0);
    // There is no Step here, so no agent moves between these ticks. A queue that waited for the
    // first visitor to walk off would leave the second still waiting.
    for (int frame = 0; frame < 3; ++frame)
        for (int k : {2, 3}) Tick(*visits[k]);
    EXPECT_TRUE(room->LineUpRoles.empty());
    for (int k : {2, 3}) {
        auto* acting =
            dynamic_cast<RoleState_Room_Base::RoleState_Acting*>(visits[k]->CurrentState());
        ASSERT_NE(acting, nullptr) << "visitor " << k << " still waits";
        EXPECT_TRUE(visitors[k]->IsMoving()) << "visitor " << k << " is on its way";
        EXPECT_TRUE(room->IsSpotTaken(acting->spotId));
    }
    // -1 means that no spot is free: the two visitors hold different spots, since sharing one
    // would leave the other open.
    EXPECT_EQ(room->GetFreeSpot(), -1);
}

TEST_F(StaffStatesTest, AToiletBreakWithoutToiletsEndsOnTheNextTickWithoutAWalk) {
    Start();
    Roles()->SetEnabled(false);
    RoleEntity* worker = Worker(0);
    // Stopped first, so that any movement seen after OnEnter must have been started by the visit.
    worker->StopMove("work");
    worker->RoleTargetRoom = RoomType::Toilet;
    RoleState_Room_Toilet visit(worker);
    visit.OnEnter();
    EXPECT_FALSE(worker->IsMoving());
    // Asked without a single update in between: the missing room is already settled on entering,
    // and the worker is sent to work. It also leaves no entry in the room map.
    EXPECT_EQ(visit.ShouldExit(), Kelvo::Common::IFsmState::StateType<RoleState_Staff_Work>());
    EXPECT_TRUE(RoomManager::Instance()->RoleRoomDic.empty());
}

TEST_F(StaffStatesTest, EveryMeetingStartsInTheQueueAndEndsInChoosingTheNextBreak) {
    Start(RoomType::MeetingRoom);
    Roles()->SetEnabled(false);
    RoleEntity* worker = Worker(0);
    worker->RoleState = RoleState::Idle;
    RoleState_Room_MeetingRoom visit(worker);
    // The same visit object is entered twice. The second round shows that OnEnter goes back to the
    // queue state instead of resuming where the first meeting stopped.
    for (int meeting = 0; meeting < 2; ++meeting) {
        SCOPED_TRACE(meeting);
        visit.OnEnter();
        // Must hold before the typeid below, which dereferences the pointer.
        ASSERT_NE(visit.CurrentState(), nullptr);
        EXPECT_EQ(typeid(*visit.CurrentState()),
                  typeid(RoleState_Room_MeetingRoom::RoleState_LineUp));
        bool ended = false;
        for (int frame = 0; frame < 60 * 30 && !ended; ++frame) {
            if (auto next = visit.ShouldExit()) {
                // The visit asks for the idle state, where the next break is chosen, and not for
                // work.
                EXPECT_EQ(next, Kelvo::Common::IFsmState::StateType<RoleState_Staff_Idle>());
                ended = true;
                break;
            }
            visit.UpdateTick(1.0f / 60.0f);
            Step();
        }
        ASSERT_TRUE(ended);
        // Leaving has to free the spot and hide the bubble; with a single spot, one still taken
        // would keep the second meeting in the queue until the 30 s run out.
        visit.OnExit();
        EXPECT_FALSE(Room()->IsSpotTaken(0));
        EXPECT_FALSE(worker->FindLocationBubble()->activeSelf());
    }
}

}  // namespace
}  // namespace rolestest

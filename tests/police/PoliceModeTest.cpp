// The police mode's rules on small worlds built in code (no navigation mesh, so nothing drives):
// which criminal a car is given, what an arrest counts, the car's start, wake-up and touch
// rules, the thief's waypoint choice and speed, the pedestrian without areas, the route line
// and the tip.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "framework/event/EventSystem.h"
#include "police/Agent_Criminal.h"
#include "police/Agent_NPC.h"
#include "police/Agent_Police.h"
#include "police/CriminalSystem.h"
#include "police/HideWaypointMesh.h"
#include "police/NavmeshPathDraw.h"
#include "police/StationSystem.h"
#include "police/ThiefController.h"
#include "police/TipsClickHandler.h"
#include "police/WaypointsManager.h"
#include "state/GameData.h"
#include "support/EngineFixture.h"
#include "support/NewGameSave.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The two helpers bypass the systems' own spawning and write straight into the singletons' lists,
// so each test decides who is registered, in what order, and whether a frame has run in between.
// Nothing here moves by itself: distances are exactly the positions a test sets.
class PoliceModeTest : public testsupport::EngineTest {
protected:
    // A criminal at `at`, at large in the criminal list.
    Agent_Criminal* Criminal(Vector3 at, const std::string& name = "Criminal") {
        GameObject* go = GameObject::Create(name);
        go->tag = "Criminal";
        go->transform()->SetPosition(at);
        go->AddComponent<engine::CapsuleCollider>();
        auto* c = go->AddComponent<Agent_Criminal>();
        // The list entry and the count have to be raised together. The tests expect currentCount
        // to fall by one for each listed criminal that is arrested or destroyed, so adding only
        // one of the two would leave the count wrong from the start.
        CriminalSystem::Instance()->criminals.emplace_back(c);
        CriminalSystem::Instance()->currentCount += 1;
        return c;
    }
    // A registered car at `at` with a route line, asleep never, tipping never.
    Agent_Police* Car(Vector3 at, bool registered = true) {
        GameObject* go = GameObject::Create("Car");
        go->transform()->SetPosition(at);
        GameObject* line = GameObject::Create("PathLine", go->transform());
        line->AddComponent<engine::LineRenderer>();
        auto* draw = line->AddComponent<NavmeshPathDraw>();
        auto* car = go->AddComponent<Agent_Police>();
        // The route line must be in place before the registration below, because AddPolice can
        // hand the car a criminal at once, and a new target is also written to
        // pathDraw->destination.
        car->pathDraw = draw;
        car->sleepChance = 0;
        car->tipsAppearChance = 0;
        // Passing false lets a test run the car's start, or place criminals, before the car can be
        // given a target by registration.
        if (registered) StationSystem::Instance()->AddPolice(car);
        return car;
    }
    testsupport::NewGameSave save;
};

TEST_F(PoliceModeTest, ACarIsGivenTheNearestCriminalWithoutACarElseTheNearest) {
    // The car stands at the origin, so the distances are 1 and 9. The nearer criminal already has
    // a car, so the farther one wins; once both have one, distance alone decides and the nearer is
    // returned.
    Agent_Criminal* nearBusy = Criminal({1, 0, 0}, "NearBusy");
    Agent_Criminal* far = Criminal({9, 0, 0}, "Far");
    // A bare object is enough as the owner here: the choice depends on whether police is set, not
    // on what it points at.
    nearBusy->police = GameObject::Create("OtherCar");
    Agent_Police* car = Car({0, 0, 0}, false);
    EXPECT_EQ(CriminalSystem::Instance()->GetClosestCriminal(car), far);
    far->police = nearBusy->police;
    EXPECT_EQ(CriminalSystem::Instance()->GetClosestCriminal(car), nearBusy);
    // A criminal destroyed by other means leaves the list, and the count follows.
    engine::Object::DestroyImmediate(nearBusy->gameObject());
    engine::Object::DestroyImmediate(far->gameObject());
    // No frame is stepped after the destruction, so the list and the count must already be right
    // when this query returns, without waiting for an update.
    EXPECT_EQ(CriminalSystem::Instance()->GetClosestCriminal(car), nullptr);
    EXPECT_EQ(CriminalSystem::Instance()->currentCount, 0);
    EXPECT_TRUE(CriminalSystem::Instance()->criminals.empty());
}

TEST_F(PoliceModeTest, AnArrestIsCountedAndAnnouncedOnceAndOnlyForACriminalAtLarge) {
    int announced = 0;
    Kelvo::Event::EventSystem::AddListener("OnCriminalArrested", this, "count",
                                           [&] { ++announced; });
    Agent_Criminal* c = Criminal({0, 0, 0});
    GameObject* stranger = GameObject::Create("Stranger");
    // This component has the right type but was never put in the criminals list, so BeenArrested
    // has to decide by membership in that list, not by type.
    auto* notListed = stranger->AddComponent<Agent_Criminal>();
    const int before = GameData::ArrestedCriminalCount();
    // Of the four calls only the first may count. The criminal leaves the list with it, so the
    // repeat is refused just like the unlisted one and null. A second success would show as two
    // announcements and a currentCount of -1.
    EXPECT_TRUE(CriminalSystem::Instance()->BeenArrested(c));
    EXPECT_FALSE(CriminalSystem::Instance()->BeenArrested(c));
    EXPECT_FALSE(CriminalSystem::Instance()->BeenArrested(notListed));
    EXPECT_FALSE(CriminalSystem::Instance()->BeenArrested(nullptr));
    EXPECT_EQ(GameData::ArrestedCriminalCount(), before + 1);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(CriminalSystem::Instance()->currentCount, 0);
}

TEST_F(PoliceModeTest, InitReadsTheBaseNumbersOnceAndWithoutSpawnPointsSaysSoOnce) {
    // The guide is completed and a prefab is set so that the absent spawn points are the one thing
    // that stops spawning.
    GameData::CompleteGuide();
    CriminalSystem* cs = CriminalSystem::Instance();
    cs->criminalPrefab = {"criminal_0"};
    engine::LogCapture log;
    cs->Init();
    EXPECT_EQ(cs->maxCount, 1);
    EXPECT_FLOAT_EQ(cs->spawnInterval, 5);
    // Four differs from the base value of 1, so a second Init that read the base numbers again
    // would be noticed.
    cs->maxCount = 4;
    cs->Init();  // a second call neither resets nor starts a second spawn sequence
    EXPECT_EQ(cs->maxCount, 4);
    EXPECT_EQ(cs->RunningSequenceCount(), 1);
    // Twelve seconds cover more than two intervals of 5 s, so a message count of 1 shows that it
    // is not repeated at each attempt.
    StepSeconds(12);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no criminal can spawn"), 1);
    EXPECT_EQ(cs->currentCount, 0);
    // SpawnFirstCriminal without a guide route: a message and no criminal.
    EXPECT_EQ(cs->SpawnFirstCriminal(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Waypoints_Guide"), 1);
}

TEST_F(PoliceModeTest, CriminalsSpawnUpToTheMaximumAtTheIntervalOnceTheGuideIsDone) {
    CriminalSystem* cs = CriminalSystem::Instance();
    GameObject* root = GameObject::Create("WaypointRoot");
    GameObject* group = GameObject::Create("SpawnPoints", root->transform());
    // The spawn point hangs under a child named SpawnPoints of the waypoint root. Its position is
    // unlike the origin, so a criminal left at the default position would fail the check below.
    GameObject::Create("Spawn_0", group->transform())->transform()->SetPosition({7, 0, 3});
    cs->waypointRoot = root;
    cs->criminalPrefab = {"criminal_0"};
    cs->Init();  // one at large at a time, every 5 s
    StepSeconds(3);
    EXPECT_EQ(cs->currentCount, 0) << "spawned before the first-run guide was completed";
    GameData::CompleteGuide();
    // One frame is enough after the guide: the spawn sequence is waiting for its completion and
    // makes its first attempt at once, not after a full interval.
    Step();
    ASSERT_EQ(cs->currentCount, 1);
    EXPECT_EQ(cs->criminals.front()->transform()->position(), Vector3(7, 0, 3));
    // Six seconds include the attempt at about 5 s, which must be skipped because one criminal is
    // already at large.
    StepSeconds(6);
    EXPECT_EQ(cs->currentCount, 1) << "the maximum was passed";
    // An arrest frees the place; it is filled at the next attempt, not before.
    Agent_Criminal* first = cs->criminals.front().get();
    // The pointer is fetched beforehand because BeenArrested takes the criminal out of the list.
    // The call frees the place in the count; destroying the object afterwards must not lower the
    // count again.
    cs->BeenArrested(first);
    engine::Object::DestroyImmediate(first->gameObject());
    // Counted from the first spawn, attempts fall at about 5 s and 10 s. The arrest comes at 6 s,
    // so 3.5 s more reaches 9.5 s with nobody spawned, and the next second passes 10 s and fills
    // the place.
    StepSeconds(3.5f);
    EXPECT_EQ(cs->currentCount, 0);
    StepSeconds(1);
    EXPECT_EQ(cs->currentCount, 1);
}

TEST_F(PoliceModeTest, AssigningACriminalStartsTheChaseOfAnIdleCarAndLinksBothSides) {
    Agent_Police* car = Car({0, 0, 0}, false);
    Step();  // the car's start
    ASSERT_EQ(car->state, VehicleState::Idle);
    Agent_Criminal* c = Criminal({20, 0, 0});
    // Registration itself makes the assignment: no frame runs before the checks, so target, route
    // destination, the criminal's police and the state must all be set within this call.
    StationSystem::Instance()->AddPolice(car);
    EXPECT_EQ(car->Target(), c->gameObject());
    EXPECT_EQ(car->pathDraw->destination.get(), c->gameObject());
    EXPECT_EQ(c->police.get(), car->gameObject());
    EXPECT_EQ(car->state, VehicleState::Chasing);
    // Letting go clears the criminal's side too.
    car->Target(nullptr);
    EXPECT_EQ(c->police.get(), nullptr);
    // Registering twice keeps one entry.
    StationSystem::Instance()->AddPolice(car);
    StationSystem::Instance()->AddPolice(car);
    EXPECT_EQ(StationSystem::Instance()->policeList.size(), 1u);
    EXPECT_EQ(StationSystem::Instance()->polices.size(), 1u);
}

TEST_F(PoliceModeTest, TheStartSwitchToChasingLeavesASleepingCarAsleep) {
    Agent_Police* car = Car({0, 0, 0}, false);
    Step();
    car->state = VehicleState::Sleeping;
    // One second runs past the 0.5 s at which a waiting car switches to Chasing, so the delayed
    // switch has had its chance to disturb the sleeper.
    StepSeconds(1);
    EXPECT_EQ(car->state, VehicleState::Sleeping);
    // Without a target a waiting car switches to Chasing at 0.5 s and back to Idle next frame.
    Agent_Police* other = Car({5, 0, 0}, false);
    StepSeconds(0.6f);
    EXPECT_EQ(other->state, VehicleState::Idle);
}

TEST_F(PoliceModeTest, ANewCriminalGoesToTheNearestCarThatIsFreeAndAwake) {
    Agent_Police* asleep = Car({1, 0, 0});
    Agent_Police* busy = Car({2, 0, 0});
    Agent_Police* free = Car({30, 0, 0});
    Agent_Police* alsoFree = Car({40, 0, 0});
    // The cars' start runs before any state is set by hand and before a criminal exists, so
    // neither the start nor the registration interferes with the setup.
    Step();
    asleep->state = VehicleState::Sleeping;
    Agent_Criminal* first = Criminal({0, 0, 0}, "First");
    busy->AssignCriminal(first);
    Agent_Criminal* c = Criminal({0, 0, 0});
    // The cars lie 1, 2, 30 and 40 from the criminal. The first is asleep and the second has a
    // target, so the one at 30 is chosen although two are nearer. The helper only lists a
    // criminal; this call is what offers it to the cars.
    StationSystem::Instance()->StartArrestingCriminal(c);
    EXPECT_EQ(free->Target(), c->gameObject());
    EXPECT_EQ(alsoFree->Target(), nullptr);
    EXPECT_EQ(asleep->Target(), nullptr);
}

TEST_F(PoliceModeTest, OnlyFiveCarsMaySleepAtOnce) {
    for (int i = 0; i < 6; ++i) Car({static_cast<float>(i) * 10, 0, 0});
    Step();
    auto& cars = StationSystem::Instance()->policeList;
    for (int i = 0; i < 5; ++i) {
        // Asked with 0, 1, 2, 3 and 4 cars asleep the answer is yes; with five asleep it is no,
        // though the sixth car is still awake.
        EXPECT_TRUE(StationSystem::Instance()->IsAbleSleep()) << i;
        cars[static_cast<size_t>(i)]->state = VehicleState::Sleeping;
    }
    EXPECT_FALSE(StationSystem::Instance()->IsAbleSleep());
}

TEST_F(PoliceModeTest, ACatchStartsTheArrestOnceAndTheCaughtCriminalIsNoOtherCarsTarget) {
    Agent_Criminal* c = Criminal({0, 0, 1.5f});
    Agent_Criminal* other = Criminal({50, 0, 0}, "Other");
    Agent_Police* car = Car({0, 0, 0});
    Agent_Police* rival = Car({0, 0, -10});
    Step();
    car->AssignCriminal(c);
    // Both cars are pointed at the same criminal explicitly, since the choice made at registration
    // prefers a criminal without a car and could separate them.
    rival->AssignCriminal(c);
    StepSeconds(0.5f);
    // Exactly the catch distance keeps chasing.
    EXPECT_EQ(car->state, VehicleState::Chasing);
    EXPECT_EQ(GameData::ArrestedCriminalCount(), 0);
    // The catch needs a distance below 1.5, so 1.4 triggers it in the next frame while the rival,
    // 11.4 away, stays out of reach.
    c->transform()->SetPosition({0, 0, 1.4f});
    Step();
    EXPECT_TRUE(car->IsArresting());
    EXPECT_EQ(car->state, VehicleState::Idle);
    EXPECT_EQ(GameData::ArrestedCriminalCount(), 1);
    EXPECT_FALSE(c->enabled());
    // The rival is redirected in the same frame as the catch; otherwise it would go on chasing a
    // criminal that is no longer at large.
    EXPECT_EQ(rival->Target(), other->gameObject());
    EXPECT_EQ(c->police.get(), car->gameObject());
    // A tap during the arrest changes nothing.
    car->WakeUp();
    EXPECT_EQ(car->state, VehicleState::Idle);
    EXPECT_EQ(car->Target(), c->gameObject());
    // The arrest ends (no station registry here: it takes no ring time) with the criminal gone
    // and the car after the one left.
    StepSeconds(2);
    EXPECT_FALSE(car->IsArresting());
    EXPECT_EQ(GameData::ArrestedCriminalCount(), 1);
    EXPECT_EQ(CriminalSystem::Instance()->criminals.size(), 1u);
    EXPECT_EQ(car->Target(), other->gameObject());
    EXPECT_EQ(car->state, VehicleState::Chasing);
}

// An arrest that takes no ring time ends before the officer's appear would switch to its loop
// (a second after the appear): the switch is dropped with the appear and never comes over the
// officer's leaving. The players sit beside the officer, not under it, so putting the officer
// away does not stop a late loop.
TEST_F(PoliceModeTest, AnOfficerWhoLeavesDuringTheAppearIsNotSwitchedToTheLoopAfterwards) {
    // At distance 1 the criminal is already within the catch distance of 1.5, so the arrest begins
    // without anything having to drive.
    Agent_Criminal* c = Criminal({0, 0, 1});
    Agent_Police* car = Car({0, 0, 0});
    car->policeInstance = GameObject::Create("Officer", car->transform());
    auto player = [&](const char* name) {
        GameObject* go = GameObject::Create(name, car->transform());
        auto* p = go->AddComponent<engine::FeedbackPlayer>();
        // Since such a player does not end by itself, IsPlaying turning false means it was
        // stopped, and a wrongly started loop would still be playing at the final check.
        p->loop = true;  // plays until stopped
        return p;
    };
    car->appera = player("Appear");
    car->loop = player("Loop");
    car->disappear = player("Disappear");
    auto StepUntil = [](const auto& done, float seconds) {
        for (float t = 0; t < seconds && !done(); t += 1.0f / 60.0f) Step();
        return done();
    };
    Step();
    car->AssignCriminal(c);
    ASSERT_TRUE(StepUntil([&] { return car->IsArresting(); }, 1));
    ASSERT_TRUE(StepUntil([&] { return car->appera->IsPlaying(); }, 1));
    // The limit of 0.9 s stays below the one second after which the loop would begin. A later
    // leaving would miss the case under test, as the switch would already have happened.
    ASSERT_TRUE(StepUntil([&] { return car->disappear->IsPlaying(); }, 0.9f))
        << "the officer did not leave within the appear";
    EXPECT_FALSE(car->loop->IsPlaying());
    StepSeconds(1.5f);  // well past the switch's time
    EXPECT_FALSE(car->IsArresting());
    EXPECT_TRUE(car->disappear->IsPlaying());
    EXPECT_FALSE(car->loop->IsPlaying()) << "the loop came after the officer left";
}

TEST_F(PoliceModeTest, ATouchRetargetsOnlyOntoACriminalAtLargeFarBeyondTheCurrentTarget) {
    Agent_Criminal* far = Criminal({100, 0, 0}, "Far");
    Agent_Criminal* touched = Criminal({1, 0, 0}, "Touched");
    Agent_Police* car = Car({0, 0, 0}, false);
    Step();
    car->AssignCriminal(far);
    GameObject* stranger = GameObject::Create("Stranger");
    stranger->tag = "Criminal";
    stranger->AddComponent<Agent_Criminal>();  // not at large: never spawned
    // The stranger carries the right tag and component, so only the check against the list of
    // criminals at large can reject it.
    car->OnTriggerEnter(stranger->AddComponent<engine::CapsuleCollider>());
    EXPECT_EQ(car->Target(), far->gameObject());
    // With the current target 100 away the touch changes the target, and both sides of the link
    // must follow: the old criminal is released and the new one names this car. Below, the same
    // touch with the target 20 away changes nothing, so the change distance lies between the two.
    car->OnTriggerEnter(touched->gameObject()->GetComponent<engine::CapsuleCollider>());
    EXPECT_EQ(car->Target(), touched->gameObject());
    EXPECT_EQ(car->pathDraw->destination.get(), touched->gameObject());
    EXPECT_EQ(touched->police.get(), car->gameObject());
    EXPECT_EQ(far->police.get(), nullptr);
    // Within the change distance the target stays.
    far->police = nullptr;
    car->AssignCriminal(far);
    far->transform()->SetPosition({20, 0, 0});
    car->OnTriggerEnter(touched->gameObject()->GetComponent<engine::CapsuleCollider>());
    EXPECT_EQ(car->Target(), far->gameObject());
}

TEST_F(PoliceModeTest, AWokenCarTakesTheNearestCriminal) {
    Agent_Criminal* nearC = Criminal({3, 0, 0}, "Near");
    Criminal({30, 0, 0}, "Far");
    Agent_Police* car = Car({0, 0, 0}, false);
    Step();
    car->state = VehicleState::Sleeping;
    // WakeUp picks the target and changes the state itself; the checks follow without a frame in
    // between. The car is not registered, so the choice does not depend on the station's list.
    car->WakeUp();
    EXPECT_EQ(car->state, VehicleState::Chasing);
    EXPECT_EQ(car->Target(), nearC->gameObject());
}

// A thief with waypoints in code, after the guide.
class ThiefTest : public PoliceModeTest {
protected:
    ThiefController* Thief(std::initializer_list<Vector3> points) {
        // The order matters: during the guide a thief walks the guide route instead, and the
        // tagged waypoints must exist before the thief's start in Step() looks for them and picks
        // its first target.
        GameData::CompleteGuide();
        for (Vector3 p : points) {
            GameObject* wp = GameObject::Create("Waypoint");
            wp->tag = "Waypoint";
            wp->transform()->SetPosition(p);
        }
        GameObject* go = GameObject::Create("Thief");
        auto* t = go->AddComponent<ThiefController>();
        Step();
        return t;
    }
};

TEST_F(ThiefTest, ASingleWaypointStaysTheTarget) {
    ThiefController* t = Thief({{0, 0, 5}});
    ASSERT_NE(t->currentTarget.get(), nullptr);
    GameObject* only = t->currentTarget.get();
    // With no alternative the current target must be returned again, not null, or the thief would
    // be left with nowhere to go.
    EXPECT_EQ(t->ChooseBestWaypoint(), only);
}

TEST_F(ThiefTest, NearAheadBeatsOffToTheSideAndBehindIsExcluded) {
    ThiefController* t = Thief({{0, 0, 5}, {5, 0, 5}, {0, 0, -5}});
    t->lastMovementDir = {0, 0, 1};
    // Without the random share the scores can be compared with exact numbers.
    t->randomFactor = 0;
    auto score = [&](Vector3 p) {
        for (GameObject* wp : GameObject::FindGameObjectsWithTag("Waypoint"))
            if (wp->transform()->position() == p) return t->ScoreWaypoint(wp);
        // No expected score is zero, so a waypoint that the position lookup fails to find makes
        // the check fail instead of passing by chance.
        return 0.0f;
    };
    // Straight ahead at distance 5 the score is -5 + 15 * 1 = 10.
    EXPECT_NEAR(score({0, 0, 5}), 10.0f, 1e-4f);
    // At 45 degrees the distance is 7.07 and the direction share 15 * 0.707 = 10.61; a further 30
    // is taken off, giving about -26.46, far below the waypoint ahead.
    EXPECT_NEAR(score({5, 0, 5}), -5 * 1.41421356f + 15 * 0.70710678f - 15 * 2, 1e-3f);
    // Minus infinity loses against every finite score, so a waypoint behind is not merely disliked
    // but ruled out.
    EXPECT_EQ(score({0, 0, -5}), -std::numeric_limits<float>::infinity());
}

TEST_F(ThiefTest, ASmoothingTimeOfZeroTakesTheGoalSpeedAtOnce) {
    ThiefController* t = Thief({{0, 0, 5}});
    // Smoothing that divided by this time would give infinity or NaN at zero; one frame must bring
    // the speed to exactly the goal of 3.
    t->speedSmoothTime = 0;
    t->wanderSpeed = 3;
    Step();
    EXPECT_FLOAT_EQ(t->currentSpeed, 3);
    EXPECT_TRUE(std::isfinite(t->currentSpeed));
}

TEST_F(PoliceModeTest, APedestrianWithoutWaypointAreasSaysSoOnceAndStays) {
    // Called only so that the manager exists, with no areas in it, before the pedestrian starts.
    WaypointsManager::Instance();
    engine::LogCapture log;
    GameObject* go = GameObject::Create("Pedestrian");
    auto* npc = go->AddComponent<Agent_NPC>();
    // A second spans many frames, so a single warning shows that the pedestrian does not complain
    // again in each update.
    StepSeconds(1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no waypoint areas"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(npc->state, VehicleState::Idle);
}

TEST_F(PoliceModeTest, TheRouteLineFindsItsMaterialAndLiesOnTheGroundsSurface) {
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.15f, 0});
    // The collider's top is at -0.15 + 0.2 / 2 = -0.05, and it reaches 50 to each side of the
    // origin. The point at x = 3 is therefore above it and the one at x = 500 is not.
    ground->transform()->SetLocalScale({100, 0.2f, 100});
    ground->AddComponent<engine::BoxCollider>();
    GameObject* go = GameObject::Create("PathLine");
    go->AddComponent<engine::LineRenderer>();
    auto* draw = go->AddComponent<NavmeshPathDraw>();
    ASSERT_NE(draw->lr.get(), nullptr);
    EXPECT_NE(draw->lr->sharedMaterial, nullptr) << "material/path_mat is not found";
    // The ground's top is at -0.05; its origin lies below at -0.15.
    Vector3 end = draw->OnGround({3, 0, 4});
    // The height comes from the surface that is hit, plus kLift, which must be positive so that
    // the line does not coincide with the ground.
    EXPECT_NEAR(end.y, -0.05f + NavmeshPathDraw::kLift, 1e-4f);
    EXPECT_GT(end.y, -0.05f);
    EXPECT_FLOAT_EQ(end.x, 3);
    // With no ground below, the point keeps its height.
    EXPECT_FLOAT_EQ(draw->OnGround({500, 2, 0}).y, 2);
}

TEST_F(PoliceModeTest, WaypointMarkersAreHiddenButStayActive) {
    GameObject* root = GameObject::Create("Waypoints");
    GameObject* wp = GameObject::Create("Waypoint", root->transform());
    wp->AddComponent<engine::MeshFilter>();
    auto* r = wp->AddComponent<engine::MeshRenderer>();
    // Added last, because the markers are hidden as soon as the component is added: no frame runs
    // before the check, so children created later would not be covered by it.
    root->AddComponent<HideWaypointMesh>();
    EXPECT_FALSE(r->enabled());
    EXPECT_TRUE(wp->activeInHierarchy());
}

TEST_F(PoliceModeTest, ATipPaysAtLeastOneAndOnlyOnce) {
    GameObject* go = GameObject::Create("Tip");
    auto* box = go->AddComponent<engine::BoxCollider>();
    auto* tip = go->AddComponent<TipsClickHandler>();
    // The payout checked below is exactly 1, the minimum to which a smaller share of the arrest
    // income is raised.
    tip->Init(Agent_Police::ArrestIncome() * Agent_Police::kTipRatio);
    const ::Money before = GameData::Money();
    tip->Collect();
    tip->Collect();
    // The object itself only goes away with the next frame, so the collider is switched off at
    // once to keep further taps from reaching it, and the second Collect must pay nothing.
    EXPECT_FALSE(box->enabled());
    EXPECT_EQ(GameData::Money().CompareTo(before + ::Money(1, 0)), 0);
    Step();
    EXPECT_EQ(GameObject::Find("Tip"), nullptr);
}

}  // namespace

// The shipped patrol scene "Map1 Area Patrol", headless: the mode starts after the world's
// start-up, a car chases and arrests the criminal, a dropped tip and a sleeping car answer a
// player's tap, a long patrol keeps its counts, and the main scene never starts the mode.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/common/Format.h"
#include "framework/event/EventSystem.h"
#include "police/Agent_Criminal.h"
#include "police/Agent_NPC.h"
#include "police/Agent_Police.h"
#include "police/CriminalSystem.h"
#include "police/NavmeshPathDraw.h"
#include "police/PatrolStart.h"
#include "police/StationSystem.h"
#include "police/ThiefController.h"
#include "police/TipsClickHandler.h"
#include "police/WaypointsManager.h"
#include "police/WaypointsPath.h"
#include "state/GameData.h"
#include "support/PatrolSceneFixture.h"
#include "ui/View_GuideTalkPanel.h"
#include "ui/View_MainUI.h"
#include "world/PerspectiveCameraControl.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class PatrolSceneTest : public testsupport::PatrolSceneFixture {
protected:
    void Load(const char* scene = "Map1 Area Patrol") { LoadScene(scene, 2); }
    Agent_Police* TheCar() {
        auto cars = engine::FindObjectsOfType<Agent_Police>();
        return cars.empty() ? nullptr : cars.front();
    }
    // Steps until `done` holds or `seconds` of game time have passed; whether it held.
    template <class F>
    bool StepUntil(F done, float seconds, float dt = 1.0f / 30.0f) {
        for (float t = 0; t < seconds; t += dt) {
            if (done()) return true;
            Step(1, dt);
        }
        return done();
    }
    // Pans the view onto a world point, pivot and camera together as a drag does, so a tap can
    // reach it; the guide's default camera, which follows the pivot, looks there too.
    static void LookAt(Vector3 point) {
        GameObject* cam = GameObject::Find("/CameraRoot/Main Camera");
        ASSERT_NE(cam, nullptr);
        auto* control = cam->GetComponent<PerspectiveCameraControl>();
        ASSERT_NE(control, nullptr);
        const Vector3 shift = point - control->target->position();
        control->target->SetPosition(point);
        cam->transform()->SetPosition(cam->transform()->position() + shift);
    }
    // A new player's first taps: the first-run guide's opening dialogue tapped away. The guide
    // then points at the president's office from the settled overview and waits for it to be
    // bought, and the game runs on.
    void PassTheOpeningDialogue() {
        View_GuideTalkPanel* panel = View_MainUI::Instance()->View_GuideTalkPanel.get();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(StepUntil([&] { return panel->IsOpen(); }, 20)) << "no opening dialogue";
        for (int i = 0; i < 10 && panel->IsOpen(); ++i)
            ASSERT_TRUE(taps.Tap(panel->bg->Path()));
        ASSERT_FALSE(panel->IsOpen());
        GameObject* finger = View_MainUI::Instance()->guideFinger.get();
        ASSERT_TRUE(StepUntil([&] { return finger->activeSelf(); }, 5));
    }
};

TEST_F(PatrolSceneTest, TheModeStartsAfterTheWorldAndACarChasesAndArrestsTheCriminal) {
    Load();
    ASSERT_TRUE(StepUntil(
        [] {
            return engine::FindObjectOfType<PatrolStart>() &&
                   engine::FindObjectOfType<PatrolStart>()->Started();
        },
        1));
    const auto& cars = StationSystem::Instance()->policeList;
    ASSERT_EQ(cars.size(), 2u);
    ASSERT_EQ(CriminalSystem::Instance()->criminals.size(), 1u);
    Agent_Criminal* criminal = CriminalSystem::Instance()->criminals.front().get();
    // During the first-run guide the thief walks the guide route's markers, hidden as they are.
    auto* thief = criminal->gameObject()->GetComponent<ThiefController>();
    ASSERT_NE(thief, nullptr);
    EXPECT_EQ(thief->waypoints.size(), 5u);
    EXPECT_NE(thief->currentTarget.get(), nullptr);
    // Both cars go after the one criminal, which names one of them.
    for (const auto& car : cars) EXPECT_EQ(car->Target(), criminal->gameObject());
    EXPECT_TRUE(criminal->police.get() == cars[0]->gameObject() ||
                criminal->police.get() == cars[1]->gameObject());
    // The waypoint markers are hidden in play; the pedestrians walk.
    for (auto* r : GameObject::Find("/PoliceMode/WaypointsManager/Waypoints")
                       ->GetComponentsInChildren<engine::MeshRenderer>())
        EXPECT_FALSE(r->enabled()) << r->gameObject()->Path();
    Agent_Police* car = cars[0].get();
    ASSERT_TRUE(StepUntil([&] { return car->state == VehicleState::Chasing; }, 1));

    // The route is drawn on the street, above the ground's surface.
    engine::LineRenderer* line = car->pathDraw->lr.get();
    ASSERT_TRUE(StepUntil([&] { return line->positionCount() >= 2; }, 2));
    EXPECT_NE(line->sharedMaterial, nullptr);
    for (const Vector3& p : line->positions()) EXPECT_GT(p.y, -0.02f) << p.x << "," << p.z;

    PassTheOpeningDialogue();
    Vector3 pedestrianStart = engine::FindObjectOfType<Agent_NPC>()->transform()->position();
    ASSERT_TRUE(StepUntil([] { return GameData::ArrestedCriminalCount() == 1; }, 300))
        << "no car caught the criminal";
    Agent_Police* arresting = cars[0]->IsArresting() ? cars[0].get() : cars[1].get();
    Agent_Police* other = arresting == cars[0].get() ? cars[1].get() : cars[0].get();
    EXPECT_TRUE(arresting->IsArresting());
    EXPECT_FALSE(other->IsArresting());
    EXPECT_TRUE(CriminalSystem::Instance()->criminals.empty());
    // The other car was let go at the catch: no criminal is left for it.
    EXPECT_EQ(other->Target(), nullptr);
    // The officer steps out with the ring filling, then the money text rises.
    ASSERT_TRUE(
        StepUntil([&] { return arresting->circle && arresting->circle->fillAmount > 0; }, 2));
    ASSERT_NE(arresting->policeInstance.get(), nullptr);
    EXPECT_TRUE(arresting->policeInstance->activeSelf());
    EXPECT_TRUE(arresting->slider_circle->activeSelf());
    for (auto* p : {arresting->appera.get(), arresting->loop.get(), arresting->disappear.get()})
        EXPECT_NE(p, nullptr);
    ASSERT_TRUE(StepUntil([] { return GameObject::Find("MoneyPopupFx") != nullptr; }, 15));
    auto* popupText = GameObject::Find("MoneyPopupFx")->GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(popupText, nullptr);
    EXPECT_EQ(popupText->text(), Kelvo::Common::Format::NumToKMB(::Money()));
    ASSERT_TRUE(StepUntil([&] { return !arresting->IsArresting(); }, 15));
    // New game: spawning waits for the first-run guide, and an unbuilt president's office lets
    // no car sleep; both cars wait.
    Step(2);
    for (const auto& c : cars) {
        EXPECT_EQ(c->Target(), nullptr);
        EXPECT_EQ(c->state, VehicleState::Idle);
    }
    EXPECT_TRUE(engine::FindObjectsOfType<Agent_Criminal>(true).empty());
    EXPECT_EQ(GameData::ArrestedCriminalCount(), 1);
    EXPECT_GT((engine::FindObjectOfType<Agent_NPC>()->transform()->position() - pedestrianStart)
                  .magnitude(),
              1.0f)
        << "the pedestrian did not walk";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << testsupport::ErrorLines(log);
}

TEST_F(PatrolSceneTest, ATipDroppedByACarCanBeTappedAtOnceAndPaysOnce) {
    Load();
    PassTheOpeningDialogue();
    for (Agent_Police* car : engine::FindObjectsOfType<Agent_Police>()) {
        car->tipsAppearChance = 1;
        car->sleepChance = 0;
    }
    ASSERT_TRUE(
        StepUntil([] { return !engine::FindObjectsOfType<TipsClickHandler>().empty(); }, 320))
        << "no tip was dropped";
    TipsClickHandler* tip = engine::FindObjectsOfType<TipsClickHandler>().front();
    const ::Money before = GameData::Money();
    LookAt(tip->transform()->position());
    Step();
    LookAt(tip->transform()->position());
    ASSERT_TRUE(taps.Tap(tip->gameObject()->Path()));
    Step(2);
    EXPECT_TRUE(engine::FindObjectsOfType<TipsClickHandler>().empty())
        << "the tap did not reach the tip";
    EXPECT_EQ(GameData::Money().CompareTo(before + ::Money(1, 0)), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << testsupport::ErrorLines(log);
}

TEST_F(PatrolSceneTest, ASleepingCarWakesOnATapAndTakesTheNearestCriminal) {
    Load();
    PassTheOpeningDialogue();
    Agent_Police* car = TheCar();
    ASSERT_NE(car, nullptr);
    Step(30);
    car->Target(nullptr);
    car->state = VehicleState::Sleeping;
    car->sleepEffect->SetActive(true);
    Agent_Criminal* criminal = CriminalSystem::Instance()->criminals.front().get();
    criminal->police = nullptr;
    Step(10);
    EXPECT_EQ(car->state, VehicleState::Sleeping);
    LookAt(car->transform()->position());
    Step();
    LookAt(car->transform()->position());
    ASSERT_TRUE(taps.Tap(car->gameObject()->Path()));
    EXPECT_EQ(car->state, VehicleState::Chasing);
    EXPECT_EQ(car->Target(), criminal->gameObject());
    EXPECT_FALSE(car->sleepEffect->activeSelf());
}

TEST_F(PatrolSceneTest, APedestrianSkipsAWaypointItCannotReachWithOneWarning) {
    Load();
    Agent_NPC* walker = engine::FindObjectOfType<Agent_NPC>();
    ASSERT_NE(walker, nullptr);
    ASSERT_NE(walker->path.get(), nullptr);
    // Every waypoint but one of its path is far off the map.
    const Vector3 origin = walker->path->transform()->position();
    for (size_t i = 0; i < walker->destinations.size(); ++i)
        if (static_cast<int>(i) != walker->currentDestination)
            walker->destinations[i] = Vector3(400, 0, 400) - origin;
    Step();
    walker->SetDestination();  // on to an unreachable one
    engine::LogCapture warnings;
    StepSeconds(20, 1.0f / 30.0f);
    EXPECT_EQ(warnings.Count(engine::LogLevel::Warning, "cannot be reached"), 1);
    EXPECT_EQ(warnings.Count(engine::LogLevel::Error), 0) << testsupport::ErrorLines(warnings);
    EXPECT_EQ(walker->state, VehicleState::Escaping);
}

TEST_F(PatrolSceneTest, TenMinutesOfPatrolKeepTheCountsAndNoCriminalHasTwoCars) {
    GameData::CompleteGuide();
    Load();
    int announced = 0;
    Kelvo::Event::EventSystem::AddListener("OnCriminalArrested", this, "count",
                                           [&] { ++announced; });
    const int before = GameData::ArrestedCriminalCount();
    std::set<const GameObject*> seen;
    int most = 0;
    const float dt = 1.0f / 20.0f;
    for (float t = 0; t < 600; t += dt) {
        Step(1, dt);
        CriminalSystem* cs = CriminalSystem::Instance();
        // The first criminal is placed besides the spawning, so the maximum holds from the
        // first arrest on.
        if (announced > 0) most = std::max(most, cs->currentCount);
        for (const auto& c : cs->criminals) seen.insert(c->gameObject());
        // A car that chases chases a criminal at large; a criminal at large names a registered
        // car or none; a caught criminal belongs to the one car that arrests it.
        std::map<const GameObject*, int> arrestsOf;
        for (const auto& car : StationSystem::Instance()->policeList) {
            if (!car->Target()) continue;
            auto* c = car->Target()->GetComponent<Agent_Criminal>();
            ASSERT_NE(c, nullptr);
            if (car->IsArresting()) {
                ASSERT_FALSE(cs->IsAtLarge(c)) << "an arrested criminal is still at large";
                ASSERT_EQ(++arrestsOf[c->gameObject()], 1) << "two cars arrest one criminal";
                ASSERT_EQ(c->police.get(), car->gameObject());
            } else if (car->state == VehicleState::Chasing) {
                ASSERT_TRUE(cs->IsAtLarge(c)) << "a car chases a criminal no longer at large";
            }
        }
        for (const auto& c : cs->criminals) {
            if (!c->police) continue;
            auto* owner = c->police->GetComponent<Agent_Police>();
            ASSERT_NE(owner, nullptr);
            ASSERT_FALSE(owner->IsArresting() && owner->Target() == c->gameObject());
        }
    }
    EXPECT_GE(seen.size(), 3u) << "criminals did not keep spawning";
    EXPECT_EQ(most, CriminalSystem::Instance()->maxCount);
    EXPECT_GE(announced, 2);
    EXPECT_EQ(GameData::ArrestedCriminalCount(), before + announced);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << testsupport::ErrorLines(log);
}

TEST_F(PatrolSceneTest, TheMainSceneRunsTenMinutesWithoutACriminalOrACar) {
    Load("Map1 Area");
    GameData::CompleteGuide();
    StepUntil([] { return false; }, 600, 0.1f);
    EXPECT_TRUE(engine::FindObjectsOfType<Agent_Criminal>(true).empty());
    EXPECT_TRUE(engine::FindObjectsOfType<Agent_Police>(true).empty());
    EXPECT_FALSE(CriminalSystem::IsInitialized());
    EXPECT_FALSE(StationSystem::IsInitialized());
    EXPECT_EQ(GameData::ArrestedCriminalCount(), 0);
}

}  // namespace

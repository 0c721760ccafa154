// Agent_Police: a police car. It chases the criminal it is given with its route drawn on the
// ground, catches it when close enough and plays the arrest (an officer steps out, a ring fills
// for the car's station's work-cycle time, a money popup rises, the criminal vanishes); then it
// may fall asleep until tapped, may drop a tip, and goes after the nearest criminal left.
//
// A car and its criminal point at each other (target / police) and both sides are cleared when
// either lets go. A caught criminal belongs to its car from the moment of the catch; a tap
// during the arrest changes nothing.
#pragma once

#include <string>

#include "engine/core/Sequence.h"
#include "engine/physics/ITriggerHandler.h"
#include "police/Agent_Base.h"
#include "state/Money.h"

namespace engine {
class FeedbackPlayer;
class GameObject;
class Image;
}  // namespace engine

class Agent_Criminal;
class NavmeshPathDraw;

class Agent_Police : public Agent_Base, public engine::ITriggerHandler {
public:
    static void Reflect(engine::Fields<Agent_Police>& f);

    static constexpr float kStartDelay = 0.5f;  // seconds before a placed car starts chasing
    static constexpr float kInterceptArrival = 0.5f;
    static constexpr float kTipRatio = 0.1f;     // of the arrest income
    static constexpr float kTipDistance = 5.0f;  // behind the car, clear of its tap volumes

    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::FeedbackPlayer> appearEffect;
    engine::Ref<engine::GameObject> sleepEffect;
    engine::Ref<NavmeshPathDraw> pathDraw;
    int stationId = 0;
    float catchDistance = 1.5f;
    float stopDistance = 1;
    engine::Vector3 criminalObstacleSize{0.5f, 1, 0.5f};
    bool willBlockTheRoad = false;
    engine::Ref<engine::GameObject> dottips;
    engine::Ref<engine::GameObject> slider_circle;
    engine::Ref<engine::GameObject> bubble_talk;
    engine::Ref<engine::Image> circle;
    float changeTargetDistance = 30;
    std::string policeModel = "police_officer";
    float sleepChance = 0.1f;
    std::string wakeupHandler = "police_wakeup";
    float tipsAppearChance = 0.1f;
    float tipsMoneyRatio = 0.1f;
    std::string tipsPrefab = "police_tip";
    engine::Ref<engine::GameObject> policeInstance;
    float recalculateTime = 0.1f;
    float time = 0;
    engine::Ref<engine::FeedbackPlayer> appera, loop, disappear;

    engine::GameObject* Target() const { return target.get(); }
    // Sets the chased criminal and the route's end. The criminal let go no longer names this car.
    void Target(engine::GameObject* criminal);
    void StationId(int id) { stationId = id; }

    // Chases the criminal: it names this car, the state is Chasing and the car drives.
    void AssignCriminal(Agent_Criminal* criminal);
    // Wakes the car (whatever it does, except during an arrest) and sends it after the nearest
    // criminal.
    void WakeUp();
    // Starts the arrest of the target.
    void ArrestCrimial();
    bool IsArresting() const { return arresting_; }
    // What an arrest pays: nothing (the popup shows the amount).
    static ::Money ArrestIncome();

    void OnTriggerEnter(engine::Collider* other) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Sequence Arresting(float arrestTime);
    void MakeOfficer();
    void Resume();
    void Halt();
    void ShowRoute(bool on);
    Agent_Criminal* TargetCriminal() const;

    bool arresting_ = false;
    engine::Coroutine appearLoop_;  // the officer's appear-to-loop switch, while it is pending
};

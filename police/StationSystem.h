// StationSystem: the registered police cars. Gives a new criminal to the nearest free car,
// re-assigns cars, limits how many may sleep at once and holds the money popup that arrests and
// tips show. No car is registered unless the scene calls AddPolice.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/common/SingletonMono.h"

class Agent_Criminal;
class Agent_Police;

class StationSystem : public Kelvo::Common::SingletonMono<StationSystem> {
public:
    static void Reflect(engine::Fields<StationSystem>& f);

    int MaxSleepCount = 5;
    float PresidentConsumeBuff = 1;
    float PresidentCapacityBuff = 1;
    float PresidentConvertBuff = 1;
    std::vector<int> DepartmentPeopleBuff;
    std::vector<engine::Ref<Agent_Police>> policeList;
    std::vector<engine::Ref<engine::GameObject>> polices;
    std::string MoneyPopupFx = "money_popup";  // template

    void Init();
    // Registers the car (once) and gives it the nearest criminal.
    void AddPolice(Agent_Police* police);
    // The car chases the nearest criminal (an idle car starts driving); without one it is left
    // without target.
    void AssignCriminalToPolice(Agent_Police* police);
    // The nearest registered car that has no target and is awake chases the criminal.
    void StartArrestingCriminal(Agent_Criminal* criminal);
    // Fewer than MaxSleepCount registered cars are asleep.
    bool IsAbleSleep();

    // Shows a rising money text at `position`.
    void ShowMoneyPopup(engine::Vector3 position, const std::string& text) const;

private:
    void Prune();
};

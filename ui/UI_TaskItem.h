// UI_TaskItem: one task slot of the task panel. It shows its saved record (text, bar, count),
// listens for station level-ups, arrests and skill upgrades, plays its completion look and arms
// the claim button 0.6 s later; the claim pays one minute of the best station's income and
// draws the slot's next task. Until the panel is set up the slot holds an empty record.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "state/Money.h"
#include "state/TaskData.h"

namespace engine {
class Animator;
class GameObject;
class Slider;
class Text;
template <class T>
class Fields;
}  // namespace engine

class UI_TaskItem : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<UI_TaskItem>& f);

    engine::Ref<engine::Animator> ani;
    engine::Ref<engine::Text> taskDetail_text;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> taskProgress_text;
    engine::Ref<engine::GameObject> completed_obj;  // the claim button
    engine::Ref<engine::Text> money_text;

    Money rewardMoney;
    TaskData taskData;
    int taskDataId = 0;
    TaskType taskType = TaskType::None;
    int stationId = 0;
    int taskTarget = 0;

    void Init(TaskData record, int slotIndex);
    void OnStationLevelUp(int eventStationId, int stationLevel);
    void OnCriminalArrested();
    void OnSkillUpgrade();
    void CheckTaskProgress();
    void TaskCompleted();
    void GetRewardAndGetNextTask();
    void InitButtonState();

    // The count a Skill slot compares with its target.
    static int SkillCount();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence CheckLater();
    engine::Sequence ArmClaim();
    void ShowCount(int count);
    void CancelArm();
    engine::Coroutine arm_{};
    bool armPending_ = false;
};

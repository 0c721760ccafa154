// UI_TaskItem: display, progress, completion and the claim with the draw of the next task.
#include "ui/UI_TaskItem.h"

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/common/Format.h"
#include "framework/common/ListExtensions.h"
#include "framework/common/Tools.h"
#include "framework/event/EventName.h"
#include "framework/event/EventSystem.h"
#include "police/CriminalSystem.h"
#include "police/StationSystem.h"
#include "state/AudioController.h"
#include "state/GameData.h"
#include "state/config/ExcelConfig.h"
#include "world/StationEntity.h"
#include "world/StationManager.h"
#include "world/WorldManager.h"

namespace {

using Kelvo::Event::EventName;
using Kelvo::Event::EventSystem;

// Runs one task slot as a loop: Init shows a task, game events update its count, TaskCompleted
// sets the reward and arms the claim, and the claim pays, draws the next task, saves it and calls
// Init again. The counts are read from GameData and the managers each time, not kept here. The
// slot index ties the item to its saved record. The draw also reads the records of the other
// slots, so that they do not share most kinds of task.
const Station_Entity* StationRow(int id) {
    const ExcelConfig* config = ExcelConfig::Instance();
    return config ? Kelvo::Common::ListExtensions::Get(config->Station.Data, id) : nullptr;
}

// A station without an entry counts as level 0, which the code here treats as not built.
int SavedLevel(int id) {
    const auto& levels = GameData::StationIdLvDic();
    auto it = levels.find(id);
    return it == levels.end() ? 0 : it->second;
}

// Used only for the log line of a new task.
const char* TaskTypeName(TaskType t) {
    switch (t) {
        case TaskType::Unlock:
            return "Unlock";
        case TaskType::LevelUp:
            return "LevelUp";
        case TaskType::Arrest:
            return "Arrest";
        case TaskType::Skill:
            return "Skill";
        default:
            return "None";
    }
}

const char* TaskStateName(ETaskState s) {
    switch (s) {
        case ETaskState::Doing:
            return "Doing";
        case ETaskState::Completed:
            return "Completed";
        case ETaskState::Received:
            return "Received";
        default:
            return "None";
    }
}

}  // namespace

void UI_TaskItem::Reflect(engine::Fields<UI_TaskItem>& f) {
    f("ani", &UI_TaskItem::ani);
    f("taskDetail_text", &UI_TaskItem::taskDetail_text);
    f("slider", &UI_TaskItem::slider);
    f("taskProgress_text", &UI_TaskItem::taskProgress_text);
    f("completed_obj", &UI_TaskItem::completed_obj);
    f("money_text", &UI_TaskItem::money_text);
}

// With a cap of 10 and 3 upgraded skills the count is 13. Without a criminal system the cap counts
// as 0.
int UI_TaskItem::SkillCount() {
    // The criminal cap alone never rises in play, so a raised goal could never be met again:
    // every upgraded skill counts one more towards it.
    int cap = CriminalSystem::IsInitialized() ? CriminalSystem::Instance()->maxCount : 0;
    return cap + static_cast<int>(GameData::UpgradedSkills().size());
}

// All three events are heard whatever the task is; each handler checks the task type itself, so a
// new draw needs no change of listeners.
void UI_TaskItem::OnEnable() {
    EventSystem::AddListener<&UI_TaskItem::OnStationLevelUp>(EventName::OnStationLevelUp, this);
    EventSystem::AddListener<&UI_TaskItem::OnCriminalArrested>(EventName::OnCriminalArrested, this);
    EventSystem::AddListener<&UI_TaskItem::OnSkillUpgrade>(EventName::OnSkillUpgrade, this);
}

void UI_TaskItem::OnDisable() {
    EventSystem::RemoveListener<&UI_TaskItem::OnStationLevelUp>(EventName::OnStationLevelUp, this);
    EventSystem::RemoveListener<&UI_TaskItem::OnCriminalArrested>(EventName::OnCriminalArrested,
                                                                  this);
    EventSystem::RemoveListener<&UI_TaskItem::OnSkillUpgrade>(EventName::OnSkillUpgrade, this);
}

// 3 of 5 fills the bar to 0.6. The text is not capped and can read "7/5". The fill is more than
// display: CheckTaskProgress reads it back to see whether the goal is met.
void UI_TaskItem::ShowCount(int count) {
    // A target of 0 is met by any count: the bar reads full.
    float fill = taskTarget > 0 ? static_cast<float>(count) / static_cast<float>(taskTarget) : 1.0f;
    if (slider) slider->SetValue(fill);
    if (taskProgress_text) taskProgress_text->SetText(fmt::format("{0}/{1}", count, taskTarget));
}

// Copies the record into the working fields and shows the present count. It completes nothing
// itself; CheckLater does that for goals already met.
void UI_TaskItem::Init(TaskData record, int slotIndex) {
    taskDataId = slotIndex;
    taskData = record;
    taskType = record.taskType;
    stationId = record.stationId;
    taskTarget = record.taskTarget;
    const Station_Entity* row = StationRow(stationId);
    // Only these two kinds name a station in their text, so the others may go without a row.
    if (!row && (taskType == TaskType::Unlock || taskType == TaskType::LevelUp))
        engine::Log::Error(fmt::format("UI_TaskItem {}: no Station row {}; the name is empty",
                                       slotIndex, stationId));
    const std::string name = row ? row->name : std::string();
    auto detail = [this](std::string s) {
        if (taskDetail_text) taskDetail_text->SetText(std::move(s));
    };
    switch (taskType) {
        case TaskType::Unlock:
            detail("Unlock " + name);
            // Begins at zero without looking at the saved level; the station's level-up event
            // fills it.
            if (slider) slider->SetValue(0);
            if (taskProgress_text) taskProgress_text->SetText("0/1");
            break;
        case TaskType::LevelUp:
            detail(fmt::format("Upgrade {0} to level {1}", name, taskTarget));
            ShowCount(SavedLevel(stationId));
            break;
        case TaskType::Arrest:
            detail(fmt::format("Catch {0} criminals", taskTarget));
            ShowCount(GameData::ArrestedCriminalCount());
            break;
        case TaskType::Skill:
            detail(fmt::format("Criminal count +{0}", taskTarget));
            ShowCount(SkillCount());
            break;
        default:
            break;
    }
    // Lets a goal that is already met complete without waiting for another event.
    StartCoroutine(CheckLater());
}

engine::Sequence UI_TaskItem::CheckLater() {
    co_await engine::WaitForSeconds{1.0f};
    CheckTaskProgress();
}

void UI_TaskItem::CheckTaskProgress() {
    // Without a slider there is no fill to read, so such an item completes through events only.
    if (taskData.taskState != ETaskState::Doing || !slider || slider->value() < 1.0f) return;
    // The handlers are called as if their event had come, so they count afresh and compare with
    // the target. Unlock and Arrest tasks have no such call and complete only on a real event.
    if (taskType == TaskType::Skill) OnSkillUpgrade();
    if (taskType == TaskType::LevelUp) OnStationLevelUp(stationId, SavedLevel(stationId));
}

// The level sent with the event is ignored in favour of the saved one, so the save must be updated
// before the event is dispatched.
void UI_TaskItem::OnStationLevelUp(int eventStationId, int) {
    if (eventStationId != stationId) return;
    int level = SavedLevel(stationId);
    if (taskType == TaskType::LevelUp) {
        ShowCount(level);
        if (level >= taskTarget) TaskCompleted();
    } else if (taskType == TaskType::Unlock && level > 0) {
        if (slider) slider->SetValue(1);
        if (taskProgress_text) taskProgress_text->SetText("1/1");
        TaskCompleted();
    }
}

void UI_TaskItem::OnCriminalArrested() {
    if (taskType != TaskType::Arrest) return;
    int count = GameData::ArrestedCriminalCount();
    ShowCount(count);
    if (count >= taskTarget) TaskCompleted();
}

void UI_TaskItem::OnSkillUpgrade() {
    if (taskType != TaskType::Skill) return;
    int count = SkillCount();
    ShowCount(count);
    if (count >= taskTarget) TaskCompleted();
}

// The flag keeps StopCoroutine from being called with a handle that was never started or has
// already finished.
void UI_TaskItem::CancelArm() {
    if (armPending_) StopCoroutine(arm_);
    armPending_ = false;
}

// Can run more than once for a task, since each further event past the target comes here again.
// The reward is worked out anew each time, and the claim pays the latest one.
void UI_TaskItem::TaskCompleted() {
    engine::Log::Info(fmt::format("任务 {0} 完成", taskDataId));
    if (ani) ani->SetTrigger("normalToCompleted");
    // A completion while the claim waits to be armed keeps that wait.
    if (!armPending_) {
        armPending_ = true;
        arm_ = StartCoroutine(ArmClaim());
    }

    // One minute of the best built station's income.
    int bestId = 0;
    Money best;
    bool found = false;
    StationManager* stations =
        StationManager::IsInitialized() ? StationManager::Instance() : nullptr;
    for (const auto& [id, level] : GameData::StationIdLvDic()) {
        // Stations not yet built earn nothing towards the reward. Without a station manager none
        // is found and the reward is empty.
        if (level < 1 || !stations) continue;
        StationEntity* s = stations->GetStation(id);
        if (!s) continue;
        // `found` lets the first station in whatever it earns; after that only a strictly higher
        // income replaces it, so the earlier of two equals stays. The stations' times play no part
        // in the choice.
        if (!found || s->IncomeMoney() > best) {
            best = s->IncomeMoney();
            bestId = id;
            found = true;
        }
    }
    float seconds = 0;
    if (found && stations)
        if (StationEntity* s = stations->GetStation(bestId)) seconds = s->Time();
    // An income of 200 with a time of 10 seconds gives 200 * 60 / 10 = 1200. The test also
    // prevents a division by zero.
    rewardMoney = seconds > 0 ? best * 60.0f / seconds : Money();
    if (money_text) money_text->SetText(Kelvo::Common::Format::NumToKMB(rewardMoney));
}

engine::Sequence UI_TaskItem::ArmClaim() {
    co_await engine::WaitForSeconds{0.6f};
    // Cleared as soon as the wait is over, so CancelArm does not stop a finished sequence and a
    // later completion can arm again.
    armPending_ = false;
    if (!completed_obj) co_return;
    completed_obj->SetActive(true);
    // A repeated completion arms the same button again; without this removal handlers could pile
    // up and one tap claim several times.
    Kelvo::Common::Tools::RemoveAllButtonEvent(completed_obj.get());
    Kelvo::Common::Tools::AddButtonEvent(
        completed_obj.get(),
        {this, "GetRewardAndGetNextTask", [this] { GetRewardAndGetNextTask(); }},
        engine::Button::Transition::ColorTint);
}

void UI_TaskItem::GetRewardAndGetNextTask() {
    AudioController::PlayUI(WorldManager::Clips().UI_button);
    // A wait still pending would otherwise show the claim button on the next, unfinished task.
    CancelArm();
    if (completed_obj) {
        // The button is unbound and hidden before the money is paid, so one completion is claimed
        // once.
        Kelvo::Common::Tools::RemoveAllButtonEvent(completed_obj.get());
        completed_obj->SetActive(false);
    }
    if (ani) ani->SetTrigger("completedToNormal");
    GameData::MoneyIncrease(rewardMoney);
    // Emptied after payment, so the amount cannot carry over to the next task.
    rewardMoney = Money();

    taskData = TaskData{};
    taskType = TaskType::None;
    std::vector<TaskType> candidates = {TaskType::Unlock, TaskType::LevelUp, TaskType::Arrest,
                                        TaskType::Skill};
    const std::vector<TaskData>& saved = GameData::TaskData();
    for (int j = 0; j < static_cast<int>(saved.size()); ++j) {
        // This slot's own record still holds the finished task and must not block its kind.
        // LevelUp is never struck out, so several slots may have one and the list always keeps at
        // least that kind.
        if (j == taskDataId || saved[j].taskType == TaskType::LevelUp) continue;
        auto it = std::find(candidates.begin(), candidates.end(), saved[j].taskType);
        // Erased only when found: two records may hold the same kind, or one that is not in the
        // list, and erasing the end iterator is undefined.
        if (it != candidates.end()) candidates.erase(it);
    }
    if (std::find(candidates.begin(), candidates.end(), TaskType::Unlock) != candidates.end()) {
        int count = static_cast<int>(GameData::StationIdLvDic().size());
        for (int id = 0; id < count; ++id) {
            // Ids are tried upwards from 0, and only the first station not yet built is
            // considered; the break below ends the search there.
            if (SavedLevel(id) > 0) continue;
            stationId = id;
            // Offered only while the player holds half of that station's unlock price.
            const Station_Entity* row = StationRow(id);
            Money price = row ? ColumnMoney(row->unlock, row->unlock_ten) : Money();
            // With an unlock price of 1000, a player holding 499 is not offered the task and one
            // holding 500 may be.
            if (GameData::Money() < price / 2.0f)
                candidates.erase(std::find(candidates.begin(), candidates.end(), TaskType::Unlock));
            break;
        }
    }
    if (candidates.empty()) candidates.push_back(TaskType::LevelUp);
    TaskType drawn = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];

    taskType = drawn;
    taskData.taskType = drawn;
    taskData.taskState = ETaskState::Doing;
    switch (drawn) {
        case TaskType::Unlock:
            taskData.stationId = stationId;
            break;
        case TaskType::LevelUp:
            taskData.stationId = stationId;
            // A station at level 7 gets a target of 12.
            taskData.taskTarget = SavedLevel(stationId) + 5;
            break;
        case TaskType::Arrest: {
            // Only arrests made from now on count. The number is shared through GameData, but the
            // draw gives Arrest to no slot while another holds it, so no other task loses its
            // progress. It must be reset before Init below reads it.
            GameData::SetArrestedCriminalCount(0);
            int police = StationSystem::IsInitialized()
                             ? static_cast<int>(StationSystem::Instance()->polices.size())
                             : 0;
            // Four police officers make a target of 20 arrests.
            taskData.taskTarget = 5 * police;
            break;
        }
        case TaskType::Skill:
            // One above the current count: one more skill always reaches it. The count never
            // falls, so each goal is higher than the one just met.
            GameData::SetTaskRequireCriminalCount(SkillCount() + 1);
            // The saved requirement and the task's target are the same number: at a count of 13
            // both become 14.
            taskData.taskTarget = GameData::TaskRequireCriminalCount();
            break;
        default:
            break;
    }
    engine::Log::Info(fmt::format("获得新任务 {0}， {1}，{2}， {3}， {4}", taskDataId,
                                  TaskTypeName(drawn), taskData.stationId, taskData.taskTarget,
                                  TaskStateName(taskData.taskState)));
    // A reference to the saved list, so the record is changed in place and the whole list is then
    // handed back to be stored.
    std::vector<TaskData>& records = GameData::TaskData();
    // A slot outside the list keeps its new task for this run, but the task is not saved.
    if (taskDataId >= 0 && taskDataId < static_cast<int>(records.size())) {
        records[taskDataId] = taskData;
        GameData::SetTaskData(records);
    } else {
        engine::Log::Error(
            fmt::format("UI_TaskItem: slot {} has no saved record; not saved", taskDataId));
    }
    // Starts the loop again for the same slot, including the delayed check for a goal already met.
    Init(taskData, taskDataId);
}

// Brings the animator in line with the task's state; states other than Completed and Doing set no
// trigger.
void UI_TaskItem::InitButtonState() {
    if (!ani) return;
    if (taskData.taskState == ETaskState::Completed) ani->SetTrigger("completed");
    if (taskData.taskState == ETaskState::Doing) ani->SetTrigger("normal");
}

ENGINE_REGISTER_COMPONENT(UI_TaskItem)

// UI_ChapterAndTask: the default records and the set-up of the slots.
#include "ui/UI_ChapterAndTask.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "state/ConstStrings.h"
#include "state/GameData.h"
#include "ui/UI_TaskItem.h"

void UI_ChapterAndTask::Reflect(engine::Fields<UI_ChapterAndTask>& f) {
    f("taskItem", &UI_ChapterAndTask::taskItem);
}

void UI_ChapterAndTask::Init() {
    // The test is for the key, not for the content: once records are saved, the defaults are not
    // written over them.
    if (!GameData::HasKey(ConstStrings::TaskData)) {
        auto record = [](TaskType type, int target) {
            TaskData d;
            d.taskType = type;
            d.taskState = ETaskState::Doing;
            d.taskTarget = target;
            return d;
        };
        GameData::SetTaskData({record(TaskType::LevelUp, 6), record(TaskType::Arrest, 5),
                               record(TaskType::Skill, 2)});
    }
    // Read back after the defaults are saved, so a first run and a later one set up the slots the
    // same way.
    const std::vector<TaskData>& records = GameData::TaskData();
    for (int i = 0; i < static_cast<int>(records.size()); ++i) {
        // Record i belongs to slot i. A list that is too short and an unset reference both give
        // null; that task is logged and skipped while the rest are still set up. Slots beyond the
        // last record are left untouched.
        UI_TaskItem* slot = i < static_cast<int>(taskItem.size()) ? taskItem[i].get() : nullptr;
        if (!slot) {
            engine::Log::Error(
                fmt::format("UI_ChapterAndTask '{}': no task slot {}; its task is "
                            "not shown",
                            gameObject()->name, i));
            continue;
        }
        slot->Init(records[i], i);
    }
}

ENGINE_REGISTER_COMPONENT(UI_ChapterAndTask)

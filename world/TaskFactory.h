// TaskFactory: makes the task object for a kind of task. Nothing in the game calls it yet.
#pragma once

#include <memory>

#include "state/config/ConfigEnums.h"
#include "world/ITask.h"

class TaskFactory {
public:
    // A new, uninitialised TaskCommon for Unlock, LevelUp, Arrest and Skill (taskId is not
    // stored); any other kind logs "未配置正确的任务类型 <kind>" and gives no task.
    static std::unique_ptr<ITask> Builder(TaskType taskType, int taskId);
};

// TaskCommon, TaskUnlock, TaskLevelUp: the task objects. All three hold a target and a task
// number and are complete once a record's progress reaches the target; the kinds differ only
// in name.
#pragma once

#include "world/ITask.h"

class TaskCommon : public ITask {
public:
    int TaskId() const override { return taskId; }
    int TaskTarget() const override { return taskTarget; }
    void Init(int target, int id) override {
        taskTarget = target;
        taskId = id;
    }
    bool IsCompleted(const TaskData& taskData) const override {
        return taskData.taskProgress >= taskTarget;
    }

    int taskTarget = 0;
    int taskId = 0;
};

class TaskUnlock : public TaskCommon {};
class TaskLevelUp : public TaskCommon {};

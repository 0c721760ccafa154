// ITask: a task object with its target and its completion test. Task objects are made only by
// TaskFactory::Builder and hold no link to a saved record (TaskData).
#pragma once

#include "state/TaskData.h"

class ITask {
public:
    virtual ~ITask() = default;
    virtual int TaskId() const = 0;
    virtual int TaskTarget() const = 0;
    virtual void Init(int taskTarget, int taskId) = 0;
    // Complete once the record's progress has reached the target.
    virtual bool IsCompleted(const TaskData& taskData) const = 0;
};

// The saved record of one task slot, and the states a task goes through.
#pragma once

#include <cstdint>

#include "state/config/ConfigEnums.h"

enum class ETaskState : std::int32_t {
    None = 0,
    Doing = 1,
    Completed = 2,
    Received = 3,
};

// A value record: the slots copy it, change the copy and write it back before saving the array.
struct TaskData {
    std::int32_t taskId = 0;
    TaskType taskType = TaskType::None;
    ETaskState taskState = ETaskState::None;
    std::int32_t stationId = 0;
    std::int32_t taskTarget = 0;
    std::int32_t taskProgress = 0;

    template <class F>
    static void SaveFields(F& f) {
        f("taskId", &TaskData::taskId);
        f("taskType", &TaskData::taskType);
        f("taskState", &TaskData::taskState);
        f("stationId", &TaskData::stationId);
        f("taskTarget", &TaskData::taskTarget);
        f("taskProgress", &TaskData::taskProgress);
    }

    friend bool operator==(const TaskData&, const TaskData&) = default;
};

// A chapter's record, declared for the chapters; no operation uses it yet.
struct ChapterData {
    std::int32_t chapterId = 0;
    ETaskState taskState = ETaskState::None;
    std::int32_t chapterProgress = 0;
};

// TaskFactory: the one task object of every known kind.
#include "world/TaskFactory.h"

#include <string>

#include "engine/core/Log.h"
#include "world/TaskCommon.h"

namespace {
// Kinds that have a task object yield a blank one; the rest are logged by name and yield null, so
// a caller has to test the result and then call Init on it.
const char* KindName(TaskType type) {
    switch (type) {
        case TaskType::None:
            return "None";
        case TaskType::Unlock:
            return "Unlock";
        case TaskType::LevelUp:
            return "LevelUp";
        case TaskType::Arrest:
            return "Arrest";
        case TaskType::Skill:
            return "Skill";
    }
    // Reached by a value outside the listed kinds, for which Builder prints the number instead.
    return nullptr;
}
}  // namespace

std::unique_ptr<ITask> TaskFactory::Builder(TaskType taskType, int /*taskId*/) {
    switch (taskType) {
        case TaskType::Unlock:
        case TaskType::LevelUp:
        case TaskType::Arrest:
        case TaskType::Skill:
            // Target and id are both 0 until Init runs, so IsCompleted is already true at progress
            // 0.
            return std::make_unique<TaskCommon>();
        default: {
            const char* name = KindName(taskType);
            engine::Log::Error(std::string("未配置正确的任务类型 ") +
                               (name ? name : std::to_string(static_cast<int>(taskType))));
            return nullptr;
        }
    }
}

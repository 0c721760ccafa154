// Task objects and their factory: completion against a record's progress, and the kinds the
// factory knows.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "world/TaskCommon.h"
#include "world/TaskFactory.h"

namespace {

// Runs the same table through three task classes by way of ITask, so the completion rule must be
// the same in each. The task holds target and number; progress comes from the separate TaskData
// record.
TEST(TaskRecordsTest, ATaskIsCompleteOnceProgressReachesItsTarget) {
    struct Case {
        int target, progress;
        bool complete;
    };
    // Reaching the target is enough and passing it does no harm, as 9 of 5 shows. A target of 0 is
    // complete before any progress.
    for (const Case c : {Case{5, 4, false}, Case{5, 5, true}, Case{5, 9, true}, Case{0, 0, true}}) {
        SCOPED_TRACE(testing::Message() << c.progress << " of " << c.target);
        TaskCommon common;
        TaskUnlock unlock;
        TaskLevelUp levelUp;
        for (ITask* task : {static_cast<ITask*>(&common), static_cast<ITask*>(&unlock),
                            static_cast<ITask*>(&levelUp)}) {
            task->Init(c.target, 7);
            EXPECT_EQ(task->TaskTarget(), c.target);
            EXPECT_EQ(task->TaskId(), 7);
            TaskData record;
            record.taskProgress = c.progress;
            EXPECT_EQ(task->IsCompleted(record), c.complete);
        }
    }
}

TEST(TaskRecordsTest, TheFactoryMakesAnUninitialisedTaskForEveryKnownKind) {
    for (TaskType type : {TaskType::Unlock, TaskType::LevelUp, TaskType::Arrest, TaskType::Skill}) {
        // The 12 passed in does not reach the task: number and target stay 0 until the caller runs
        // Init.
        std::unique_ptr<ITask> task = TaskFactory::Builder(type, 12);
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(task->TaskId(), 0) << "the task number is not stored";
        EXPECT_EQ(task->TaskTarget(), 0);
    }
}

TEST(TaskRecordsTest, TheFactoryRefusesAnUnknownKindWithItsName) {
    struct Case {
        TaskType type;
        const char* text;
    };
    // 9 is not a named kind, so the message falls back to the number.
    for (const Case c : {Case{TaskType::None, "未配置正确的任务类型 None"},
                         Case{static_cast<TaskType>(9), "未配置正确的任务类型 9"}}) {
        engine::LogCapture log;
        EXPECT_EQ(TaskFactory::Builder(c.type, 0), nullptr);
        // Must hold before the first text is indexed below.
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_EQ(log.Texts(engine::LogLevel::Error)[0], c.text);
    }
}

}  // namespace

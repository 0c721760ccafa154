// Records shaped like the game's saved ones (balance, task slot), for the save store's tests.
#pragma once

#include <string>
#include <vector>

namespace engine::test {

// Plain structs that hand a visitor each member as a name and a member pointer through SaveFields,
// so generic code can walk a record. Defaulted equality compares them member by member, floats
// exactly.
struct MoneyRecord {
    float Mantissa = 0;
    int Exponent = 0;
    template <class F>
    static void SaveFields(F& f) {
        f("Mantissa", &MoneyRecord::Mantissa);
        f("Exponent", &MoneyRecord::Exponent);
    }
    bool operator==(const MoneyRecord&) const = default;
};

// The numbers are written out, so reordering the names cannot change them. None is 0, the type a
// new TaskRecord starts with.
enum class TestTaskType { None = 0, Unlock = 1, LevelUp = 2, Arrest = 3, Skill = 4 };

struct TaskRecord {
    int taskId = 0;
    TestTaskType taskType = TestTaskType::None;
    int taskState = 0;
    int stationId = 0;
    int taskTarget = 0;
    int taskProgress = 0;
    template <class F>
    static void SaveFields(F& f) {
        f("taskId", &TaskRecord::taskId);
        f("taskType", &TaskRecord::taskType);
        f("taskState", &TaskRecord::taskState);
        f("stationId", &TaskRecord::stationId);
        f("taskTarget", &TaskRecord::taskTarget);
        f("taskProgress", &TaskRecord::taskProgress);
    }
    bool operator==(const TaskRecord&) const = default;
};

}  // namespace engine::test

// TaskSystem: the scene singleton of the task slots. Nothing in the game calls Init yet (the
// slots stay uninitialised), and no operation fills the active tasks; GetTask, RefreshTask and
// GetReward do nothing. ChapterTask is the chapter's component, with nothing of its own.
#pragma once

#include <memory>
#include <vector>

#include "framework/common/SingletonMono.h"
#include "world/ITask.h"

class TaskSystem : public Kelvo::Common::SingletonMono<TaskSystem> {
public:
    static void Reflect(engine::Fields<TaskSystem>&) {}

    const std::vector<std::shared_ptr<ITask>>& ActiveTask() const { return activeTask; }
    void GetTask() {}
    void RefreshTask() {}
    void GetReward() {}

private:
    std::vector<std::shared_ptr<ITask>> activeTask;
};

class ChapterTask : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<ChapterTask>&) {}
};

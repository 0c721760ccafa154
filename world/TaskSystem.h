// TaskSystem: the scene singleton of the task slots. Init shows the HUD's task panel and sets
// its slots up; only the patrol scene's start calls it. No operation fills the active tasks;
// GetTask, RefreshTask and GetReward do nothing. ChapterTask is the chapter's component, with
// nothing of its own.
#pragma once

#include <memory>
#include <vector>

#include "framework/common/SingletonMono.h"
#include "world/ITask.h"

class TaskSystem : public Kelvo::Common::SingletonMono<TaskSystem> {
public:
    static void Reflect(engine::Fields<TaskSystem>&) {}

    // Shows the task panel and sets it up; a second call is ignored.
    void Init();

    const std::vector<std::shared_ptr<ITask>>& ActiveTask() const { return activeTask; }
    void GetTask() {}
    void RefreshTask() {}
    void GetReward() {}

private:
    std::vector<std::shared_ptr<ITask>> activeTask;
    bool initialized_ = false;
};

class ChapterTask : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<ChapterTask>&) {}
};

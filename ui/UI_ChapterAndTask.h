// UI_ChapterAndTask: the task panel of three slots. Init (called by TaskSystem.Init) loads the
// saved records, or saves the three default ones, and sets each slot up in slot order.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class UI_TaskItem;

namespace engine {
template <class T>
class Fields;
}

class UI_ChapterAndTask : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<UI_ChapterAndTask>& f);

    std::vector<engine::Ref<UI_TaskItem>> taskItem;

    void Init();
};

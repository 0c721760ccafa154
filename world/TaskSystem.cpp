// TaskSystem and ChapterTask: registration.
#include "world/TaskSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "ui/UI_ChapterAndTask.h"
#include "ui/View_MainUI.h"

// Init finds the HUD's task panel, switches it on and then sets it up. Without a panel the flag
// stays false, so a later call can try again.
void TaskSystem::Init() {
    if (initialized_) return;
    UI_ChapterAndTask* panel =
        View_MainUI::IsInitialized() ? View_MainUI::Instance()->UI_ChapterAndTask.get() : nullptr;
    if (!panel) {
        engine::Log::Error("TaskSystem: View_MainUI has no UI_ChapterAndTask; no task is shown");
        return;
    }
    // Set before the panel is touched, so a nested call to Init returns at once.
    initialized_ = true;
    panel->gameObject()->SetActive(true);
    panel->Init();
}

ENGINE_REGISTER_COMPONENT(TaskSystem)
ENGINE_REGISTER_COMPONENT(ChapterTask)

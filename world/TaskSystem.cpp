// TaskSystem and ChapterTask: registration.
#include "world/TaskSystem.h"

ENGINE_REGISTER_COMPONENT(TaskSystem)
ENGINE_REGISTER_COMPONENT(ChapterTask)

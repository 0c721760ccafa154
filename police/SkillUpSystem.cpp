// SkillUpSystem: registered so that scenes can place it.
#include "police/SkillUpSystem.h"

ENGINE_REGISTER_COMPONENT(SkillUpSystem)

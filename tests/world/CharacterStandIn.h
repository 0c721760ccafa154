// The component that marks an object as a character for the doors: the game's "RoleEntity"
// when it is built, else a bare stand-in registered under that name for these tests.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace worldtest {

class CharacterStandIn : public engine::Behaviour {};

inline engine::Component* MarkAsCharacter(engine::GameObject* go) {
    const engine::ComponentType* type = engine::ComponentRegistry::Find("RoleEntity");
    if (!type) {
        engine::ComponentRegistry::Register<CharacterStandIn>("RoleEntity");
        type = engine::ComponentRegistry::Find("RoleEntity");
    }
    return go->AttachComponent(type->create());
}

}  // namespace worldtest

// AreaManager: the scene singleton that holds the building's areas. This is its design data
// only: the root the areas hang under, which the camera control reads when it is created,
// before the world start-up would look the root up by name. The area registry itself (Init,
// unlocking, offering the next area) is built beside it.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/common/SingletonMono.h"

class AreaManager : public Kelvo::Common::SingletonMono<AreaManager> {
public:
    static void Reflect(engine::Fields<AreaManager>& f);

    engine::Ref<engine::Transform> areaRoot;  // the areas' parent; set by the scene
    std::string areaRootName = "AreaNodes";   // a root object of the active scene
};

// IAreaRegistry: what the stations and the experience ask of the area manager: how many areas
// are registered, each area's scene object (for its lock looks), the area opened last (for the
// analytics events) and the refresh of the offered area. The area manager registers itself
// (Registered<IAreaRegistry>::Set); with none registered there are no areas.
#pragma once

#include "world/Registered.h"

namespace engine {
class GameObject;
}

class IAreaRegistry {
public:
    virtual ~IAreaRegistry() = default;
    virtual int AreaCount() const = 0;
    // The object carrying area `areaId`, or null.
    virtual engine::GameObject* AreaObject(int areaId) const = 0;
    virtual int CurrentAreaId() const = 0;
    virtual void ShowNextUnlockArea() = 0;
};

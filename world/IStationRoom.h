// IStationRoom: what a station asks of the room component on its own object (a toilet, a
// lounge, the reception room ...): its kind, being built, and one action spot per work place.
// The room component implements it; a station of room type None (an office) has none.
#pragma once

#include "state/config/ConfigEnums.h"

class IStationRoom {
public:
    virtual ~IStationRoom() = default;
    virtual void Init(RoomType roomType) = 0;
    virtual void Unlock() = 0;
    // Adds the free action spot `index` (a child of the station's "EntityNode").
    virtual void AddActionSpot(int index) = 0;
};

// RoomEntity: the room part of a station that staff visit (toilet, lounge, meeting room, gym,
// canteen, the reception room, the president's room), beside the StationEntity on the same
// object. The station calls Init with its room type, Unlock once it is built (the room then
// registers with RoomManager) and AddActionSpot for every work place bought. The room-visit
// states read its spots and its queue.
//
// Children it finds by name: "EntityNode" (its children are the action spots; the president's
// room uses "ActionNode" alone) and "LineUpNode" (its children are the queue points, the front
// first). A room without queue points gets one at the queue node, with an error logged.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "world/IStationRoom.h"

class RoleEntity;

namespace engine {
template <class T>
class Fields;
}

class RoomEntity : public engine::Behaviour, public IStationRoom {
public:
    static void Reflect(engine::Fields<RoomEntity>& f);

    int roomId = 0;                   // not set by the game
    int roomType = 0;                 // a RoomType, set by Init
    std::map<int, bool> actionSpots;  // spot index -> occupied; one per work place bought
    std::vector<engine::Ref<engine::Transform>> actionTrans;  // where spot k stands
    std::vector<engine::Ref<engine::Transform>> lineUpTrans;  // queue points, the front first
    std::vector<engine::Ref<RoleEntity>> LineUpRoles;         // the queue, in arrival order

    void Init(::RoomType type) override;
    // Registers the built room with RoomManager.
    void Unlock() override;
    // A free spot `index`; a spot that exists keeps its state.
    void AddActionSpot(int index) override;

    // The lowest free spot, or -1 when every spot is taken or there is none.
    int GetFreeSpot() const;
    // Marks an existing spot taken or free; an unknown spot changes nothing.
    void SetSpotTaken(int spot, bool taken);
    bool IsSpotTaken(int spot) const;
    // The spot's point, or null for an unknown spot.
    engine::Transform* ActionTrans(int spot) const;

    // The character's place in the queue, or -1 when it is not queuing.
    int LineUpIndexOf(const RoleEntity* role) const;
    // Appends the character to the queue unless it is in it already.
    void JoinLineUp(RoleEntity* role);
    void LeaveLineUp(const RoleEntity* role);
    // The queue point of a queue position; positions past the last point share the last.
    engine::Transform* GetLineUpTrans(int lineUpIndex) const;
    // Someone is queuing, or no spot is free.
    bool IsFull() const;

    int RoomId() const { return roomId; }
    int RoomType() const { return roomType; }
    std::map<int, bool>& ActionSpots() { return actionSpots; }
    const std::vector<engine::Ref<engine::Transform>>& ActionTrans() const { return actionTrans; }
    const std::vector<engine::Ref<engine::Transform>>& LineUpTrans() const { return lineUpTrans; }

private:
    engine::Transform* NodeOrMade(const char* name);
};

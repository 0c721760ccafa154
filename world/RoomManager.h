// RoomManager: the scene singleton that keeps the built rooms by kind and the kinds that staff
// may choose to visit. Rooms register through RoomInited when they are built (or at start-up
// when already built); the room-visit states find their room through FindRoom and
// FindClosestToilet. It also knows which room each visiting character is bound for.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "framework/common/SingletonMono.h"

class RoleEntity;
class RoomEntity;

class RoomManager : public Kelvo::Common::SingletonMono<RoomManager> {
public:
    static void Reflect(engine::Fields<RoomManager>&) {}

    std::vector<engine::Ref<RoomEntity>> President;
    std::vector<engine::Ref<RoomEntity>> Toilets;
    std::vector<engine::Ref<RoomEntity>> MeetingRooms;
    std::vector<engine::Ref<RoomEntity>> Canteens;
    std::vector<engine::Ref<RoomEntity>> Lounges;
    std::vector<engine::Ref<RoomEntity>> Gyms;
    std::vector<engine::Ref<RoomEntity>> ReceptionRoooms;
    // Room kinds staff may visit, each once, in the order their first room was built; never the
    // reception room or the president's room.
    std::vector<int> UnlockedRoomTypes;
    // The room each visiting character is bound for (null when its visit found none): entered
    // when a visit starts, removed when it ends.
    std::map<const RoleEntity*, engine::Ref<RoomEntity>> RoleRoomDic;

    // Kinds a worker's break can lead to: the toilet, the lounge, the meeting room and the gym
    // (the canteen is offered but has no visit).
    static bool IsBreakRoom(int roomType);
    // The kinds of UnlockedRoomTypes a break can lead to, in the same order.
    std::vector<int> BreakRoomTypes() const;
    bool HasBreakRoom() const;
    // The room a visiting character is bound for; null when it has none.
    RoomEntity* RoomOf(const RoleEntity* role) const;

    // Adds the room to the list of its kind (once) and offers the kind to staff unless it is
    // the reception room or the president's. A kind without a list is logged and not offered.
    void RoomInited(RoomEntity* room);
    // Walking the toilets in list order, a toilet counts only when it is nearer than every one
    // before it: the nearest such toilet that is not full, else the nearest such toilet; null
    // without toilets.
    RoomEntity* FindClosestToilet(engine::Vector3 rolePos) const;
    // Lounge, meeting room, canteen, reception room, president's room: the first of its list;
    // gym: a random one; any other kind, or an empty list: null.
    RoomEntity* FindRoom(int roomType) const;
    // Whatever the kind, FindClosestToilet(rolePos).
    RoomEntity* FindRoom(int roomType, engine::Vector3 rolePos) const;

private:
    std::vector<engine::Ref<RoomEntity>>* ListOf(int roomType);
};

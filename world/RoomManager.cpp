// RoomManager: the lists of built rooms and the searches of the room visits.
#include "world/RoomManager.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "state/config/ConfigEnums.h"
#include "world/RoomEntity.h"

namespace {
// Files built rooms in one list per kind and answers the searches of characters that need a room.
// RoomInited sorts a room by its RoomType and, for kinds open to staff, adds the kind to
// UnlockedRoomTypes, from which the break kinds are filtered. ListOf is the single mapping from
// kind to list, so filing and searching cannot disagree. Toilets are chosen by distance, gyms by
// chance, and the other kinds by the first live entry. The searches return null when nothing fits,
// so callers have to be ready for that.
const char* MemberName(int roomType) {
    static const char* const names[] = {"None", "Toilet",         "Lounge",  "MeetingRoom",
                                        "Gym",  "ReceptionRooom", "Canteen", "President"};
    return roomType >= 0 && roomType < 8 ? names[roomType] : "?";
}

RoomEntity* FirstOf(const std::vector<engine::Ref<RoomEntity>>& list) {
    for (const auto& room : list)
        if (room) return room.get();
    return nullptr;
}
}  // namespace

void RoomManager::RoomInited(RoomEntity* room) {
    if (!room) return;
    int type = room->RoomType();
    auto* list = ListOf(type);
    if (!list) {
        // Offering a kind with no list would send staff looking for a room nobody can find.
        engine::Log::Error(std::string("未识别的房间类型 : ") + MemberName(type));
        return;
    }
    // StationEntity reaches this point both from InitRoom and from Unlock, so the room is looked
    // up before it is added.
    bool listed =
        std::any_of(list->begin(), list->end(), [room](const auto& r) { return r.get() == room; });
    if (!listed) list->push_back(room);
    bool visitable = type != static_cast<int>(::RoomType::ReceptionRooom) &&
                     type != static_cast<int>(::RoomType::President);
    // The kind is offered once however many rooms it has: a second gym joins Gyms but adds nothing
    // here.
    if (visitable && std::find(UnlockedRoomTypes.begin(), UnlockedRoomTypes.end(), type) ==
                         UnlockedRoomTypes.end())
        UnlockedRoomTypes.push_back(type);
}

bool RoomManager::IsBreakRoom(int roomType) {
    switch (static_cast<::RoomType>(roomType)) {
        case ::RoomType::Toilet:
        case ::RoomType::Lounge:
        case ::RoomType::MeetingRoom:
        case ::RoomType::Gym:
            return true;
        default:
            return false;
    }
}

std::vector<int> RoomManager::BreakRoomTypes() const {
    std::vector<int> kinds;
    std::copy_if(UnlockedRoomTypes.begin(), UnlockedRoomTypes.end(), std::back_inserter(kinds),
                 IsBreakRoom);
    return kinds;
}

bool RoomManager::HasBreakRoom() const {
    return std::any_of(UnlockedRoomTypes.begin(), UnlockedRoomTypes.end(), IsBreakRoom);
}

RoomEntity* RoomManager::RoomOf(const RoleEntity* role) const {
    auto it = RoleRoomDic.find(role);
    // Null covers two cases: the character has no entry, or its entry holds no room.
    return it == RoleRoomDic.end() ? nullptr : it->second.get();
}

RoomEntity* RoomManager::FindClosestToilet(engine::Vector3 rolePos) const {
    RoomEntity* closest = nullptr;
    RoomEntity* chosen = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& ref : Toilets) {
        RoomEntity* toilet = ref.get();
        if (!toilet) continue;
        // Squared distances sort the same way as real ones, so no square root is needed.
        float d = (toilet->transform()->position() - rolePos).sqrMagnitude();
        if (d >= best) continue;
        closest = toilet;
        if (!toilet->IsFull()) chosen = toilet;
        best = d;
    }
    // chosen stays null when each toilet that set a new minimum was full; the visitor then gets
    // the nearest one, full as it is.
    return chosen ? chosen : closest;
}

RoomEntity* RoomManager::FindRoom(int roomType) const {
    // Toilets are found by distance (FindClosestToilet), never by kind.
    if (roomType == static_cast<int>(::RoomType::Toilet)) return nullptr;
    // ListOf is not const because RoomInited appends through it. The cast only borrows the lookup;
    // the list is not changed here.
    const auto* list = const_cast<RoomManager*>(this)->ListOf(roomType);
    if (!list) return nullptr;
    if (roomType != static_cast<int>(::RoomType::Gym)) return FirstOf(*list);
    // Checked before the draw, since an empty list has no valid index.
    if (list->empty()) return nullptr;
    return (*list)[engine::Random::Range(0, static_cast<int>(list->size()))].get();
}

RoomEntity* RoomManager::FindRoom(int /*roomType*/, engine::Vector3 rolePos) const {
    return FindClosestToilet(rolePos);
}

std::vector<engine::Ref<RoomEntity>>* RoomManager::ListOf(int roomType) {
    switch (static_cast<::RoomType>(roomType)) {
        case ::RoomType::Toilet:
            return &Toilets;
        case ::RoomType::Lounge:
            return &Lounges;
        case ::RoomType::MeetingRoom:
            return &MeetingRooms;
        case ::RoomType::Gym:
            return &Gyms;
        case ::RoomType::ReceptionRooom:
            return &ReceptionRoooms;
        case ::RoomType::Canteen:
            return &Canteens;
        case ::RoomType::President:
            return &President;
        default:
            return nullptr;
    }
}

ENGINE_REGISTER_COMPONENT(RoomManager)

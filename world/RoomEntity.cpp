// RoomEntity: spots, queue points and the room's registration.
#include "world/RoomEntity.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "roles/RoleEntity.h"
#include "world/RoomManager.h"

// Keeps the places where visitors of a station's room act or wait, and the list of those waiting.
// Init reads the points from the child nodes into actionTrans and lineUpTrans; AddActionSpot then
// opens spots by index, so spot k in actionSpots stands at actionTrans[k]. Callers flip the taken
// flags through SetSpotTaken, while a character's queue position is simply its index in
// LineUpRoles. Unlock hands the room to RoomManager, which files it by roomType, so Init has to
// run first.
void RoomEntity::Reflect(engine::Fields<RoomEntity>& f) {
    f("roomId", &RoomEntity::roomId);
}

void RoomEntity::Init(::RoomType type) {
    roomType = static_cast<int>(type);
    // Emptied first, so a second Init does not double the points.
    actionTrans.clear();
    if (type == ::RoomType::President) {
        if (engine::Transform* action = transform()->Find("ActionNode"))
            actionTrans.push_back(action);
        else
            engine::Log::Error(fmt::format("Room '{}': no child \"ActionNode\"; it has no spot",
                                           gameObject()->name));
    } else if (engine::Transform* spots = transform()->Find("EntityNode")) {
        // Child order gives the spot index, which matches the index k that
        // StationEntity::UpdateWorkPosition passes to AddActionSpot.
        for (int k = 0; k < spots->childCount(); ++k) actionTrans.push_back(spots->GetChild(k));
    } else {
        engine::Log::Error(
            fmt::format("Room '{}': no child \"EntityNode\"; it has no spot", gameObject()->name));
    }
    engine::Transform* queue = NodeOrMade("LineUpNode");
    // Also true for a node that NodeOrMade has just created, so lineUpTrans holds at least one
    // point after Init.
    if (queue->childCount() == 0) {
        engine::Log::Error(gameObject()->name + " 的 LineUpNode 没有子节点");
        engine::GameObject::Create("Point")->transform()->SetParent(queue, false);
    }
    lineUpTrans.clear();
    for (int k = 0; k < queue->childCount(); ++k) lineUpTrans.push_back(queue->GetChild(k));
}

void RoomEntity::Unlock() {
    RoomManager::Instance()->RoomInited(this);
}

void RoomEntity::AddActionSpot(int index) {
    // emplace leaves an existing entry alone; assigning false would free a spot that is in use.
    actionSpots.emplace(index, false);
}

int RoomEntity::GetFreeSpot() const {
    // Tries the keys 0 to size - 1, so it relies on spots being added without gaps. With spot 0
    // taken and spot 1 free it returns 1.
    for (int k = 0; k < static_cast<int>(actionSpots.size()); ++k) {
        auto it = actionSpots.find(k);
        if (it != actionSpots.end() && !it->second) return k;
    }
    return -1;
}

void RoomEntity::SetSpotTaken(int spot, bool taken) {
    auto it = actionSpots.find(spot);
    if (it != actionSpots.end()) it->second = taken;
}

bool RoomEntity::IsSpotTaken(int spot) const {
    auto it = actionSpots.find(spot);
    return it != actionSpots.end() && it->second;
}

engine::Transform* RoomEntity::ActionTrans(int spot) const {
    if (spot < 0 || spot >= static_cast<int>(actionTrans.size())) return nullptr;
    return actionTrans[spot].get();
}

int RoomEntity::LineUpIndexOf(const RoleEntity* role) const {
    for (int i = 0; i < static_cast<int>(LineUpRoles.size()); ++i)
        if (LineUpRoles[i].get() == role) return i;
    return -1;
}

void RoomEntity::JoinLineUp(RoleEntity* role) {
    if (role && LineUpIndexOf(role) < 0) LineUpRoles.emplace_back(role);
}

void RoomEntity::LeaveLineUp(const RoleEntity* role) {
    // Those behind move up by one: after the first of three leaves, the second has index 0.
    std::erase_if(LineUpRoles, [role](const auto& r) { return r.get() == role; });
}

engine::Transform* RoomEntity::GetLineUpTrans(int lineUpIndex) const {
    if (lineUpTrans.empty()) return nullptr;
    int last = static_cast<int>(lineUpTrans.size()) - 1;
    // With three points, position 1 gives point 1 and position 5 gives point 2; a negative
    // position gives the front.
    return lineUpTrans[std::clamp(lineUpIndex, 0, last)].get();
}

bool RoomEntity::IsFull() const {
    return !LineUpRoles.empty() || GetFreeSpot() < 0;
}

engine::Transform* RoomEntity::NodeOrMade(const char* name) {
    if (engine::Transform* t = transform()->Find(name)) return t;
    engine::Log::Error(
        fmt::format("Room '{}': no child \"{}\"; an empty one is made", gameObject()->name, name));
    engine::GameObject* made = engine::GameObject::Create(name);
    made->transform()->SetParent(transform(), false);
    return made->transform();
}

ENGINE_REGISTER_COMPONENT(RoomEntity)

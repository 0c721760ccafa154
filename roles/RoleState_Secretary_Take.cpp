// RoleState_Secretary_Take: walking the piles, taking folders and the release of the claim.
#include "roles/RoleState_Secretary_Take.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "roles/RoleEntity.h"
#include "roles/RoleState_Room_President.h"
#include "roles/RoleState_Secretary_Idle.h"
#include "roles/RoleState_Secretary_Put.h"
#include "world/IconManager.h"
#include "world/StationEntity.h"
#include "world/StationManager.h"

// Takes a secretary from pile to pile until its hands are full or no station has folders left for
// it. OnEnter picks up the claim made by the search, WalkToPile sets the target, and UpdateTick
// alternates between walking and TakeFromPile. RoleState is Acting during the trip; Idle ends it,
// and ShouldExit then gives the claim back and chooses between delivery and the desk.
RoleState_Secretary_Take::RoleState_Secretary_Take(RoleEntity* role) : role(role) {
    if (!role) return;
    bubble_Location = role->FindLocationBubble();
    location_Icon = role->FindLocationIcon();
    engine::Transform* first = bubble_Location && bubble_Location->transform()->childCount() > 0
                                   ? bubble_Location->transform()->GetChild(0)
                                   : nullptr;
    engine::Transform* badge = first ? first->Find("Dot") : nullptr;
    dot = badge ? badge->gameObject() : nullptr;
    folderCount_text = dot ? dot->GetComponentInChildren<engine::Text>(true) : nullptr;
}

int RoleState_Secretary_Take::TakeCount(int carried, int capacity, int pile) {
    // Below capacity the result is the smaller of the free room and the pile: carrying 3 of 10, a
    // pile of 20 gives 7 and a pile of 4 gives 4.
    int room = capacity - carried;
    return carried < capacity && room < pile ? room : pile;
}

void RoleState_Secretary_Take::OnEnter() {
    if (!role) return;
    role->RoleState = RoleState::Acting;
    StationManager* manager = StationManager::Instance();
    auto claim = manager->SecretaryOfficeDic.find(role.get());
    // The station comes from the claim the manager holds for this secretary; -1 stands for none.
    stationId = claim == manager->SecretaryOfficeDic.end() ? -1 : claim->second;
    folderRoot = role->Tool();
    if (folderRoot) {
        folderRoot->gameObject()->SetActive(true);
        // The stack objects are kept for reuse; the hands are empty at the start of a trip.
        for (int i = 0; i < folderRoot->childCount(); ++i)
            folderRoot->GetChild(i)->gameObject()->SetActive(i < role->FolderCount);
    }
    capacity = SecretaryCapacity();
    if (bubble_Location) bubble_Location->SetActive(true);
    // The count badge stays hidden until the first take gives it a number.
    if (dot) dot->SetActive(false);
    if (location_Icon)
        location_Icon->SetSprite(
            IconManager::Instance()->GetRoleLocationIcon(typeid(RoleState_Room_President)));
    WalkToPile(manager->GetStation(stationId));
}

void RoleState_Secretary_Take::UpdateTick(float) {
    if (!role || role->RoleState == RoleState::Idle) return;
    // Standing means the secretary has reached its pile, as the walk is stopped on arrival; the
    // take follows one tick later.
    if (!role->IsMoving()) {
        TakeFromPile();
        return;
    }
    // Another visit may have emptied the pile, or the station may be gone, while the secretary was
    // walking, so a new target is sought at once instead of at the end of the walk.
    if (!stationEntity || stationEntity->FolderCount() <= 0) {
        StationManager* manager = StationManager::Instance();
        stationId = manager->GetStationHaveFolders(role.get());
        if (stationId == -1)
            role->RoleState = RoleState::Idle;  // the walk goes on; the next tick ends collecting
        else
            WalkToPile(manager->GetStation(stationId));
    }
    if (role->IsMoving() && role->IsArrived()) role->StopMove("idle_hand_take");
}

void RoleState_Secretary_Take::TakeFromPile() {
    capacity = SecretaryCapacity();  // an upgrade counts from the next take
    if (stationEntity) {
        int k = TakeCount(role->FolderCount, capacity, stationEntity->FolderCount());
        stationEntity->TakeFolders(role.get(), k);
    }
    if (dot) dot->SetActive(true);
    // The number is read after the take so that it includes the folders just picked up.
    if (folderCount_text) folderCount_text->SetText(std::to_string(role->FolderCount));
    // With room left, the trip goes on within this state. At capacity 10, a first pile of 4 leaves
    // room for 6, so a second pile of 20 gives 6 and the trip ends.
    if (role->FolderCount != capacity) {
        StationManager* manager = StationManager::Instance();
        int next = manager->GetStationHaveFolders(role.get());
        if (next != -1) {
            stationId = next;
            WalkToPile(manager->GetStation(next));
            return;
        }
    }
    role->RoleState = RoleState::Idle;
}

void RoleState_Secretary_Take::WalkToPile(StationEntity* station) {
    // The target is stored before the walk starts because UpdateTick checks this station's pile on
    // the way and TakeFromPile takes from it.
    stationEntity = station;
    engine::Transform* point = station ? station->FolderPutNode() : nullptr;
    if (!point) {
        // Each station number is logged once per secretary state; a repeated search could
        // otherwise write the same error again and again.
        if (std::find(reportedNoPutNode_.begin(), reportedNoPutNode_.end(), stationId) ==
            reportedNoPutNode_.end()) {
            reportedNoPutNode_.push_back(stationId);
            std::string name = station ? station->gameObject()->name : std::to_string(stationId);
            engine::Log::Error(name + " 的 FolderPutNode 不存在");
        }
        // Nowhere to walk: the claim goes back and the secretary with it.
        StationManager::Instance()->SecretaryOfficeDic[role.get()] = -1;
        role->RoleState = RoleState::Idle;
        return;
    }
    // The second argument is true once the secretary holds folders, so the first walk of a trip is
    // made with empty hands.
    role->MoveToDestination(point, role->FolderCount > 0);
}

int RoleState_Secretary_Take::SecretaryCapacity() const {
    // The limit belongs to station 1, not to the station whose pile is being emptied.
    StationEntity* secretaries = StationManager::Instance()->GetStation(1);
    return secretaries ? secretaries->Capacity() : 0;
}

Kelvo::Common::FsmStateRequest RoleState_Secretary_Take::ShouldExit() {
    if (!role || role->RoleState != RoleState::Idle) return std::nullopt;
    // The claim is released on the way out whether or not anything was collected, so it does not
    // outlast the trip.
    StationManager::Instance()->SecretaryOfficeDic[role.get()] = -1;
    // A part load is delivered too; only empty hands lead straight back to the desk.
    if (role->FolderCount != 0) return StateType<RoleState_Secretary_Put>();
    return StateType<RoleState_Secretary_Idle>();
}

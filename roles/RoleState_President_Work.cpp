// RoleState_President_Work: the walk to the desk, the signing cycle and its payment.
#include "roles/RoleState_President_Work.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "roles/RoleEntity.h"
#include "roles/RoleState_President_Reception.h"
#include "state/GameData.h"
#include "ui/IDocumentCounter.h"
#include "world/Registered.h"
#include "world/StationEntity.h"
#include "world/StationManager.h"

namespace {

// The top bar's counter keeps the count and its save; with none in the scene nothing counts.
void CountSigned(int count) {
    IDocumentCounter* counter = Registered<IDocumentCounter>::Get();
    if (!counter) {
        // Static, so the warning appears once per run and not after every signing cycle; the money
        // is paid either way.
        static bool warned = false;
        if (!warned)
            engine::Log::Warning(
                "President: the scene has no document counter; signed documents are not counted");
        warned = true;
        return;
    }
    counter->OnFileSigned(count);
}

}  // namespace

RoleState_President_Work::RoleState_President_Work(RoleEntity* role) : role(role) {}

// Folders signed in one cycle, from a rate per minute and a time in seconds, rounded down but at
// least one and never more than the pile holds. A rate of 90 over 4 seconds gives 6, cut to 4 by a
// pile of 4; a rate of 10 over 3 seconds gives 0.5, raised to 1. An empty pile gives 0.
int RoleState_President_Work::FoldersPerCycle(int pile, float file, float stationTime) {
    int perCycle = static_cast<int>(std::trunc(file * stationTime / 60.0f));
    return std::min(pile, std::max(1, perCycle));
}

void RoleState_President_Work::OnEnter() {
    if (!role) return;
    stationEntity = StationManager::Instance()->GetStation(role->StationId());
    if (!stationEntity) {
        engine::Log::Error(fmt::format("President '{}': no station {} to work at",
                                       role->gameObject()->name, role->StationId()));
        // With stationEntity null, UpdateTick does nothing until the state is entered again.
        return;
    }
    engine::Transform* station = stationEntity->transform();
    engine::Transform* points = station->Find("EntityNode");
    // The role id picks the seat, so it is checked against the child count. Without a seat no walk
    // is started.
    engine::Transform* seat = points && role->RoleId() < points->childCount()
                                  ? points->GetChild(role->RoleId())
                                  : nullptr;
    if (seat)
        role->MoveToDestination(seat, false);
    else
        engine::Log::Error(fmt::format("Station '{}': no desk seat {} under EntityNode",
                                       station->gameObject()->name, role->RoleId()));
    foldersObjRoot = station->Find("FoldersObjRoot");
    engine::Transform* opened = station->Find("FolderOpenNode");
    openedFolder = opened ? opened->gameObject() : nullptr;
    // Forgets the last pose, because the walk replaces its animation; otherwise Pose could take
    // the old trigger for the current one and skip it.
    pose_ = {};
}

void RoleState_President_Work::UpdateTick(float deltaTime) {
    if (!role || !stationEntity) return;
    if (role->IsMoving()) {
        if (role->IsArrived()) {
            role->StopMove("sit");
            // StopMove has already fired this trigger; recording it keeps Pose from firing it
            // again on the next tick with an empty pile.
            pose_ = "sit";
        }
        return;
    }
    // An empty pile pauses the cycle without resetting `time`, so a half-done signature goes on
    // when the next folder arrives.
    if (stationEntity->FolderCount() <= 0) {
        ShowSigning(false);
        Pose("sit");
        return;
    }
    ShowSigning(true);
    Pose("sit_work");
    float cycle = role->ArrestTime();
    if (time < cycle) {
        time += deltaTime;
        role->SetWorkFill(cycle > 0 ? time / cycle : 1.0f);
        return;
    }
    // Subtracts the cycle instead of zeroing, so the overshoot counts towards the next one: 2.1
    // seconds on a cycle of 2 leaves 0.1. A cycle of 0 signs on every tick, hence the guards
    // against dividing by it.
    time -= cycle;
    role->SetWorkFill(cycle > 0 ? time / cycle : 0.0f);
    Sign();
}

void RoleState_President_Work::Sign() {
    // Taken once, before the pile changes, so that the money, the counter, the popup and the
    // folders removed all agree. The pile is not empty here, as UpdateTick has returned by then if
    // it is.
    int n =
        FoldersPerCycle(stationEntity->FolderCount(), stationEntity->File(), stationEntity->Time());
    GameData::MoneyIncrease(role->IncomeMoney() * static_cast<float>(n));
    CountSigned(n);
    role->PlayMoneyFx();
    if (!document) {
        engine::Transform* popup = role->transform()->Find("UiNode/Canvas/AddDucoment");
        document = popup ? popup->gameObject() : nullptr;
    }
    if (document) {
        document->SetActive(false);
        document->SetActive(true);
        if (auto* text = document->GetComponentInChildren<engine::Text>(true))
            text->SetText(fmt::format("+{}", n));
    }
    stationEntity->ConsumeFolder(n);
}

void RoleState_President_Work::ShowSigning(bool signing) {
    if (openedFolder) openedFolder->SetActive(signing);
    role->ShowWorkCircle(signing);
}

// UpdateTick asks for a pose every tick; only a change reaches the animator, as firing the same
// trigger each frame would keep restarting the animation.
void RoleState_President_Work::Pose(std::string_view trigger) {
    if (pose_ == trigger) return;
    pose_ = trigger;
    role->PlayAnim(trigger);
}

Kelvo::Common::FsmStateRequest RoleState_President_Work::ShouldExit() {
    if (role && role->RoleTargetRoom == RoomType::ReceptionRooom)
        return StateType<RoleState_President_Reception>();
    return std::nullopt;
}

// Clears the signs of signing before the president leaves the desk. `time` is left alone, so the
// cycle resumes where it stopped after the reception.
void RoleState_President_Work::OnExit() {
    if (openedFolder) openedFolder->SetActive(false);
    if (role) role->ShowWorkCircle(false);
}

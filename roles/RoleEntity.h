// RoleEntity: one person of the building (the president, a secretary or an office worker), made
// from a character template by its station. It holds who the character is (station, index
// among the station's staff, job), what one work cycle takes and earns, the request flags its
// states use to talk to their machine, and the folders it carries, and it walks the character
// over the navigation mesh, stops it and plays its animations. It has no per-frame logic: its
// machine (RoleFsmManager) and the guide and reception sequences drive it.
//
// Walk targets are shared scene nodes (work places, pile points, spots): a walk never moves
// them. Where a target lies above the floor or off the mesh, the walk's own destination is
// corrected and arrival is judged against that destination.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "state/Money.h"
#include "state/config/ConfigEnums.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class NavMeshAgent;
class Transform;
template <class T>
class Fields;
}  // namespace engine

enum class RoleJob : int { President = 0, Staff = 1, Secretary = 2 };

// The request flag through which a character's states ask their machine for a change.
enum class RoleState : int { Idle = 0, Acting = 1, LineUp = 2 };

class RoleEntity : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<RoleEntity>& f);

    static constexpr float kArriveDistance = 0.1f;   // IsArrived: strictly closer than this
    static constexpr float kMaxTargetHeight = 0.1f;  // higher targets are walked to at y 0

    // --- Set on the character template ---------------------------------------------------
    ::RoleJob RoleJob = ::RoleJob::Staff;
    float moveSpeed = 3.5f;                  // agent speed, and the walk animation's playback speed
    engine::Ref<engine::GameObject> Canvas;  // world-space canvas with the bubbles
    engine::Ref<engine::Image> WorkCircle_img;  // fill of the work circle
    engine::Ref<engine::NavMeshAgent> Agent;

    // --- Written by the states and the machine -------------------------------------------
    ::RoleState RoleState = ::RoleState::Idle;
    RoomType RoleTargetRoom = RoomType::None;
    engine::Ref<engine::Animator> Animator;      // controller of the body model in use
    engine::Ref<engine::Transform> TargetTrans;  // the current walk target
    int FolderCount = 0;                         // folders carried
    std::map<int, int> carriedFrom;              // folders carried, by the pile they came from

    // Identity, cycle and income; sets the agent's speed and wears one body model (the first
    // child of the character holds them): the president the first, secretaries alternate
    // (role 0 the second model, role 1 the first, ...), staff a random one. An empty model
    // holder is logged and the character keeps no animator.
    void Init(int stationId, int roleId, float arrestTime, Money incomeMoney);
    void UpdateIncome(Money income) { incomeMoney_ = income; }
    void UpdateWorkTime(float arrestTime) { arrestTime_ = arrestTime; }

    int StationId() const { return stationId_; }
    int RoleId() const { return roleId_; }
    float ArrestTime() const { return arrestTime_; }
    Money IncomeMoney() const { return incomeMoney_; }
    // The node of the carried folder objects ("Tool"); null when the template has none.
    engine::Transform* Tool() const;
    // The money effect, "EffectNode/Fx_MoneyBig" for the president, else "EffectNode/Fx_Money";
    // found on first use, null when the template has none.
    engine::GameObject* MoneyFx();
    // Replays the money effect (off, then on).
    void PlayMoneyFx();

    // --- Walking ---------------------------------------------------------------------------

    // True from MoveToDestination until StopMove / StopMoveAndPlayAction.
    bool IsMoving() const { return moving_; }
    // The character stands strictly within 0.1 of the walk's destination (the target, or the
    // point that replaced it).
    bool IsArrived() const;
    // Where the current walk ends.
    engine::Vector3 Destination() const { return destination_; }
    // Starts a walk to the node; `isHandTake` plays the carrying walk. A target above 0.1 is
    // walked to at height 0, an unreachable one at a reachable point nearby (both logged);
    // with no such point the character is put on the target at once, with a warning. A
    // character without an agent is put on the target silently.
    void MoveToDestination(engine::Transform* targetTrans, bool isHandTake);
    // Stops, fires `nextAnim` and turns to the target's rotation over 0.5 s.
    void StopMove(std::string_view nextAnim);
    // Stops at a room spot: "room_Lounge" in a lounge, "room_Gym" in a gym, else "idle".
    void StopMoveAndPlayAction();
    // Fires an animation trigger on the body model (nothing when it has none).
    void PlayAnim(std::string_view trigger);
    // Shows or hides the work circle (the parent of WorkCircle_img) and sets its fill.
    void ShowWorkCircle(bool shown);
    void SetWorkFill(float fill);
    // The location bubble ("Bubble_Location" under Canvas) and its icon (the first image in
    // it); null when the template has none. For the states' constructors.
    engine::GameObject* FindLocationBubble() const;
    engine::Image* FindLocationIcon() const;

private:
    bool IsDestinationReachable(engine::Vector3 targetPos) const;
    // A reachable mesh point near `target`, searched at radii 0.5 and 1.5; false when none.
    bool FindSubstitute(engine::Vector3 target, engine::Vector3& out) const;
    void WarpTo(engine::Vector3 point);
    void Halt();
    std::string StationName() const;

    int stationId_ = 0;
    int roleId_ = 0;
    float arrestTime_ = 0;  // seconds of one work cycle
    Money incomeMoney_;     // per work cycle (the president: per signed folder)
    bool moving_ = false;
    engine::Vector3 destination_;  // the corrected end of the current walk
    engine::Ref<engine::GameObject> moneyFx_;
    engine::Tween turn_;  // the turn to the target's rotation after a stop
    std::vector<engine::Ref<engine::Transform>> reportedHighTargets_;  // each logged once
};

// RoleEntity: one person of the building (the president, a secretary or an office worker), made
// from a character template by its station. It holds who the character is (station, index
// among the station's staff, job), what one work cycle takes and earns, the request flags its
// states use to talk to their machine, and the folders it carries. It has no per-frame logic:
// its machine (RoleFsmManager) and the guide and reception sequences drive it.
#pragma once

#include <map>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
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

private:
    int stationId_ = 0;
    int roleId_ = 0;
    float arrestTime_ = 0;  // seconds of one work cycle
    Money incomeMoney_;     // per work cycle (the president: per signed folder)
};

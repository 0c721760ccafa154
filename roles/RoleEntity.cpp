// RoleEntity: identity and body model, the money effect, then walking, stopping and animations.
#include "roles/RoleEntity.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "framework/common/Tools.h"
#include "world/StationEntity.h"
#include "world/StationManager.h"

namespace {

// Puts a character into one of its body models and moves it between scene nodes. MoveToDestination
// settles where the walk really ends and keeps that point in destination_, which IsArrived then
// measures against. Nothing here ends a walk on its own: moving_ stays set until the caller,
// having polled IsArrived, calls StopMove or StopMoveAndPlayAction. Both go through Halt, which
// turns the character by the node kept in TargetTrans. Init has to come before the first walk,
// because it sets the agent's speed and finds the Animator that each animation call uses.
constexpr float kTurnSeconds = 0.5f;
// Each radius serves twice in FindSubstitute: as the spread of the random probes and as the
// distance within which a probe may snap to the mesh. They run from small to large so that a close
// substitute is preferred.
constexpr float kSubstituteRadii[] = {0.5f, 1.5f};
constexpr int kSubstituteTries = 10;  // per radius

}  // namespace

void RoleEntity::Reflect(engine::Fields<RoleEntity>& f) {
    f("RoleJob", &RoleEntity::RoleJob);
    f("moveSpeed", &RoleEntity::moveSpeed);
    f("Canvas", &RoleEntity::Canvas);
    f("WorkCircle_img", &RoleEntity::WorkCircle_img);
    f("Agent", &RoleEntity::Agent);
}

// --- Identity ---------------------------------------------------------------------------------

void RoleEntity::Init(int stationId, int roleId, float arrestTime, Money incomeMoney) {
    stationId_ = stationId;
    roleId_ = roleId;
    arrestTime_ = arrestTime;
    incomeMoney_ = incomeMoney;
    // Starts the destination at the character's own position, so IsArrived is true before any walk
    // instead of measuring against the origin.
    destination_ = transform()->position();
    if (Agent) Agent->speed = moveSpeed;

    engine::Transform* holder = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    int models = holder ? holder->childCount() : 0;
    if (models == 0) {
        engine::Log::Error(
            fmt::format("RoleEntity '{}': no body model under its first child; "
                        "the character has no animator",
                        gameObject()->name));
        return;
    }
    // All models go off first, whichever the template left on, so that just the chosen one shows.
    for (int i = 0; i < models; ++i) holder->GetChild(i)->gameObject()->SetActive(false);
    int chosen = 0;
    if (RoleJob == ::RoleJob::President) {
        chosen = 0;
    } else if (stationId == 1) {
        // The modulo keeps the index in range for any number of models: with three, roles 0, 1 and
        // 2 wear models 1, 2 and 0.
        chosen = (roleId + 1) % models;
    } else {
        chosen = engine::Random::Range(0, models);
    }
    engine::GameObject* model = holder->GetChild(chosen)->gameObject();
    model->SetActive(true);
    Animator = model->GetComponent<engine::Animator>();
}

engine::Transform* RoleEntity::Tool() const {
    return transform()->Find("Tool");
}

engine::GameObject* RoleEntity::MoneyFx() {
    // Only a found node is cached; a template without one is searched again on each call.
    if (!moneyFx_) {
        const char* path =
            RoleJob == ::RoleJob::President ? "EffectNode/Fx_MoneyBig" : "EffectNode/Fx_Money";
        engine::Transform* fx = transform()->Find(path);
        moneyFx_ = fx ? fx->gameObject() : nullptr;
    }
    return moneyFx_.get();
}

void RoleEntity::PlayMoneyFx() {
    if (engine::GameObject* fx = MoneyFx()) {
        // An effect still active from the last payment would not start again from SetActive(true)
        // alone.
        fx->SetActive(false);
        fx->SetActive(true);
    }
}

// --- Walking ----------------------------------------------------------------------------------

bool RoleEntity::IsArrived() const {
    // The distance includes height, which is why it is taken to the corrected destination: a node
    // at y 0.3 could never come within 0.1 of a character on the floor.
    return engine::Vector3::Distance(transform()->position(), destination_) < kArriveDistance;
}

void RoleEntity::MoveToDestination(engine::Transform* targetTrans, bool isHandTake) {
    if (!targetTrans) {
        engine::Log::Error(
            fmt::format("RoleEntity '{}': a walk without a target; it stays", gameObject()->name));
        return;
    }
    // Keeps the original node even if the walk ends elsewhere, since Halt takes the final rotation
    // from it.
    TargetTrans = targetTrans;
    // Set for warps as well, so a character put on its target still passes through the caller's
    // arrival check and gets its StopMove.
    moving_ = true;
    // Undoes the isStopped of the last Halt; without this the agent would keep standing.
    if (Agent) Agent->isStopped = false;

    engine::Vector3 target = targetTrans->position();
    if (target.y > kMaxTargetHeight) {
        // The node is shared by every walker: the walk goes to the floor below it instead.
        target.y = 0;
        bool reported = std::any_of(reportedHighTargets_.begin(), reportedHighTargets_.end(),
                                    [&](const auto& t) { return t.get() == targetTrans; });
        if (!reported) {
            reportedHighTargets_.emplace_back(targetTrans);
            engine::Log::Error(StationName() + "-" + targetTrans->gameObject()->name +
                               " 高度高于0.1");
        }
    }

    destination_ = target;
    if (!Agent) {
        // A character without an agent (a test figure, a staged extra) steps onto its target.
        WarpTo(target);
    } else if (IsDestinationReachable(target)) {
        Agent->SetDestination(target);
    } else {
        engine::Log::Error("无法到达目标点 " + StationName() + " -  " +
                           targetTrans->gameObject()->name);
        engine::Vector3 substitute;
        if (FindSubstitute(target, substitute)) {
            engine::Log::Info(fmt::format("使用替代点 ({:.2f}, {:.2f}, {:.2f})", substitute.x,
                                          substitute.y, substitute.z));
            destination_ = substitute;
            Agent->SetDestination(substitute);
        } else {
            engine::Log::Warning(
                fmt::format("RoleEntity '{}': no path to '{}' and no reachable point near it; "
                            "the character is put there",
                            gameObject()->name, targetTrans->gameObject()->name));
            WarpTo(target);
        }
    }
    PlayAnim(isHandTake ? "move_walk_hand_take" : "move_walk");
    // Matches the steps to the walking speed; Halt sets the playback back to 1 so that the next
    // animation runs at normal pace.
    if (Animator) Animator->speed = moveSpeed;
}

void RoleEntity::StopMove(std::string_view nextAnim) {
    Halt();
    PlayAnim(nextAnim);
}

void RoleEntity::StopMoveAndPlayAction() {
    Halt();
    PlayAnim(RoleTargetRoom == RoomType::Lounge ? "room_Lounge"
             : RoleTargetRoom == RoomType::Gym  ? "room_Gym"
                                                : "idle");
}

// Shared end of both stops. TargetTrans is kept, not cleared, and a turn still running from an
// earlier stop is killed first so that two tweens never rotate the character at once.
void RoleEntity::Halt() {
    if (Animator) Animator->speed = 1;
    moving_ = false;
    if (Agent) Agent->isStopped = true;
    if (TargetTrans) {
        turn_.Kill();
        turn_ = engine::Tween::Rotate(transform(), TargetTrans->rotation(), kTurnSeconds);
    }
}

void RoleEntity::PlayAnim(std::string_view trigger) {
    if (Animator) Kelvo::Common::Tools::PlayTriggerAni(Animator.get(), trigger);
}

void RoleEntity::ShowWorkCircle(bool shown) {
    if (!WorkCircle_img) return;
    if (engine::Transform* circle = WorkCircle_img->transform()->parent())
        circle->gameObject()->SetActive(shown);
}

void RoleEntity::SetWorkFill(float fill) {
    if (WorkCircle_img) WorkCircle_img->fillAmount = fill;
}

engine::GameObject* RoleEntity::FindLocationBubble() const {
    engine::Transform* bubble = Canvas ? Canvas->transform()->Find("Bubble_Location") : nullptr;
    return bubble ? bubble->gameObject() : nullptr;
}

engine::Image* RoleEntity::FindLocationIcon() const {
    engine::GameObject* bubble = FindLocationBubble();
    return bubble ? bubble->GetComponentInChildren<engine::Image>(true) : nullptr;
}

// A partial path counts as unreachable, because the agent would stop short and IsArrived would
// never become true. A character off the mesh gets false here and in FindSubstitute, so
// MoveToDestination falls through to the warp.
bool RoleEntity::IsDestinationReachable(engine::Vector3 targetPos) const {
    if (!Agent || !Agent->isOnNavMesh()) return false;
    engine::NavMeshPath path;
    return Agent->CalculatePath(targetPos, path) &&
           path.status == engine::NavMeshPathStatus::PathComplete;
}

// Makes up to 20 random probes, ten per radius, and takes the first that passes. With target x 4,
// radius 0.5 and a random x of 0.6 the probe lies at x 4.3, at the target's height; the mesh point
// found may be up to another 0.5 away. `out` is written only on success.
bool RoleEntity::FindSubstitute(engine::Vector3 target, engine::Vector3& out) const {
    if (!Agent || !Agent->isOnNavMesh()) return false;
    for (float r : kSubstituteRadii) {
        for (int i = 0; i < kSubstituteTries; ++i) {
            engine::Vector3 p = engine::Random::insideUnitSphere();
            engine::Vector3 probe{target.x + r * p.x, target.y, target.z + r * p.z};
            engine::NavMeshHit hit;
            if (!engine::NavMesh::SamplePosition(probe, hit, r, engine::NavMesh::AllAreas))
                continue;
            // A point on the mesh may still lie on a part cut off from the character, so the path
            // is checked too.
            if (IsDestinationReachable(hit.position)) {
                out = hit.position;
                return true;
            }
        }
    }
    return false;
}

// Nothing may wait for a walk that cannot end: the character stands on the point at once, and
// the walk's destination becomes where it stands.
void RoleEntity::WarpTo(engine::Vector3 point) {
    if (!Agent || !Agent->Warp(point)) transform()->SetPosition(point);
    // Read back from the transform, since a warp may settle slightly off the requested point;
    // IsArrived is therefore true at once.
    destination_ = transform()->position();
}

// Serves the log texts, so it must give a name even without a station manager or a matching
// station.
std::string RoleEntity::StationName() const {
    StationManager* manager =
        StationManager::IsInitialized() ? StationManager::Instance() : nullptr;
    StationEntity* station = manager ? manager->GetStation(stationId_) : nullptr;
    return station ? station->gameObject()->name : fmt::format("Station {}", stationId_);
}

ENGINE_REGISTER_COMPONENT(RoleEntity)

// RoleEntity: identity, body model and the carried-folder node of a character.
#include "roles/RoleEntity.h"

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Image.h"

void RoleEntity::Reflect(engine::Fields<RoleEntity>& f) {
    f("RoleJob", &RoleEntity::RoleJob);
    f("moveSpeed", &RoleEntity::moveSpeed);
    f("Canvas", &RoleEntity::Canvas);
    f("WorkCircle_img", &RoleEntity::WorkCircle_img);
    f("Agent", &RoleEntity::Agent);
}

void RoleEntity::Init(int stationId, int roleId, float arrestTime, Money incomeMoney) {
    stationId_ = stationId;
    roleId_ = roleId;
    arrestTime_ = arrestTime;
    incomeMoney_ = incomeMoney;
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
    for (int i = 0; i < models; ++i) holder->GetChild(i)->gameObject()->SetActive(false);
    int chosen = 0;
    if (RoleJob == ::RoleJob::President) {
        chosen = 0;
    } else if (stationId == 1) {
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

ENGINE_REGISTER_COMPONENT(RoleEntity)

// OvalOfficeEntity: the queue's nodes, joining it, and the reception of its front.
#include "world/OvalOfficeEntity.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "roles/RoleEntity.h"

// Runs a waiting line with one reception place. AddRole appends and sends the newcomer to its
// point; Update moves the front into receivingRole whenever that is empty, then sends the rest
// forward. A character's place is simply its index in lineUpRoles.
void OvalOfficeEntity::AddRole(RoleEntity* role) {
    if (!role) {
        engine::Log::Error("OvalOfficeEntity: a null character cannot join the queue");
        return;
    }
    lineUpRoles.emplace_back(role);
    if (engine::Transform* point = LineUpPoint(static_cast<int>(lineUpRoles.size()) - 1))
        role->MoveToDestination(point, true);
}

void OvalOfficeEntity::ResetRolePos() {
    for (int i = 0; i < static_cast<int>(lineUpRoles.size()); ++i)
        if (RoleEntity* role = lineUpRoles[i].get())
            if (engine::Transform* point = LineUpPoint(i)) role->MoveToDestination(point, true);
}

void OvalOfficeEntity::Start() {
    ActionNode = transform()->Find("ActionNode");
    LineUpNode = transform()->Find("LineUpNode");
    for (const char* name : {"ActionNode", "LineUpNode"})
        if (!transform()->Find(name))
            engine::Log::Error(fmt::format(
                "OvalOfficeEntity '{}': no child \"{}\"; characters received there do not walk",
                gameObject()->name, name));
    // Four points give 3; without the node, or with no children, it is -1 and LineUpPoint returns
    // null.
    maxLineUpIndex = LineUpNode ? LineUpNode->childCount() - 1 : -1;
    if (LineUpNode && maxLineUpIndex < 0)
        engine::Log::Error(fmt::format(
            "OvalOfficeEntity '{}': \"LineUpNode\" has no queue points; characters queue where "
            "they stand",
            gameObject()->name));
}

void OvalOfficeEntity::Update() {
    if (receivingRole || lineUpRoles.empty()) return;
    // A character gone from the scene gives up its place.
    std::erase_if(lineUpRoles, [](const auto& role) { return !role; });
    // Tested again because the removal above may have emptied the queue, and front() needs an
    // element.
    if (lineUpRoles.empty()) return;
    // Taken before the erase, which destroys the queue's own reference.
    receivingRole = lineUpRoles.front();
    lineUpRoles.erase(lineUpRoles.begin());
    receivingRole->RoleState = RoleState::Acting;
    // Must follow the erase, so that each remaining index already names the new place.
    ResetRolePos();
    if (ActionNode) receivingRole->MoveToDestination(ActionNode.get(), true);
}

engine::Transform* OvalOfficeEntity::LineUpPoint(int index) const {
    if (!LineUpNode || maxLineUpIndex < 0) return nullptr;
    // With three points the last index is 2, so the fifth in line (index 4) also goes to point 2.
    return LineUpNode->GetChild(std::min(index, maxLineUpIndex));
}

ENGINE_REGISTER_COMPONENT(OvalOfficeEntity)

// OvalOfficeEntity: the queue in front of the president, a scene singleton on the president's
// office (station 0), apart from the rooms' queues. A character added with AddRole joins the
// end of the queue and walks, carrying, to its queue point (those beyond the last point share
// it). Each frame, while nobody is being received, the front of the queue becomes the received
// character: its request flag turns to Acting, it leaves the queue and walks, carrying, to the
// point in front of the president, and the others move up one point. The received character
// stays received: nothing releases it, so the next in line waits.
//
// Children it finds by name when it starts: "ActionNode" (the point in front of the president)
// and "LineUpNode" (its children are the queue points, the front first).
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/common/SingletonMono.h"

class RoleEntity;

class OvalOfficeEntity : public Kelvo::Common::SingletonMono<OvalOfficeEntity> {
public:
    static void Reflect(engine::Fields<OvalOfficeEntity>&) {}

    engine::Ref<engine::Transform> ActionNode;  // the point in front of the president
    engine::Ref<engine::Transform> LineUpNode;  // parent of the queue points
    std::vector<engine::Ref<RoleEntity>> lineUpRoles;  // the queue, the front first
    engine::Ref<RoleEntity> receivingRole;             // being received; null when nobody is
    int maxLineUpIndex = -1;                           // the last queue point's index

    // Appends the character to the queue and walks it, carrying, to its queue point. A null
    // character is logged and nothing changes.
    void AddRole(RoleEntity* role);
    // Walks every character in the queue, carrying, to the point of its place.
    void ResetRolePos();

protected:
    void Start() override;
    void Update() override;

private:
    // Queue point of place `index`: the last point for a place beyond it; null without points.
    engine::Transform* LineUpPoint(int index) const;
};

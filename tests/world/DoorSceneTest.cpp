// Doors of the shipped "Map1 Area": a character walking out of an office through its door opens
// it and, once past, the door closes again; a door held open by a character standing by it (a
// queue's head) lets others walk through once its obstacle is on; a tap on a door reaches the
// station behind it; an open door's obstacle sends walkers round the leaf.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "CameraSceneFixture.h"
#include "CharacterStandIn.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/input/PointerEvents.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsRaycaster.h"
#include "framework/common/TagLayer.h"
#include "world/Door.h"
#include "world/DoorTrigger.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Counts the clicks its object receives.
class ClickCounter : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    int clicks = 0;
    void OnPointerClick(engine::PointerEventData&) override { ++clicks; }
};

class DoorSceneTest : public worldtest::CameraSceneTest {
protected:
    // A walking character as the doors see it: a capsule on the layer taps pass through.
    GameObject* Walker(Vector3 at) {
        GameObject* go = GameObject::Create("Walker");
        go->layer = Kelvo::Common::TagLayer::layer_IgnoreRaycast();
        auto* capsule = go->AddComponent<engine::CapsuleCollider>();
        capsule->radius = 0.4f;
        capsule->center = {0, 1, 0};
        auto* agent = go->AddComponent<engine::NavMeshAgent>();
        agent->radius = 0.4f;
        agent->Warp(at);
        worldtest::MarkAsCharacter(go);
        return go;
    }
    // A body standing still (no agent of its own, so it blocks no one), as the doors see it.
    static GameObject* Holder(Vector3 at) {
        GameObject* go = GameObject::Create("Holder");
        auto* capsule = go->AddComponent<engine::CapsuleCollider>();
        capsule->radius = 0.4f;
        capsule->center = {0, 1, 0};
        worldtest::MarkAsCharacter(go);
        go->transform()->SetPosition(at);
        return go;
    }
    // The door of an office of the first area; its -z side is the room, +z the corridor.
    static engine::Transform* OfficeDoor() {
        return engine::InputScriptPlayer::FindObject("/AreaNodes/Area_0/Rooms/Station_2/Door")
            ->transform();
    }
    static Vector3 OnMesh(Vector3 p) {
        engine::NavMeshHit hit;
        EXPECT_TRUE(engine::NavMesh::SamplePosition(p, hit, 2.0f, engine::NavMesh::AllAreas));
        return hit.position;
    }
};

TEST_F(DoorSceneTest, ADoorOpensForACharacterWalkingThroughAndClosesBehindIt) {
    GameObject* doorObj =
        engine::InputScriptPlayer::FindObject("/AreaNodes/Area_0/Rooms/Station_2/Door");
    ASSERT_NE(doorObj, nullptr);
    Door* door = doorObj->GetComponent<Door>();
    ASSERT_NE(door, nullptr);
    engine::Transform* t = doorObj->transform();
    // The door's -z side is the room, +z the corridor.
    Vector3 inside = OnMesh(t->position() - t->forward() * 3.0f);
    Vector3 corridor = OnMesh(t->position() + t->forward() * 2.0f);
    GameObject* walker = Walker(inside);
    auto* agent = walker->GetComponent<engine::NavMeshAgent>();
    ASSERT_TRUE(agent->SetDestination(corridor));

    bool opened = false;
    float seconds = 0;
    for (; seconds < 15 && (agent->pathPending() || agent->remainingDistance() > 0.1f);
         seconds += 1.0f / 60) {
        Step();
        if (door->DoorStatus() != Door::EDoorStatus::Close) opened = true;
    }
    ASSERT_LT(seconds, 15.0f) << "the walker never reached the corridor";
    EXPECT_TRUE(opened);
    EXPECT_EQ(door->lastAniName == "OutOpen" || door->lastAniName == "OutClose", true)
        << "from the room a push door swings out; played " << door->lastAniName;
    // Walk on down the corridor, away from the door.
    ASSERT_TRUE(agent->SetDestination(OnMesh(corridor + t->right() * 6.0f)));
    StepSeconds(4.0f);
    EXPECT_EQ(door->DoorStatus(), Door::EDoorStatus::Close);
    EXPECT_EQ(door->lastAniName, "OutClose");
}

// A character standing in one of a door's volumes holds it open; once the leaf's obstacle is on,
// the leaf stands swung aside and others still walk in and out through the doorway.
TEST_F(DoorSceneTest, ADoorHeldOpenLetsOthersThroughOnceItsObstacleIsOn) {
    struct Case {
        const char* side;
        float holderZ;  // the door's -z side is the room, +z the corridor
        Door::EDoorStatus status;
    };
    const Case cases[] = {{"room", -1.4f, Door::EDoorStatus::OutOpen},
                          {"corridor", 1.4f, Door::EDoorStatus::InnerOpen}};
    engine::Transform* t = OfficeDoor();
    Door* door = t->GetComponent<Door>();
    auto* obstacle = t->gameObject()->GetComponentInChildren<engine::NavMeshObstacle>(true);
    ASSERT_NE(obstacle, nullptr);
    const Vector3 room = OnMesh(t->position() - t->forward() * 3.0f);
    const Vector3 corridor = OnMesh(t->position() + t->forward() * 2.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        // A body standing still (no agent of its own, so it blocks no one) beside the doorway.
        GameObject* holder = Holder(t->TransformPoint({0.8f, 0, c.holderZ}));
        StepSeconds(1.5f);
        ASSERT_EQ(door->DoorStatus(), c.status);
        ASSERT_TRUE(obstacle->isCarving());
        GameObject* walker = Walker(corridor);
        auto* agent = walker->GetComponent<engine::NavMeshAgent>();
        for (Vector3 to : {room, corridor}) {
            ASSERT_TRUE(agent->SetDestination(to));
            float seconds = 0;
            for (; seconds < 10 && (agent->pathPending() || agent->remainingDistance() > 0.1f);
                 seconds += 1.0f / 60)
                Step();
            EXPECT_LT(Vector3::Distance(walker->transform()->position(), to), 0.3f)
                << "the walker stopped at " << walker->transform()->position().x << ", "
                << walker->transform()->position().z << " after " << seconds << " s";
        }
        GameObject::Destroy(walker);
        GameObject::Destroy(holder);
        StepSeconds(1.0f);
        EXPECT_EQ(door->DoorStatus(), Door::EDoorStatus::Close);
    }
}

// A door standing open with its obstacle on sends a walker whose straight way crosses the leaf
// round the leaf's free end, never through it, and keeps clear of it by the agent radius.
TEST_F(DoorSceneTest, AnOpenDoorsObstacleSendsAWalkerRoundTheLeaf) {
    engine::Transform* t = OfficeDoor();
    Door* door = t->GetComponent<Door>();
    auto* obstacle = t->gameObject()->GetComponentInChildren<engine::NavMeshObstacle>(true);
    ASSERT_NE(obstacle, nullptr);
    // Held open from the room, the push door swings out into the corridor.
    GameObject* holder = Holder(t->TransformPoint({0.8f, 0, -1.4f}));
    StepSeconds(1.5f);
    ASSERT_EQ(door->DoorStatus(), Door::EDoorStatus::OutOpen);
    ASSERT_TRUE(obstacle->isCarving());
    // The leaf in the door's frame, from the obstacle's outline: it stands across x, from the
    // hinge at the wall out into the corridor.
    float x0 = 1e9f, x1 = -1e9f, z0 = 1e9f, z1 = -1e9f;
    for (Vector3 p : obstacle->carvedHull()) {
        Vector3 l = t->InverseTransformPoint(p);
        x0 = std::min(x0, l.x), x1 = std::max(x1, l.x);
        z0 = std::min(z0, l.z), z1 = std::max(z1, l.z);
    }
    ASSERT_LT(x1 - x0, 0.2f);
    ASSERT_GT(z1 - z0, 2.0f);
    const float leafX = (x0 + x1) / 2, midZ = (z0 + z1) / 2;
    const float side = midZ > 0 ? 1.0f : -1.0f;  // the free end lies on this side of the wall
    const float freeEnd = std::max(side * z0, side * z1);
    const Vector3 from = OnMesh(t->TransformPoint({leafX - 1.0f, 0, midZ}));
    const Vector3 to = OnMesh(t->TransformPoint({leafX + 1.0f, 0, midZ}));
    ASSERT_LT(std::fabs(t->InverseTransformPoint(from).z - midZ), 0.1f);
    ASSERT_LT(std::fabs(t->InverseTransformPoint(to).z - midZ), 0.1f);

    GameObject* walker = Walker(from);
    auto* agent = walker->GetComponent<engine::NavMeshAgent>();
    ASSERT_TRUE(agent->SetDestination(to));
    const float clearance = engine::NavMesh::settings().agentRadius - 0.05f;
    float seconds = 0, furthest = -1e9f;
    Vector3 last = t->InverseTransformPoint(walker->transform()->position());
    for (; seconds < 15 && (agent->pathPending() || agent->remainingDistance() > 0.1f);
         seconds += 1.0f / 60) {
        Step();
        const Vector3 l = t->InverseTransformPoint(walker->transform()->position());
        furthest = std::max(furthest, side * l.z);
        // Crossing the leaf's line beside the leaf is walking through it.
        if ((last.x - leafX) * (l.x - leafX) <= 0 && std::max(last.z, l.z) > z0 &&
            std::min(last.z, l.z) < z1)
            ADD_FAILURE() << "through the leaf at z " << l.z;
        if (l.z > z0 && l.z < z1) {
            EXPECT_GE(std::fabs(l.x - leafX), clearance) << "brushing the leaf at z " << l.z;
        }
        last = l;
    }
    EXPECT_LT(Vector3::Distance(walker->transform()->position(), to), 0.3f)
        << "stopped after " << seconds << " s";
    EXPECT_GT(furthest, freeEnd + clearance);  // round the free end
    GameObject::Destroy(walker);
    GameObject::Destroy(holder);
}

// No point of the opening view gives a door's collider the tap (the corridors are full of the
// doors' outer volumes); a tap just behind a door reaches the station through the routing.
TEST_F(DoorSceneTest, ATapOnADoorReachesTheStationBehindIt) {
    auto* raycaster = camera->GetComponent<engine::PhysicsRaycaster>();
    ASSERT_NE(raycaster, nullptr);
    const int ignored = Kelvo::Common::TagLayer::layer_IgnoreRaycast();
    int hits = 0;
    for (int x = 0; x < 1280; x += 10) {
        for (int y = 0; y < 720; y += 10) {
            engine::RaycastHit hit;
            if (!raycaster->Raycast({static_cast<float>(x), static_cast<float>(y)}, hit)) continue;
            ++hits;
            EXPECT_NE(hit.collider->gameObject()->layer, ignored)
                << x << "," << y << " taken by " << hit.collider->gameObject()->Path();
            if (hit.collider->gameObject()->layer == ignored) return;  // one report is enough
        }
    }
    EXPECT_GT(hits, 0);
    // And through the pointer routing, for the president's office.
    GameObject* office = engine::InputScriptPlayer::FindObject("/AreaNodes/Area_0/Rooms/Station_0");
    auto* counter = office->AddComponent<ClickCounter>();
    Door* door = office->GetComponentInChildren<Door>();
    Vector3 behind = door->_innerTrigger->transform()->TransformPoint({0, 0.5f, -1.1f});
    EXPECT_TRUE(taps.Tap(static_cast<engine::Vector2>(camera->WorldToScreenPoint(behind))));
    EXPECT_EQ(counter->clicks, 1);
}

}  // namespace

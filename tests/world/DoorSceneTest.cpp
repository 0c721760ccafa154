// Doors of the shipped "Map1 Area": a character walking out of an office through its door opens
// it and, once past, the door closes again; a tap on a door reaches the station behind it.
#include <gtest/gtest.h>

#include <string>

#include "CameraSceneFixture.h"
#include "CharacterStandIn.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/input/PointerEvents.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshHit.h"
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

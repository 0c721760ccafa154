// Trigger volumes: enter once per overlap and exit on leaving, for every pair of shapes, and the
// exits that switching a collider off, deactivating or destroying an object report.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerSystem.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

std::vector<std::string> g_log;

class TriggerProbe : public Behaviour, public ITriggerHandler {
public:
    void OnTriggerEnter(Collider* other) override {
        g_log.push_back(name() + " enter " + other->name() + ":" + other->tag());
    }
    void OnTriggerExit(Collider* other) override {
        g_log.push_back(name() + " exit " + other->name() + ":" + other->tag());
    }
};

class TriggerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_log.clear();
    }
    std::vector<std::string> Take() {
        auto out = g_log;
        g_log.clear();
        return out;
    }
    using Strings = std::vector<std::string>;
};

using Build = std::function<Collider*(GameObject*)>;
Build Box(Vector3 size, Vector3 euler = {}) {
    return [=](GameObject* g) {
        g->transform()->SetEulerAngles(euler);
        auto* b = g->AddComponent<BoxCollider>();
        b->size = size;
        return b;
    };
}
Build Sphere(float r) {
    return [=](GameObject* g) {
        auto* s = g->AddComponent<SphereCollider>();
        s->radius = r;
        return s;
    };
}
Build Capsule(float r, float h, int dir) {
    return [=](GameObject* g) {
        auto* c = g->AddComponent<CapsuleCollider>();
        c->radius = r;
        c->height = h;
        c->direction = dir;
        return c;
    };
}

struct PairCase {
    const char* name;
    Build trigger, other;
    Vector3 inside, outside;  // the other's position; outside still overlaps the bounds boxes
};

TEST_F(TriggerTest, EnterOnceAndExitOnLeavingForEveryShapePair) {
    const PairCase cases[] = {
        {"box, box", Box({2, 2, 2}), Box({1, 1, 1}), {1.4f, 0, 0}, {1.6f, 0, 0}},
        {"turned box, box",
         Box({2, 2, 2}, {0, 45, 0}),
         Box({0.2f, 0.2f, 0.2f}),
         {0.5f, 0, 0.5f},
         {1, 0, 1}},
        {"sphere, box", Sphere(1), Box({1, 1, 1}), {1.1f, 1.1f, 0}, {1.3f, 1.3f, 0}},
        {"capsule, sphere", Capsule(0.5f, 3, 1), Sphere(0.5f), {0.9f, 1.4f, 0}, {0.9f, 1.6f, 0}},
        {"box, capsule", Box({2, 2, 2}), Capsule(0.5f, 3, 0), {2.3f, 0, 0}, {2.6f, 0, 0}},
        {"capsule, capsule", Capsule(0.5f, 3, 1), Capsule(0.5f, 3, 2), {0.9f, 0, 0}, {1.1f, 0, 0}},
        {"sphere, sphere", Sphere(1), Sphere(0.5f), {1.45f, 0, 0}, {1.55f, 0, 0}},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::ResetWorld();
        g_log.clear();
        GameObject* door = GameObject::Create("door");
        c.trigger(door)->isTrigger = true;
        door->AddComponent<TriggerProbe>();
        GameObject* agent = GameObject::Create("agent");
        agent->tag = "Player";
        agent->transform()->SetPosition(c.outside);
        c.other(agent);
        agent->AddComponent<TriggerProbe>();
        Step();
        EXPECT_EQ(Take(), Strings{});
        agent->transform()->SetPosition(c.inside);
        Step(3);
        EXPECT_EQ(Take(), (Strings{"door enter agent:Player", "agent enter door:Untagged"}));
        agent->transform()->SetPosition(c.outside);
        Step(2);
        EXPECT_EQ(Take(), (Strings{"door exit agent:Player", "agent exit door:Untagged"}));
    }
}

class TriggerLifecycleTest : public TriggerTest {
protected:
    void SetUp() override {
        TriggerTest::SetUp();
        door = GameObject::Create("door");
        volume = door->AddComponent<BoxCollider>();
        volume->isTrigger = true;
        volume->size = {2, 3, 2};
        door->AddComponent<BoxCollider>()->size = {4, 0.1f, 4};  // its own solid part
        door->AddComponent<TriggerProbe>();
        agent = GameObject::Create("agent");
        body = agent->AddComponent<CapsuleCollider>();
        agent->AddComponent<TriggerProbe>();
    }
    GameObject* door = nullptr;
    GameObject* agent = nullptr;
    BoxCollider* volume = nullptr;
    CapsuleCollider* body = nullptr;
};

TEST_F(TriggerLifecycleTest, AgentWalkingThroughReportsOneEnterAndOneExit) {
    const Strings enter{"door enter agent:Untagged", "agent enter door:Untagged"};
    const Strings exit{"door exit agent:Untagged", "agent exit door:Untagged"};
    for (float z = -4; z <= 4; z += 0.25f) {
        agent->transform()->SetPosition({0, 0, z});
        Step();
        if (z == -1.5f)
            EXPECT_EQ(Take(), enter) << z;  // radius 0.5 meets the face at -1
        else if (z == 1.75f)
            EXPECT_EQ(Take(), exit) << z;
        else
            EXPECT_EQ(Take(), Strings{}) << z;
    }
}

TEST_F(TriggerLifecycleTest, SwitchingOffDeactivatingOrDestroyingInsideReportsAnExit) {
    const Strings enter{"door enter agent:Untagged", "agent enter door:Untagged"};
    const Strings exit{"door exit agent:Untagged", "agent exit door:Untagged"};
    Step();
    ASSERT_EQ(Take(), enter);

    // The door's volume switched off and on again.
    volume->SetEnabled(false);
    Step();
    EXPECT_EQ(Take(), exit);
    Step(2);
    EXPECT_EQ(Take(), Strings{});
    volume->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), enter);

    // The agent's body switched off.
    body->SetEnabled(false);
    Step();
    EXPECT_EQ(Take(), exit);
    body->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), enter);

    // The agent deactivated: only the door hears of it.
    agent->SetActive(false);
    Step();
    EXPECT_EQ(Take(), Strings{"door exit agent:Untagged"});
    agent->SetActive(true);
    Step();
    EXPECT_EQ(Take(), enter);

    // The agent destroyed during a frame.
    EXPECT_EQ(TriggerSystem::overlapCount(), 1);
    Object::Destroy(agent);
    Step();
    EXPECT_EQ(Take(), Strings{"door exit agent:Untagged"});
    EXPECT_EQ(TriggerSystem::overlapCount(), 0);
    Step();
    EXPECT_EQ(Take(), Strings{});
}

// Only pairs with a collider that moved are tested again: what changes a standing collider
// without moving it (its size, being a trigger, its place in the hierarchy, a reset) is seen.
TEST_F(TriggerTest, StandingCollidersKeepTheirOverlapsAndChangesWithoutAMoveAreSeen) {
    GameObject* door = GameObject::Create("door");
    auto* volume = door->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    volume->size = {2, 2, 2};
    door->AddComponent<TriggerProbe>();
    GameObject* crate = GameObject::Create("crate");
    crate->transform()->SetPosition({1.4f, 0, 0});
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<TriggerProbe>();
    GameObject* shelf = GameObject::Create("shelf");
    shelf->transform()->SetPosition({5, 0, 0});
    auto* shelfBox = shelf->AddComponent<BoxCollider>();
    shelf->AddComponent<TriggerProbe>();
    Step();
    EXPECT_EQ(Take(), (Strings{"door enter crate:Untagged", "crate enter door:Untagged"}));
    Step(5);
    EXPECT_EQ(Take(), Strings{});

    shelfBox->size = {8, 1, 1};  // grows into the door where it stands
    Step();
    EXPECT_EQ(Take(), (Strings{"door enter shelf:Untagged", "shelf enter door:Untagged"}));

    crate->transform()->SetParent(door->transform());  // now part of the door's body
    Step();
    EXPECT_EQ(Take(), (Strings{"door exit crate:Untagged", "crate exit door:Untagged"}));
    crate->transform()->SetParent(nullptr);
    Step();
    EXPECT_EQ(Take(), (Strings{"door enter crate:Untagged", "crate enter door:Untagged"}));

    volume->isTrigger = false;  // two solid pairs: no trigger left
    Step();
    EXPECT_EQ(Take().size(), 4u);
    EXPECT_EQ(TriggerSystem::overlapCount(), 0);
    volume->isTrigger = true;
    Step();
    EXPECT_EQ(Take().size(), 4u);
    EXPECT_EQ(TriggerSystem::overlapCount(), 2);

    TriggerSystem::Reset();  // forgotten without exits, found again
    Step();
    EXPECT_EQ(Take().size(), 4u);
    Step(3);
    EXPECT_EQ(Take(), Strings{});

    // Shrunk while switched off, grown back once on again.
    shelfBox->SetEnabled(false);
    Step();
    EXPECT_EQ(Take(), (Strings{"door exit shelf:Untagged", "shelf exit door:Untagged"}));
    shelfBox->size = {1, 1, 1};
    shelfBox->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), Strings{});
    shelfBox->size = {8, 1, 1};
    Step();
    EXPECT_EQ(Take(), (Strings{"door enter shelf:Untagged", "shelf enter door:Untagged"}));
}

}  // namespace

namespace {

// The trigger step files colliders by the ground cells their boxes cover and tests a moved one
// only against those near it: a collider that travels far, a volume spanning many cells, a
// trigger that moves onto a standing collider, and a place that is not a number are all met.
TEST_F(TriggerTest, TheBroadphaseMeetsFarTravelHugeVolumesAndMovingTriggers) {
    auto volume = [](const char* name, Vector3 at, Vector3 size) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(at);
        auto* box = g->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = size;
        g->AddComponent<TriggerProbe>();
        return g;
    };
    GameObject* room = volume("room", {-37, 0, 53}, {3, 3, 3});
    GameObject* floor = volume("floor", {0, -10, 0}, {400, 1, 400});
    GameObject* walker = GameObject::Create("walker");
    walker->AddComponent<SphereCollider>()->radius = 0.5f;
    walker->AddComponent<TriggerProbe>();
    Step();
    EXPECT_EQ(Take(), Strings{});

    walker->transform()->SetPosition({-37, 0, 53});
    Step();
    EXPECT_EQ(Take(), (Strings{"room enter walker:Untagged", "walker enter room:Untagged"}));
    // Out across several cell borders, half a metre a frame: one exit on the way.
    Strings walk;
    for (float x = -37; x <= -20; x += 0.5f) {
        walker->transform()->SetPosition({x, 0, 53});
        Step();
        for (auto& line : Take()) walk.push_back(line);
    }
    EXPECT_EQ(walk, (Strings{"room exit walker:Untagged", "walker exit room:Untagged"}));

    walker->transform()->SetPosition({150, -10, -150});
    Step();
    EXPECT_EQ(Take(), (Strings{"floor enter walker:Untagged", "walker enter floor:Untagged"}));
    floor->transform()->SetPosition({0, -30, 0});
    Step();
    EXPECT_EQ(Take(), (Strings{"floor exit walker:Untagged", "walker exit floor:Untagged"}));

    room->transform()->SetPosition({150, -10, -150});
    Step();
    EXPECT_EQ(Take(), (Strings{"room enter walker:Untagged", "walker enter room:Untagged"}));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    walker->transform()->SetPosition({nan, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Strings{"room exit walker:Untagged", "walker exit room:Untagged"}));
    walker->transform()->SetPosition({150, -10, -150});
    Step();
    EXPECT_EQ(Take(), (Strings{"room enter walker:Untagged", "walker enter room:Untagged"}));
}

}  // namespace

// The small scene components: texture scrolling, random child pick, self-destruction and the
// field-of-view copy.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/common/AiRandom.h"
#include "framework/common/AutoDestroy.h"
#include "framework/common/AutoFetchFov.h"
#include "framework/common/UVscroll.h"
#include "support/EngineFixture.h"

using engine::Vector2;

namespace {

class SceneComponentsTest : public testsupport::EngineTest {};

TEST_F(SceneComponentsTest, UVscrollFollowsGameTimeOnItsOwnCopyOfTheMaterial) {
    auto shared0 = std::make_shared<engine::Material>();
    auto shared1 = std::make_shared<engine::Material>();
    auto* go = engine::GameObject::Create("Belt");
    auto* rend = go->AddComponent<engine::MeshRenderer>();
    // Two materials, so that the test can tell the chosen slot 1 from slot 0, which must not move.
    rend->sharedMaterials = {shared0, shared1};
    auto* scroll = go->AddComponent<Kelvo::Common::UVscroll>();
    scroll->materialId = 1;
    scroll->scrollSpeedX = 2;
    Step(30, 0.1f);
    // The offset is speed times the total game time, not a sum kept by the component. scrollSpeedY
    // is not set here, so the 0.5 expected for y is its default.
    float t = engine::Time::time();
    // Read through the renderer, because by now its slot 1 holds a separate material; shared1
    // still has a zero offset.
    Vector2 offset = rend->sharedMaterials[1]->GetTextureOffset("_MainTex");
    EXPECT_NEAR(offset.x, 2 * t, 1e-4f);
    EXPECT_NEAR(offset.y, 0.5f * t, 1e-4f);
    EXPECT_EQ(shared1->GetTextureOffset("_MainTex"), Vector2{});  // others sharing it stay still
    EXPECT_EQ(rend->sharedMaterials[0]->GetTextureOffset("_MainTex"), Vector2{});

    engine::Time::SetTimeScale(0);
    Step(10, 0.1f);
    // With the time scale at 0 game time stands still, so the offset must be exactly equal, not
    // just near.
    EXPECT_EQ(rend->sharedMaterials[1]->GetTextureOffset("_MainTex"), offset);
    engine::Time::SetTimeScale(1);
}

TEST_F(SceneComponentsTest, UVscrollWithoutThatMaterialLogsAndStaysIdle) {
    engine::LogCapture log;
    auto* go = engine::GameObject::Create("Belt");
    go->AddComponent<engine::MeshRenderer>()->sharedMaterials = {
        std::make_shared<engine::Material>()};
    // Index 3 is past the end of a list with one material. The error is logged once over three
    // steps, not once per frame.
    go->AddComponent<Kelvo::Common::UVscroll>()->materialId = 3;
    Step(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "UVscroll"), 1);
}

TEST_F(SceneComponentsTest, AiRandomLeavesExactlyOneChildOn) {
    // Several seeds, so that a pick that only works for some child positions is caught.
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        engine::Random::InitState(seed);
        auto* go = engine::GameObject::Create("Variants");
        for (int i = 0; i < 4; ++i) engine::GameObject::Create("V", go->transform());
        go->AddComponent<Kelvo::Common::AiRandom>();
        // The pick is made during the step, not when the component is added, so the children must
        // exist before it.
        Step();
        int on = 0;
        for (auto& c : go->children()) on += c->activeSelf() ? 1 : 0;
        EXPECT_EQ(on, 1) << "seed " << seed;
    }
    // Edge cases: an only child has to stay on, and an object without children must neither fail
    // nor switch itself off.
    auto* single = engine::GameObject::Create("Single");
    auto* only = engine::GameObject::Create("Only", single->transform());
    single->AddComponent<Kelvo::Common::AiRandom>();
    auto* none = engine::GameObject::Create("None");
    none->AddComponent<Kelvo::Common::AiRandom>();
    Step();
    EXPECT_TRUE(only->activeSelf());
    EXPECT_TRUE(none->activeSelf());
}

TEST_F(SceneComponentsTest, AutoDestroyRemovesTheObjectAfterItsTime) {
    auto* go = engine::GameObject::Create("Puff");
    go->AddComponent<Kelvo::Common::AutoDestroy>()->time = 0.5f;
    // The reference tests false once the object is destroyed, which the plain pointer go cannot
    // show.
    engine::Ref<engine::GameObject> ref(go);
    // The countdown begins in this step, not at AddComponent. Three more steps make 0.3 seconds,
    // short of 0.5, and the next three make 0.6.
    Step(1, 0.1f);  // starts here
    Step(3, 0.1f);
    EXPECT_TRUE(ref);
    Step(3, 0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(SceneComponentsTest, AutoFetchFovCopiesTheParentsFieldOfViewOnce) {
    auto* parent = engine::GameObject::Create("Main");
    auto* parentCam = parent->AddComponent<engine::Camera>();
    parentCam->fieldOfView = 35;
    auto* child = engine::GameObject::Create("Overlay", parent->transform());
    auto* childCam = child->AddComponent<engine::Camera>();
    child->AddComponent<Kelvo::Common::AutoFetchFov>();
    Step(2);
    EXPECT_EQ(childCam->fieldOfView, 35.0f);
    // The component removes itself after copying, which is why the parent's later change to 50
    // does not reach the child. A field of view that changes during play needs another way to
    // follow it.
    EXPECT_EQ(child->GetComponent<Kelvo::Common::AutoFetchFov>(), nullptr);
    parentCam->fieldOfView = 50;
    Step(2);
    EXPECT_EQ(childCam->fieldOfView, 35.0f);
}

}  // namespace

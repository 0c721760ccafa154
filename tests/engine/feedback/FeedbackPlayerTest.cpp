// Feedback players: each kind of step, delays on game time, stopping back to rest, replay when
// the player's object is switched on again, and players declared in scene data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/particles/UIParticleSystem.h"
#include "engine/scene/SceneLoader.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Runs players against a model whose rest pose is not the default one, and records sounds instead
// of playing them. A test fills in the steps, plays them and advances frames of 1/60 s, then
// compares the model and the recorded clips with what should have happened by then.
class FeedbackPlayerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FeedbackPlayer::SetSoundHook([this](const std::string& clip) { sounds.push_back(clip); });
        model = GameObject::Create("Model");
        // With a rest scale of 2 and a position off the origin, a player that settled at scale 1
        // or at zero instead of the remembered pose would be caught.
        model->transform()->SetLocalScale({2, 2, 2});
        model->transform()->SetLocalPosition({1, 0, 1});
        player = GameObject::Create("MMFPlay_RoomClick")->AddComponent<FeedbackPlayer>();
    }
    void TearDown() override {
        // The hook holds a pointer to this test object, so it must be gone before the object is.
        FeedbackPlayer::SetSoundHook(nullptr);
        // A test that fails while the time scale is 0 must not leave game time stopped.
        Time::SetTimeScale(1);
        EngineTest::TearDown();
    }
    FeedbackStep Punch(float duration) {
        FeedbackStep s;
        s.type = "ScalePunch";
        s.target = model;
        s.amount = {0.5f, 0.5f, 0.5f};
        s.duration = duration;
        return s;
    }
    std::vector<std::string> sounds;
    GameObject* model = nullptr;
    FeedbackPlayer* player = nullptr;
};

TEST_F(FeedbackPlayerTest, PunchAndShakeMoveTheTargetAndSettleAtRest) {
    FeedbackStep shake;
    shake.type = "PositionShake";
    shake.target = model;
    shake.amplitude = 0.3f;
    shake.duration = 0.5f;
    player->steps = {Punch(0.3f), shake};
    player->Initialization();
    player->PlayFeedbacks();
    EXPECT_TRUE(player->IsPlaying());
    Step(4);
    EXPECT_NE(model->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_NE(model->transform()->localPosition(), Vector3(1, 0, 1));
    float offset = Vector3::Distance(model->transform()->localPosition(), {1, 0, 1});
    // The amplitude bounds each axis on its own, so the farthest point is the corner of a cube:
    // 0.3 times the root of 3, about 0.52.
    EXPECT_LE(offset, 0.3f * std::sqrt(3.0f));
    Step(20);  // 0.4 s: the punch is over, the shake not yet
    // An exact comparison: the end of the punch has to write the rest scale back, not merely come
    // close to it.
    EXPECT_EQ(model->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_TRUE(player->IsPlaying());
    // 4 + 20 + 7 = 31 frames, just past the 0.5 s of the shake.
    Step(7);
    EXPECT_EQ(model->transform()->localPosition(), Vector3(1, 0, 1));
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(FeedbackPlayerTest, InstantStepsFireAtTheirDelayOnGameTime) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    auto* fx = GameObject::Create("Fx")->AddComponent<UIParticleSystem>();
    // Without its own emission, the particles counted below come from the burst alone.
    fx->playOnAwake = false;
    FeedbackStep off;
    off.type = "SetActive";
    off.targets = {a, b};
    off.active = false;
    off.delay = 0.5f;
    FeedbackStep sound;
    sound.type = "PlaySound";
    sound.clip = "UI_star";
    FeedbackStep burst;
    burst.type = "ParticleBurst";
    burst.target = fx->gameObject();
    burst.count = 7;
    player->steps = {off, sound, burst};
    player->PlayFeedbacks();  // initialises itself when not yet done
    // Steps without a delay fire inside the call itself, before any frame, and the delayed step
    // listed ahead of them does not hold them back.
    EXPECT_EQ(sounds, std::vector<std::string>{"UI_star"});
    EXPECT_EQ(fx->particleCount(), 7);
    EXPECT_TRUE(a->activeSelf());

    Time::SetTimeScale(0);
    // A full second of real time, twice the delay, but none of it is game time.
    Step(60);
    EXPECT_TRUE(a->activeSelf());
    Time::SetTimeScale(1);
    // The delay is 30 frames long; the extra one keeps rounding from leaving it just short.
    Step(31);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(FeedbackPlayerTest, StopAndRestartReturnToRest) {
    player->steps = {Punch(1)};
    player->PlayFeedbacks();
    Step(10);
    // Makes sure the punch is under way, since the checks after it would otherwise pass without
    // proving anything.
    ASSERT_NE(model->transform()->localScale(), Vector3(2, 2, 2));
    player->PlayFeedbacks();  // a restart punches from the rest scale, not from mid-punch
    EXPECT_EQ(model->transform()->localScale(), Vector3(2, 2, 2));
    Step(10);
    player->StopFeedbacks();
    EXPECT_FALSE(player->IsPlaying());
    // Stopping puts the scale back at once; no frame is stepped in between.
    EXPECT_EQ(model->transform()->localScale(), Vector3(2, 2, 2));
}

TEST_F(FeedbackPlayerTest, PlayOnEnableReplaysWhenTheObjectIsSwitchedOnAgain) {
    // The money effect is played by switching its object off and on.
    GameObject* fx = GameObject::Create("Fx_Money");
    // Switched off before the player is added, so the steps and the flag can be set without
    // starting anything.
    fx->SetActive(false);
    auto* p = fx->AddComponent<FeedbackPlayer>();
    FeedbackStep sound;
    sound.type = "PlaySound";
    sound.clip = "Effect_cash_fly";
    p->steps = {Punch(0.5f), sound};
    p->playOnEnable = true;
    EXPECT_TRUE(sounds.empty());
    fx->SetActive(true);
    EXPECT_EQ(sounds.size(), 1u);
    Step(10);
    // 10 frames are about 0.17 s of the 0.5 s punch, so switching off interrupts it midway.
    ASSERT_TRUE(p->IsPlaying());
    fx->SetActive(false);
    EXPECT_FALSE(p->IsPlaying());
    // The model is a separate object that stays active, so the player has to restore it when it is
    // switched off itself.
    EXPECT_EQ(model->transform()->localScale(), Vector3(2, 2, 2));
    fx->SetActive(true);
    EXPECT_EQ(sounds.size(), 2u);
    EXPECT_TRUE(p->IsPlaying());
}

TEST_F(FeedbackPlayerTest, PlayersComeFromSceneData) {
    const char* text = R"({"name": "t", "objects": [
      {"name": "ArtNode", "children": [
        {"name": "Model"},
        {"name": "MMFPlay_RoomClick", "components": {"FeedbackPlayer": {"steps": [
          {"type": "ScalePunch", "target": "../Model", "amount": [0.1, 0.1, 0.1], "duration": 0.2},
          {"type": "PlaySound", "clip": "UI_button", "delay": 0.1},
          {"type": "Wobble"}]}}}]}]})";
    LoadedScene scene;
    std::string error;
    ASSERT_TRUE(SceneLoader::LoadSceneJson(Json::parse(text), "t.json", scene, error)) << error;
    // The loaded scene owns its roots until they are moved out; only in the active scene do the
    // objects take part in the frames stepped below.
    GameObject* root = SceneManager::GetActiveScene()->AddRoot(std::move(scene.roots[0]));
    auto* p = root->transform()->Find("MMFPlay_RoomClick")->GetComponent<FeedbackPlayer>();
    ASSERT_NE(p, nullptr);
    // The step of an unknown type is kept by the loader and reported only at initialisation, which
    // is why the log is captured from there on.
    ASSERT_EQ(p->steps.size(), 3u);
    // The path starts at the player's own object: up to ArtNode, then down to Model.
    EXPECT_EQ(p->steps[0].target.get(), root->transform()->Find("Model")->gameObject());
    LogCapture log;
    p->Initialization();
    EXPECT_TRUE(log.Contains("Wobble"));
    p->PlayFeedbacks();
    // 3 frames are 0.05 s, short of the 0.1 s delay; with 4 more it is about 0.117 s, and the clip
    // has played once.
    Step(3);
    EXPECT_TRUE(sounds.empty());
    Step(4);
    EXPECT_EQ(sounds, std::vector<std::string>{"UI_button"});
}

}  // namespace

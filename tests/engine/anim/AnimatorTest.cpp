// Animator controllers from data: trigger consumption (and the pending trigger left by a re-fire
// of the current state), bool conditions, exit times on game time, clip information, restarts on
// re-enable, load errors, and the per-state pose of named nodes.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorPose.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Drives one Animator over the small controller below: a test sets parameters, steps frames and
// reads the state name back. Transitions are taken during a step, so a check right after a set
// still sees the old state. Idle and Sit share a clip, and only Wave and Sit have a pose, which
// the clip and pose tests rely on. The controller is registered by name in a process-wide cache,
// so the fixture clears that cache on both sides of each test.
const char* kCharacter = R"({
  "parameters": [
    {"name": "idle", "type": "Trigger"}, {"name": "move_walk", "type": "Trigger"},
    {"name": "wave", "type": "Trigger"}, {"name": "sitting", "type": "Bool"},
    {"name": "pace", "type": "Float", "default": 1.5}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clip": "idle_clip", "length": 2},
    {"name": "Walk", "clip": "walk_clip", "length": 1},
    {"name": "Wave", "clip": "wave_clip", "length": 1.5, "loop": false,
     "pose": {"Body/Arm": {"rotation": [0, 0, 90], "position": [0, 0.5, 0]}}},
    {"name": "Sit", "clip": "idle_clip", "length": 2, "pose": {"Body": {"scale": [1, 0.5, 1]}}}],
  "transitions": [
    {"from": "Any", "to": "Walk", "trigger": "move_walk"},
    {"from": "Any", "to": "Idle", "trigger": "idle"},
    {"from": "Any", "to": "Wave", "trigger": "wave"},
    {"from": "Wave", "to": "Idle", "exitTime": 1},
    {"from": "Idle", "to": "Sit", "conditions": [{"parameter": "sitting", "mode": "If"}]},
    {"from": "Sit", "to": "Idle", "conditions": [{"parameter": "sitting", "mode": "IfNot"}]}]
})";

class AnimatorTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AnimatorController::ClearCache();
        // The controller must be registered before an animator names it. If this fails, gtest
        // skips the test body, so no test runs on a half-built object.
        ASSERT_TRUE(AnimatorController::Put("character", Json::parse(kCharacter)));
        go = GameObject::Create("Guest");
        body = GameObject::Create("Body", go->transform());
        arm = GameObject::Create("Arm", body->transform());
        // A rest position other than zero lets the pose test tell an offset added to it from a
        // position that replaces it.
        arm->transform()->SetLocalPosition({1, 2, 3});
        animator = go->AddComponent<Animator>();
        animator->controller = "character";
    }
    void TearDown() override {
        EngineTest::TearDown();
        AnimatorController::ClearCache();
        Time::SetTimeScale(1);
    }
    GameObject* go = nullptr;
    GameObject* body = nullptr;
    GameObject* arm = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggerTakesItsTransitionAndIsConsumed) {
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->SetTrigger("move_walk");
    // GetBool also reads triggers: true while one is pending, false once a transition has consumed
    // it.
    EXPECT_TRUE(animator->GetBool("move_walk"));
    Step();
    EXPECT_EQ(animator->currentStateName(), "Walk");
    EXPECT_FALSE(animator->GetBool("move_walk"));
    Step(5);
    EXPECT_EQ(animator->currentStateName(), "Walk");
}

TEST_F(AnimatorTest, RefiringTheCurrentStatesTriggerNeitherRestartsNorConsumesIt) {
    animator->SetTrigger("move_walk");
    Step(20);
    // The position within Walk is noted so that a restart would show: it would drop back to about
    // 0 instead of growing past this value.
    float before = animator->GetCurrentAnimatorStateInfo().normalizedTime;
    ASSERT_GT(before, 0.2f);
    animator->SetTrigger("move_walk");
    Step();
    EXPECT_EQ(animator->currentStateName(), "Walk");
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo().normalizedTime, before);
    // Left pending, it fires as soon as another state is entered; callers reset it first.
    EXPECT_TRUE(animator->GetBool("move_walk"));
    // Two triggers are now pending. From Walk only "idle" can lead anywhere, so the first step
    // enters Idle; the second step then takes the leftover "move_walk" from Idle back to Walk. One
    // transition is taken per step here, hence the two separate checks.
    animator->SetTrigger("idle");
    Step();
    EXPECT_EQ(animator->currentStateName(), "Idle");
    Step();
    EXPECT_EQ(animator->currentStateName(), "Walk");

    // The same sequence with the trigger reset first: nothing is left over, so Idle holds for all
    // three frames.
    animator->SetTrigger("move_walk");
    animator->ResetTrigger("move_walk");
    animator->SetTrigger("idle");
    Step(3);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, BoolConditionsLeadInAndOut) {
    animator->SetBool("sitting", true);
    EXPECT_TRUE(animator->GetBool("sitting"));
    Step();
    EXPECT_EQ(animator->currentStateName(), "Sit");
    Step(3);
    EXPECT_EQ(animator->currentStateName(), "Sit");
    animator->SetBool("sitting", false);
    Step();
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, ExitTimeRunsOnScaledTimeAndAnimatorSpeed) {
    struct Case {
        // The two times are seconds of unscaled stepping after Wave is entered: one just before
        // its end, one just after. A negative idleAt means Wave must not end at all.
        float timeScale, speed, stillWaveAt, idleAt;
    };
    // Wave lasts 1.5 s and leaves at exit time 1, its full length. At scale 1 and speed 1 that
    // falls between 1.4 and 1.55; doubling either the scale or the speed gives 1.5 / 2 = 0.75,
    // between 0.7 and 0.8. At scale 0 even 5 s do not end it.
    for (Case c : {Case{1, 1, 1.4f, 1.55f}, Case{2, 1, 0.7f, 0.8f}, Case{1, 2, 0.7f, 0.8f},
                   Case{0, 1, 5.0f, -1}}) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << " speed " << c.speed);
        animator->Play("Idle");
        animator->speed = c.speed;
        animator->SetTrigger("wave");
        Step();  // enters Wave
        ASSERT_EQ(animator->currentStateName(), "Wave");
        // The scale changes only after Wave is entered, so the entering frame is the same in each
        // case; the end of the loop body puts it back for the next one.
        Time::SetTimeScale(c.timeScale);
        StepSeconds(c.stillWaveAt);
        EXPECT_EQ(animator->currentStateName(), "Wave");
        if (c.idleAt > 0) {
            // Only the rest of the wait is stepped, for example 1.55 - 1.4 = 0.15 s, so the total
            // comes to idleAt.
            StepSeconds(c.idleAt - c.stillWaveAt);
            EXPECT_EQ(animator->currentStateName(), "Idle");
        }
        Time::SetTimeScale(1);
    }
}

TEST_F(AnimatorTest, ParametersAndClipInformation) {
    const auto& params = animator->parameters();
    ASSERT_EQ(params.size(), 5u);
    EXPECT_EQ(params[0].name, "idle");
    EXPECT_EQ(params[0].type, AnimatorControllerParameterType::Trigger);
    EXPECT_EQ(params[3].type, AnimatorControllerParameterType::Bool);
    EXPECT_FLOAT_EQ(animator->GetFloat("pace"), 1.5f);
    animator->SetFloat("pace", 3);
    EXPECT_FLOAT_EQ(animator->GetFloat("pace"), 3.0f);

    // Each clip once, in the order the states first use it.
    const auto& clips = animator->runtimeAnimatorController()->animationClips;
    // Four states give three clips, since Sit reuses idle_clip; wave_clip is therefore at index 2.
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[0].name, "idle_clip");
    EXPECT_FLOAT_EQ(clips[0].length, 2.0f);
    EXPECT_EQ(clips[2].name, "wave_clip");
    EXPECT_FLOAT_EQ(clips[2].length, 1.5f);

    animator->SetTrigger("move_walk");
    Step();
    auto info = animator->GetCurrentAnimatorClipInfo();
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].clip.name, "walk_clip");
    EXPECT_FLOAT_EQ(info[0].clip.length, 1.0f);
    animator->speed = 2;
    // The state's length is the clip's length divided by the animator's speed, 1 / 2 = 0.5.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().length, 0.5f);
}

TEST_F(AnimatorTest, MisuseIsLoggedAndChangesNothing) {
    LogCapture log;
    animator->SetBool("idle", true);   // a trigger
    animator->SetTrigger("jump");      // unknown
    animator->SetFloat("sitting", 2);  // a bool
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_FALSE(animator->GetBool("idle"));
    EXPECT_FALSE(animator->GetBool("sitting"));
    Step();
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, ReEnablingRestartsUnlessToldToKeepState) {
    animator->SetTrigger("move_walk");
    // From Idle, both the trigger to Walk and the bool to Sit now hold, and the transition to Walk
    // is the one taken. The bool stays set, which lets the check after re-enabling show that
    // parameters are reset along with the state.
    animator->SetBool("sitting", true);
    Step();
    ASSERT_EQ(animator->currentStateName(), "Walk");
    go->SetActive(false);
    go->SetActive(true);
    // Checked without a step: the restart happens during SetActive, not on the next frame.
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_FALSE(animator->GetBool("sitting"));

    animator->keepStateOnDisable = true;
    animator->SetTrigger("move_walk");
    Step();
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(animator->currentStateName(), "Walk");
}

TEST_F(AnimatorTest, BadControllersAreReportedOnce) {
    LogCapture log;
    EXPECT_FALSE(AnimatorController::Put("broken", Json::parse(R"({"states": [{"name": "A"}],
                                  "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})")));
    EXPECT_TRUE(log.Contains("unknown state 'B'"));
    // This transition has no trigger, condition or exit time, so nothing would ever hold it back;
    // such a controller is refused when it is put.
    EXPECT_FALSE(
        AnimatorController::Put("endless", Json::parse(R"({"states": [{"name": "A"}, {"name": "B"}],
                                   "transitions": [{"from": "A", "to": "B"}]})")));

    // Drops the errors of the two refused controllers, so that the counts below belong to the
    // missing one alone.
    log.Clear();
    auto* other = GameObject::Create("Other")->AddComponent<Animator>();
    other->controller = "no_such_controller";
    other->SetTrigger("idle");
    // The first use may log more than one error, so the test fixes no number; it only requires
    // that later frames add none.
    int errors = log.Count(LogLevel::Error);
    EXPECT_GE(errors, 1);
    Step(3);
    EXPECT_EQ(other->currentStateName(), "");
    EXPECT_TRUE(other->parameters().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), errors);  // not again on every frame
}

TEST_F(AnimatorTest, PoseFollowsTheCurrentStateAndReturnsToRest) {
    go->AddComponent<AnimatorPose>();
    Step();
    // Idle names no pose for the arm, so adding the component must leave the authored position
    // untouched.
    EXPECT_EQ(arm->transform()->localPosition(), Vector3(1, 2, 3));

    animator->SetTrigger("wave");
    Step();
    Vector3 p = arm->transform()->localPosition();
    // The pose position is added to the rest position: 2 + 0.5 = 2.5. Replacing it would give 0.5.
    EXPECT_NEAR(p.y, 2.5f, 1e-5f);
    EXPECT_NEAR(arm->transform()->localEulerAngles().z, 90.0f, 1e-3f);

    StepSeconds(1.6f);  // the wave ends by exit time
    ASSERT_EQ(animator->currentStateName(), "Idle");
    // Compared exactly, so coming back from a pose must not leave even a small drift.
    EXPECT_EQ(arm->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_NEAR(Quaternion::Angle(arm->transform()->localRotation(), Quaternion::identity()), 0,
                1e-3f);

    animator->SetBool("sitting", true);
    Step();
    // Pose names are paths below the animator's own object: "Body" is its child and "Body/Arm" the
    // grandchild.
    EXPECT_NEAR(body->transform()->localScale().y, 0.5f, 1e-6f);
}

}  // namespace

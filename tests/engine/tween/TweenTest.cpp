// Tweens: completion on game time at time scales 0, 1 and 2 (and on real time), eases, delays
// taking the start value late, chaining from a completion, Kill with and without completing,
// and a tween dying silently with its target.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class TweenTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Tween::KillAll();
        target = GameObject::Create("Figure")->transform();
    }
    void TearDown() override {
        Tween::KillAll();
        Time::SetTimeScale(1);
        EngineTest::TearDown();
    }
    Transform* target = nullptr;
};

TEST_F(TweenTest, CompletesAfterItsDurationOfGameTime) {
    struct Case {
        float timeScale;
        int framesBeforeEnd;  // at 60 frames per second, for a 1 s move
    };
    for (Case c : {Case{1, 59}, Case{2, 29}}) {
        SCOPED_TRACE(c.timeScale);
        Time::SetTimeScale(c.timeScale);
        target->SetPosition({0, 0, 0});
        int completions = 0;
        Tween::Move(target, {6, 0, 0}, 1).OnComplete([&] { ++completions; });
        Step(c.framesBeforeEnd);
        EXPECT_EQ(completions, 0);
        EXPECT_LT(target->position().x, 6.0f);
        Step();
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(target->position(), Vector3(6, 0, 0));
        Step(10);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(Tween::ActiveCount(), 0);
    }
}

TEST_F(TweenTest, TimeScaleZeroHoldsGameTimeTweensButNotRealTimeOnes) {
    Time::SetTimeScale(0);
    Transform* other = GameObject::Create("Other")->transform();
    bool scaledDone = false, realDone = false;
    Tween::Scale(target, 2, 0.5f).OnComplete([&] { scaledDone = true; });
    Tween::Scale(other, 2, 0.5f).SetUnscaled().OnComplete([&] { realDone = true; });
    Step(120);
    EXPECT_FALSE(scaledDone);
    EXPECT_EQ(target->localScale(), Vector3(1, 1, 1));
    EXPECT_TRUE(realDone);
    EXPECT_EQ(other->localScale(), Vector3(2, 2, 2));
}

TEST_F(TweenTest, EasesShapeTheMiddleAndKeepTheEnds) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutBack,
                   Ease::InOutSine, Ease::InOutCubic, Ease::InOutBack}) {
        EXPECT_NEAR(Easing::Evaluate(e, 0), 0, 1e-6f);
        EXPECT_NEAR(Easing::Evaluate(e, 1), 1, 1e-6f);
    }
    EXPECT_NEAR(Easing::Evaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-6f);
    EXPECT_NEAR(Easing::Evaluate(Ease::InQuad, 0.5f), 0.25f, 1e-6f);
    EXPECT_NEAR(Easing::Evaluate(Ease::InOutSine, 0.25f), 0.1464466f, 1e-5f);
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.8f), 1.0f);  // overshoots

    target->SetLocalPosition({0, 0, 0});
    Tween::MoveLocal(target, {0, 8, 0}, 1).SetEase(Ease::OutQuad);
    Step(30);
    EXPECT_NEAR(target->localPosition().y, 6.0f, 1e-3f);
}

TEST_F(TweenTest, DelayedTweenTakesItsStartValueWhenItBegins) {
    target->SetPosition({0, 0, 0});
    Tween::Move(target, {10, 0, 0}, 1).SetDelay(0.5f);
    Step(15);
    EXPECT_EQ(target->position(), Vector3(0, 0, 0));
    target->SetPosition({4, 0, 0});  // moved by someone else during the delay
    Step(15 + 30);                   // delay over, then half the move
    EXPECT_NEAR(target->position().x, 7.0f, 1e-3f);
}

TEST_F(TweenTest, CompletionCanChainTheNextTween) {
    // The arrest figure: walk to a point, then turn to face the criminal.
    Quaternion heading = Quaternion::Euler(0, 270, 0);
    bool turned = false;
    Tween::Move(target, {3, 0, 0}, 1).OnComplete([&] {
        Tween::Rotate(target, Vector3(0, 270, 0), 0.5f).OnComplete([&] { turned = true; });
    });
    Step(60);
    EXPECT_EQ(target->position(), Vector3(3, 0, 0));
    EXPECT_EQ(Tween::ActiveCount(), 1);
    Step(30);
    EXPECT_TRUE(turned);
    EXPECT_NEAR(Quaternion::Angle(target->rotation(), heading), 0, 1e-2f);
}

TEST_F(TweenTest, KillStopsWithOrWithoutCompleting) {
    int calls = 0;
    Tween a = Tween::Move(target, {10, 0, 0}, 1).OnComplete([&] { ++calls; });
    Step(30);
    Vector3 midway = target->position();
    a.Kill();
    Step(60);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(target->position(), midway);
    EXPECT_FALSE(a.IsActive());

    Tween b = Tween::Move(target, {-5, 0, 0}, 1).OnComplete([&] { ++calls; });
    b.Kill(true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(target->position(), Vector3(-5, 0, 0));
    b.Kill(true);  // a dead handle does nothing, even when its slot is reused
    Tween c = Tween::Scale(target, 3, 1);
    a.Kill();
    EXPECT_TRUE(c.IsActive());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Tween::KillTweensOf(target), 1);
}

TEST_F(TweenTest, DiesSilentlyWithItsTarget) {
    bool called = false;
    Tween t = Tween::Rotate(target, Vector3(0, 90, 0), 1).OnComplete([&] { called = true; });
    bool valueCalled = false;
    Tween::Value(target->gameObject(), 0, 1, 1, [&](float) { valueCalled = true; });
    Step(10);
    ASSERT_TRUE(valueCalled);
    Object::Destroy(target->gameObject());
    Step();  // destroyed at the end of this frame
    valueCalled = false;
    Step(100);
    EXPECT_FALSE(called);
    EXPECT_FALSE(valueCalled);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0);
    t.SetEase(Ease::OutBack).Kill(true);  // harmless on a dead tween
    EXPECT_FALSE(called);
}

}  // namespace

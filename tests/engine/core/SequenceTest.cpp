// Timed sequences: waits of each kind, nesting, time scale, and ending with the host object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SequenceRunner.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct Host : Behaviour {};

class SequenceTest : public testsupport::EngineTest {
protected:
    Host* host = nullptr;
    std::vector<std::string> log;
    void SetUp() override {
        // The base class prepares the engine first; the host object is created on top of that.
        EngineTest::SetUp();
        host = GameObject::Create("Host")->AddComponent<Host>();
    }
};

// A sequence keeps the reference and not a copy, so the log must outlive it; here it belongs to
// the fixture.
Sequence Steps(std::vector<std::string>& log) {
    log.push_back("a");
    co_await NextFrame{};
    log.push_back("b");
    co_await WaitForSeconds{0.5f};
    log.push_back("c");
}

TEST_F(SequenceTest, FirstStepRunsAtOnceThenOncePerFrame) {
    host->StartCoroutine(Steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    // The half second starts in frame 1, when "b" is logged, and lasts 30 frames, so "c" is due in
    // frame 31.
    Step(29);  // 29/60 s: not yet
    EXPECT_EQ(log.size(), 2u);
    Step(1);
    EXPECT_EQ(log.back(), "c");
    Step(1);
    EXPECT_EQ(SequenceRunner::LiveCount(), 0);
    EXPECT_EQ(host->RunningSequenceCount(), 0);
}

// frameDone is written only after the wait, so the caller's -1 means it has not ended.
Sequence Delay(float seconds, bool real, int& frameDone) {
    if (real) {
        co_await WaitForSecondsRealtime{seconds};
    } else {
        co_await WaitForSeconds{seconds};
    }
    frameDone = static_cast<int>(Time::frameCount());
}

struct TimeCase {
    float timeScale;
    bool realTime;
    int expectedFrame;  // frames of 1/60 s after the start at frame 0
};

class SequenceTimeScale : public SequenceTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(SequenceTimeScale, OneSecondWaitEndsOnTime) {
    Time::SetTimeScale(GetParam().timeScale);
    int done = -1;
    host->StartCoroutine(Delay(1.0f, GetParam().realTime, done));
    // 200 frames are 3.3 s of real time, ample for each wait that can end. At scale 2 a second of
    // game time takes 30 frames; at scale 0 game time stands still and -1 remains.
    Step(200);
    EXPECT_EQ(done, GetParam().expectedFrame);
}

INSTANTIATE_TEST_SUITE_P(Engine, SequenceTimeScale,
                         ::testing::Values(TimeCase{1, false, 60}, TimeCase{2, false, 30},
                                           TimeCase{0, false, -1}, TimeCase{0, true, 60},
                                           TimeCase{2, true, 60}));

TEST_F(SequenceTest, ZeroSecondsStillWaitsAFrame) {
    int done = -1;
    host->StartCoroutine(Delay(0.0f, false, done));
    EXPECT_EQ(done, -1);
    Step(1);
    EXPECT_EQ(done, 1);
}

Sequence Inner(std::vector<std::string>& log) {
    log.push_back("inner1");
    co_await NextFrame{};
    log.push_back("inner2");
}

// Inner's first step runs within the same call that starts Outer, and Outer goes on in the very
// frame Inner ends, with no frame lost on either side.
Sequence Outer(std::vector<std::string>& log) {
    log.push_back("outer1");
    co_await Inner(log);
    log.push_back("outer2");
}

TEST_F(SequenceTest, NestedSequenceRunsInsideTheOuterOne) {
    host->StartCoroutine(Outer(log));
    EXPECT_EQ(log, (std::vector<std::string>{"outer1", "inner1"}));
    Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"outer1", "inner1", "inner2", "outer2"}));
}

Sequence ConditionWait(bool isUntil, const bool& flag, int& reached, int& done) {
    co_await NextFrame{};
    reached = static_cast<int>(Time::frameCount());
    if (isUntil) {
        co_await WaitUntil{[&flag] { return flag; }};
    } else {
        // WaitWhile ends when its condition turns false, so the flag is negated: both kinds of
        // wait then end once flag is true.
        co_await WaitWhile{[&flag] { return !flag; }};
    }
    done = static_cast<int>(Time::frameCount());
}

struct ConditionCase {
    const char* name;
    bool isUntil;
    bool metWhenReached;  // the condition that ends the wait already holds
};

class SequenceConditionWait : public SequenceTest,
                              public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(SequenceConditionWait, PassesInTheFrameItIsReachedOrTheFirstFrameAfterItIsMet) {
    const ConditionCase& c = GetParam();
    bool flag = c.metWhenReached;
    int reached = -1, done = -1;
    host->StartCoroutine(ConditionWait(c.isUntil, flag, reached, done));
    Step(1);
    EXPECT_EQ(reached, 1);
    // A condition that already holds costs no frame, so both numbers are 1.
    if (c.metWhenReached) {
        EXPECT_EQ(done, 1);
        return;
    }
    // Frames 2 to 4 pass with the flag down. It is raised before frame 5, which is where the wait
    // must end.
    Step(3);
    EXPECT_EQ(done, -1);
    flag = true;
    Step(1);
    EXPECT_EQ(done, 5);
}

INSTANTIATE_TEST_SUITE_P(Engine, SequenceConditionWait,
                         ::testing::Values(ConditionCase{"UntilAlreadyTrue", true, true},
                                           ConditionCase{"UntilFalse", true, false},
                                           ConditionCase{"WhileAlreadyFalse", false, true},
                                           ConditionCase{"WhileTrue", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first tick comes at the start and one more with each frame, so ticks is 1 plus the frames it
// lived through.
Sequence Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame{};
    }
}

TEST_F(SequenceTest, DeactivatingTheHostEndsItButDisablingTheComponentDoesNot) {
    int ticks = 0;
    host->StartCoroutine(Forever(ticks));
    host->SetEnabled(false);
    Step(2);
    // One tick at the start and two from frames run while the component was disabled.
    EXPECT_EQ(ticks, 3);
    host->gameObject()->SetActive(false);
    // Activating the host again does not revive the sequence.
    host->gameObject()->SetActive(true);
    Step(2);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(SequenceRunner::LiveCount(), 0);
}

TEST_F(SequenceTest, DestroyingTheHostEndsItAndStopByHandleWorks) {
    int a = 0, b = 0;
    Coroutine ha = host->StartCoroutine(Forever(a));
    auto* other = GameObject::Create("Other")->AddComponent<Host>();
    other->StartCoroutine(Forever(b));
    host->StopCoroutine(ha);
    Object::DestroyImmediate(other->gameObject());
    Step(3);
    // Both counts stay at the tick made on starting, since each sequence was ended before the
    // first frame.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST_F(SequenceTest, StartOnInactiveObjectFailsWithError) {
    // Must exist before the failing call in order to catch its message.
    LogCapture capture;
    host->gameObject()->SetActive(false);
    int ticks = 0;
    Coroutine h = host->StartCoroutine(Forever(ticks));
    EXPECT_FALSE(h);
    // Not even the first step ran, unlike a start on an active host.
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

Sequence StopsItself(Host& host, int& ticks) {
    ++ticks;
    co_await NextFrame{};
    ++ticks;
    // The body carries on to its next co_await after this call, and the last increment is never
    // reached, so ticks stays at 2.
    host.gameObject()->SetActive(false);  // ends this very sequence
    co_await NextFrame{};
    ++ticks;
}

TEST_F(SequenceTest, SequenceThatDeactivatesItsHostEndsCleanly) {
    int ticks = 0;
    host->StartCoroutine(StopsItself(*host, ticks));
    Step(3);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(SequenceRunner::LiveCount(), 0);
}

// name is taken by value because the sequence outlives the call: a reference to the temporary
// string would dangle once it resumes.
Sequence Tag(std::vector<std::string>& log, std::string name) {
    for (int i = 0; i < 2; ++i) {
        co_await NextFrame{};
        log.push_back(name);
    }
}

TEST_F(SequenceTest, SequencesResumeInTheOrderTheyStarted) {
    host->StartCoroutine(Tag(log, "1"));
    host->StartCoroutine(Tag(log, "2"));
    host->StartCoroutine(Tag(log, "3"));
    Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"1", "2", "3", "1", "2", "3"}));
}

}  // namespace

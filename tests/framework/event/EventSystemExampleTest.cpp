// The keyboard demonstration: each key publishes to exactly the listener of its parameter list.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "framework/event/EventSystemExample.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Injected keys live in static input state, so it is reset before each test and again afterwards,
// even when a test stops halfway.
class EventSystemExampleTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Input::Reset();
    }
    void TearDown() override {
        Input::Reset();
        EngineTest::TearDown();
    }
    // One frame with the key down and one with it up, so that each press is seen as new and two
    // keys are never down together.
    static void Press(KeyCode key) {
        Input::InjectKey(key, true);
        Step(1);
        Input::InjectKey(key, false);
        Step(1);
    }
};

TEST_F(EventSystemExampleTest, KeysPublishToTheMatchingListener) {
    GameObject::Create("Example")->AddComponent<Kelvo::Event::EventSystemExample>();
    Step(1);
    // Starts after the component's first frame, so the exact list below holds only what the keys
    // caused.
    LogCapture capture;
    Press(KeyCode::Alpha1);
    Press(KeyCode::Alpha2);
    Press(KeyCode::Alpha3);
    EXPECT_EQ(capture.Texts(LogLevel::Info),
              (std::vector<std::string>{"no param", "one param", "two param"}));
    // Space writes out the bus, where all three listeners stand under the one key.
    Press(KeyCode::Space);
    EXPECT_TRUE(capture.Contains("key = OnTestEvent"));
    EXPECT_TRUE(capture.Contains("event = 3"));
}

}  // namespace

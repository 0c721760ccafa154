// Input snapshots: key and button edges per frame, the smoothed and raw axes, the wheel, touches
// with their phases and deltas, the mouse as one touch, and SDL's synthetic events not counted
// twice.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Input and the screen size are global state, so both are set before each test and put back after
// it.
class InputTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Input::Reset();
        // Round numbers keep the SDL cases easy to work out: a finger at 0.25 across is at pixel
        // 250, and an SDL y of 100 is 400 from the bottom.
        Camera::SetScreenSize(1000, 500);
    }
    void TearDown() override {
        Input::Reset();
        Camera::SetScreenSize(1280, 720);
        EngineTest::TearDown();
    }
};

// The three answers are compared together, so a test also notices an edge that should be absent.
struct Edges {
    bool held, down, up;
    bool operator==(const Edges&) const = default;
};
Edges KeyEdges(KeyCode k) {
    return {Input::GetKey(k), Input::GetKeyDown(k), Input::GetKeyUp(k)};
}
Edges ButtonEdges(int b) {
    return {Input::GetMouseButton(b), Input::GetMouseButtonDown(b), Input::GetMouseButtonUp(b)};
}

TEST_F(InputTest, KeysAndButtonsReportDownAndUpOnlyInTheirFrame) {
    // Injected input is queued first and read after the next Step, which makes it the current
    // frame's snapshot.
    Input::InjectKey(KeyCode::Space, true);
    Input::InjectMouseButton(1, true);
    Step();
    EXPECT_EQ(KeyEdges(KeyCode::Space), (Edges{true, true, false}));
    EXPECT_EQ(ButtonEdges(1), (Edges{true, true, false}));
    EXPECT_TRUE(Input::anyKeyDown());
    Step();
    EXPECT_EQ(KeyEdges(KeyCode::Space), (Edges{true, false, false}));
    EXPECT_EQ(ButtonEdges(1), (Edges{true, false, false}));
    Input::InjectKey(KeyCode::Space, true);  // a repeated down changes nothing
    Input::InjectKey(KeyCode::Space, false);
    Input::InjectMouseButton(1, false);
    Step();
    EXPECT_EQ(KeyEdges(KeyCode::Space), (Edges{false, false, true}));
    EXPECT_EQ(ButtonEdges(1), (Edges{false, false, true}));
    Step();
    EXPECT_EQ(KeyEdges(KeyCode::Space), (Edges{false, false, false}));
    EXPECT_FALSE(Input::anyKey());

    // Pressed and released between two frames: both edges in one frame.
    Input::InjectKey(KeyCode::Return, true);
    Input::InjectKey(KeyCode::Return, false);
    Step();
    // Held is already false although down is true, so code that polls only GetKey misses such a
    // short press.
    EXPECT_EQ(KeyEdges(KeyCode::Return), (Edges{false, true, true}));
}

TEST_F(InputTest, SdlKeyEventsMapToKeyCodesAndIgnoreRepeats) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_w;
    Input::HandleEvent(e);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    // The same event is sent again, now marked as a repeat. It must neither raise a second down
    // edge nor release the key.
    e.key.repeat = 1;
    Input::HandleEvent(e);
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
}

TEST_F(InputTest, AxesFromArrowsAndWasd) {
    Input::InjectKey(KeyCode::D, true);
    Input::InjectKey(KeyCode::UpArrow, true);
    Step(1, 0.1f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5f);  // 3 units per second
    // Five more frames would bring the axis to 0.3 + 5 * 0.3 = 1.8, so this also checks that it
    // stops at 1.
    Step(5, 0.1f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);

    // D is still held, so the raw axis is 0 at once while the smoothed one falls from 1 by 3 * 0.1
    // to 0.7.
    Input::InjectKey(KeyCode::LeftArrow, true);  // both directions cancel
    Step(1, 0.1f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.7f, 1e-5f);  // falls back at 3 per second

    // The axis is at 0.7 when the direction flips. It restarts from 0 and moves by 0.3 to -0.3;
    // without the snap it would only have come down to 0.4.
    Input::InjectKey(KeyCode::D, false);  // now left only: snaps through zero
    Step(1, 0.1f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f);

    Input::InjectMouseWheel({0, 2});
    Step();
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 2}));
    // The axis gives a tenth of the notches, so 2 becomes 0.2, and it drops to 0 in the next frame
    // without smoothing.
    EXPECT_NEAR(Input::GetAxis("Mouse ScrollWheel"), 0.2f, 1e-6f);
    Step();
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);

    LogCapture log;
    // An unknown axis name reads as 0 and logs one error that names it.
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Error, "Jump"), 1);
}

TEST_F(InputTest, TouchPhasesDeltasAndFingerIds) {
    Input::InjectTouch(7, TouchPhase::Began, {100, 100});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The injected id 7 is reported as 0: fingers get small ids of their own, and the second
    // finger, injected as 8, gets 1.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    Input::InjectTouch(7, TouchPhase::Moved, {104, 98});
    Input::InjectTouch(7, TouchPhase::Moved, {110, 95});  // moves within a frame add up
    Input::InjectTouch(8, TouchPhase::Began, {300, 300});
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta runs from the last frame's position, (100, 100), to the latest one, (110, 95), and
    // not just from the move before it.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{10, -5}));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2{});
    Input::InjectTouch(7, TouchPhase::Ended, {110, 95});
    Input::InjectTouch(8, TouchPhase::Canceled, {300, 300});
    // Ended and canceled touches stay in the list for this one frame, so that game code can see
    // how they finished, and are gone after the next Step.
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);

    // A tap shorter than a frame still shows Began, then Ended; the freed id is reused.
    Input::InjectTouch(9, TouchPhase::Began, {50, 50});
    // The end arrives in the same frame as the start, so it is held back one Step; otherwise Began
    // would never be seen.
    Input::InjectTouch(9, TouchPhase::Ended, {50, 50});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);

    LogCapture log;
    // The index is out of range: the call logs an error and still returns a touch, whose finger id
    // is 0.
    EXPECT_EQ(Input::GetTouch(3).fingerId, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(InputTest, LeftMouseDragIsOneTouch) {
    Input::InjectMousePosition({10, 10});
    Step();
    EXPECT_EQ(Input::touchCount(), 0);  // hovering is no touch
    Input::InjectMouseButton(0, true);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::GetTouch(0).fromMouse);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{10, 10}));
    Input::InjectMousePosition({15, 12});
    // The touch follows the mouse while the left button is down, so its delta is (15, 12) less
    // (10, 10).
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{5, 2}));
    Input::InjectMouseButton(1, true);  // other buttons make no touch
    Step();
    EXPECT_EQ(Input::touchCount(), 1);
    Input::InjectMouseButton(0, false);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);

    // A click shorter than a frame: the button shows both edges, the touch Began then Ended.
    Input::InjectMouseButton(0, true);
    Input::InjectMouseButton(0, false);
    Step();
    // The button puts both edges into one frame while the touch spreads them over two, so the two
    // disagree for the frame that follows.
    EXPECT_EQ(ButtonEdges(0), (Edges{false, true, true}));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

// SDL gives finger positions as fractions of the window, from 0 to 1, with y measured down from
// the top.
SDL_Event Finger(Uint32 type, SDL_TouchID device, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
// Mouse positions are in pixels from the top left. The which field tells a real mouse from the one
// SDL makes up for a finger, SDL_TOUCH_MOUSEID.
SDL_Event Button(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

TEST_F(InputTest, SyntheticSdlEventsAreNotDeliveredTwice) {
    // A finger, with the mouse press SDL makes from it: one touch, and the mouse follows.
    Input::HandleEvent(Finger(SDL_FINGERDOWN, 5, 1, 0.25f, 0.2f));
    // This press still has to reach the mouse button, but must not open a second touch beside the
    // finger's.
    Input::HandleEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 250, 100));
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_FALSE(Input::GetTouch(0).fromMouse);
    // The finger is 0.2 * 500 = 100 pixels from the top, which is 500 - 100 = 400 from the bottom.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{250, 400}));  // y up from the bottom
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vector3{250, 400, 0}));
    Input::HandleEvent(Finger(SDL_FINGERUP, 5, 1, 0.25f, 0.2f));
    Input::HandleEvent(Button(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 250, 100));
    // The first Step shows the touch as Ended, and the second removes it.
    Step(2);
    EXPECT_EQ(Input::touchCount(), 0);

    // A real mouse press, with the touch SDL makes from it: one touch, the mouse's.
    Input::HandleEvent(Button(SDL_MOUSEBUTTONDOWN, 0, 100, 50));
    // The finger names the same point as the press, 0.1 * 1000 = 100 and 0.1 * 500 = 50, but its
    // SDL_MOUSE_TOUCHID device marks it as made from the mouse, so it is dropped.
    Input::HandleEvent(Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.1f, 0.1f));
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::GetTouch(0).fromMouse);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{100, 450}));
}

TEST_F(InputTest, LosingFocusReleasesKeysAndCancelsTouches) {
    Input::InjectKey(KeyCode::A, true);
    Input::InjectTouch(1, TouchPhase::Began, {5, 5});
    Step();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // A window without focus gets no key releases, so a key held at this moment would otherwise
    // stay down for good.
    Input::HandleEvent(e);
    Step();
    // The release shows as an ordinary up edge, so code waiting for GetKeyUp still gets it.
    EXPECT_EQ(KeyEdges(KeyCode::A), (Edges{false, false, true}));
    ASSERT_EQ(Input::touchCount(), 1);
    // The touch is Canceled and not Ended, so game code can tell a lost touch from a finger that
    // was lifted.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

}  // namespace

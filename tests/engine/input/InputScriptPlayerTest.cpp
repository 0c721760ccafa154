// Playing input scripts through the real input and pointer routing: taps on a UI button and on a
// world collider by path and by pixels, a UI panel over the world taking the press, holds,
// drags, wheel and keys, presses due together, and the one warning of a target that cannot be
// tapped.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsRaycaster.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "support/TapDriver.h"

using namespace engine;
using ::testing::HasSubstr;

namespace {

// Written by the probes and by the button listeners alike, so one list shows the order of events
// across world and UI objects.
std::vector<std::string> g_events;

// Logs each pointer event, and the game time of each press and release.
class PointerProbe : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    // In game seconds, one entry per event, so ups[i] - downs[i] is how long press i lasted.
    std::vector<double> downs, ups;
    // The sum of all deltas, which equals the whole way dragged however many frames it was split
    // into; drags counts those frames.
    Vector2 dragged;
    int drags = 0;
    void OnPointerDown(PointerEventData&) override {
        g_events.push_back(name() + " down");
        downs.push_back(Time::timeAsDouble());
    }
    void OnPointerUp(PointerEventData&) override {
        g_events.push_back(name() + " up");
        ups.push_back(Time::timeAsDouble());
    }
    void OnPointerClick(PointerEventData&) override { g_events.push_back(name() + " click"); }
    void OnBeginDrag(PointerEventData&) override { g_events.push_back(name() + " begin"); }
    void OnDrag(PointerEventData& e) override {
        dragged += e.delta;
        ++drags;
    }
    void OnEndDrag(PointerEventData&) override { g_events.push_back(name() + " end"); }
};

// What a game's Update reads of the wheel and a key.
class InputProbe : public Behaviour {
public:
    std::vector<std::string> seen;

protected:
    // Logs only frames in which something happened. The wheel is checked before the key, so when
    // both arrive in one frame the wheel entry comes first. A whole number prints without
    // decimals, as in "wheel -3".
    void Update() override {
        if (float w = Input::mouseScrollDelta().y; w != 0)
            seen.push_back(fmt::format("wheel {}", w));
        if (Input::GetKeyDown(KeyCode::Escape)) seen.push_back("Escape down");
        if (Input::GetKeyUp(KeyCode::Escape)) seen.push_back("Escape up");
    }
};

// A camera looking straight down at a 2x2 station at the origin (pixels 568..712 x 288..432 of
// a 1280x720 screen), and a screen canvas with a button at its bottom left (pixels 20..120 x
// 20..70) and a switched-off panel covering the middle of the screen.
class InputScriptPlayerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Input and pointer state are global: a button left down by an earlier test would
        // otherwise carry over into this one.
        Input::Reset();
        EventSystem::Reset();
        g_events.clear();
        Camera::SetScreenSize(1280, 720);
        GameObject* camGo = GameObject::Create("Main Camera");
        camGo->tag = "MainCamera";
        camGo->transform()->SetPosition({0, 10, 0});
        camGo->transform()->SetEulerAngles({90, 0, 0});
        camGo->AddComponent<Camera>()->orthographic = true;
        camGo->AddComponent<PhysicsRaycaster>();

        station = GameObject::Create("station");
        station->AddComponent<BoxCollider>()->size = {2, 2, 2};
        stationProbe = station->AddComponent<PointerProbe>();

        RectTransform* canvas = RectTransform::Create("Canvas");
        canvas->gameObject()->AddComponent<Canvas>();
        RectTransform* ok = Place("OK", canvas, {0, 0}, {100, 50}, {20, 20});
        ok->gameObject()->AddComponent<Image>();
        button = ok->gameObject()->AddComponent<Button>();
        // The listener is the only sign of a tap on OK, as the button has no PointerProbe: one "OK
        // clicked" stands for the whole tap.
        button->onClick.AddListener([] { g_events.push_back("OK clicked"); });
        // Centred on the screen, it spans 440..840 x 160..560 and so hides the whole station when
        // a test switches it on.
        cover = Place("Cover", canvas, {0.5f, 0.5f}, {400, 400}, {0, 0})->gameObject();
        cover->AddComponent<Image>();
        cover->SetActive(false);
        Step();
    }
    void TearDown() override {
        Input::Reset();
        EventSystem::Reset();
        EngineTest::TearDown();
    }
    // Uses one point for both anchors and the pivot. With the anchors together, size is the real
    // size, and position is the offset from that point of the parent to the same point of the
    // rect: {0, 0}, {100, 50}, {20, 20} gives 20..120 x 20..70.
    static RectTransform* Place(const char* name, Transform* parent, Vector2 anchor, Vector2 size,
                                Vector2 position) {
        RectTransform* rt = RectTransform::Create(name, parent);
        rt->SetAnchorMin(anchor);
        rt->SetAnchorMax(anchor);
        rt->SetPivot(anchor);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt;
    }
    // The name "play.txt" is what the warnings quote in front of the line number. A script that
    // does not parse fails the test with the parser's message and yields an empty script, so that
    // a missing result is never dereferenced.
    static InputScript Script(const char* text) {
        InputScriptParse r = ParseInputScript(text, "play.txt");
        EXPECT_TRUE(r.script) << r.error;
        return r.script ? *r.script : InputScript{};
    }
    // Plays until done, at most `seconds` of 60 fps frames.
    static void PlayThrough(InputScriptPlayer& player, double seconds) {
        for (int i = 0; i < seconds * 60 && !player.done(); ++i) Step();
        EXPECT_TRUE(player.done());
    }
    // Hands over the events so far and leaves the list empty for the next check.
    static std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(g_events);
        return out;
    }
    using Strings = std::vector<std::string>;

    GameObject* station = nullptr;
    PointerProbe* stationProbe = nullptr;
    Button* button = nullptr;
    GameObject* cover = nullptr;
    testsupport::TapDriver taps;
};

// What a complete tap on the station logs, in order.
const char* const kStationTap[] = {"station down", "station up", "station click"};

TEST_F(InputScriptPlayerTest, TapsReachAUiButtonAndAWorldColliderThroughTheRouting) {
    LogCapture log;
    const Strings stationTap(std::begin(kStationTap), std::end(kStationTap));
    EXPECT_TRUE(taps.Tap("/Canvas/OK"));
    EXPECT_EQ(Take(), Strings{"OK clicked"});
    EXPECT_TRUE(taps.Tap("station"));  // a path from anywhere
    EXPECT_EQ(Take(), stationTap);
    // The station ends at 712 x 432, so this point is 12 pixels inside on both axes.
    EXPECT_TRUE(taps.Tap(Vector2{700, 420}));  // inside the station's corner
    EXPECT_EQ(Take(), stationTap);
    // The centre of OK: 20 + 100 / 2 and 20 + 50 / 2.
    EXPECT_TRUE(taps.Tap(Vector2{70, 45}));
    EXPECT_EQ(Take(), Strings{"OK clicked"});
    // A tap must not leave the button held once it has returned.
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(InputScriptPlayerTest, AUiPanelOverTheWorldTakesThePress) {
    cover->SetActive(true);
    // The tap returns true although the station gets nothing: the result tells that the tap was
    // played, not who received it. The panel has no handlers of its own, yet its image is enough
    // to stop the press.
    EXPECT_TRUE(taps.Tap("/station"));  // its centre lies under the panel
    EXPECT_EQ(Take(), Strings{});
    cover->SetActive(false);
    EXPECT_TRUE(taps.Tap("/station"));
    EXPECT_EQ(Take().size(), 3u);
}

TEST_F(InputScriptPlayerTest, ATapOnAWorldSpaceCanvasLandsOnItsRect) {
    // A 2x1 world canvas lying flat at x = -4 (pixels 316..460), a button filling it.
    RectTransform* board = RectTransform::Create("Board");
    board->gameObject()->AddComponent<Canvas>()->SetRenderMode(CanvasRenderMode::WorldSpace);
    // Sizes on this canvas are world units, unlike the pixels of the screen canvas, so the button
    // below is 2 x 1 units as well.
    board->SetSizeDelta({2, 1});
    board->SetPosition({-4, 0, 0});
    // Lays the canvas flat so that the camera above sees its face and not its edge.
    board->SetEulerAngles({90, 0, 0});
    RectTransform* price = Place("Price", board, {0.5f, 0.5f}, {2, 1}, {0, 0});
    price->gameObject()->AddComponent<Image>();
    price->gameObject()->AddComponent<Button>()->onClick.AddListener(
        [] { g_events.push_back("price clicked"); });
    Step();
    Vector2 p;
    std::string why;
    // Checks the computed screen point on its own first, so that a wrong projection is told apart
    // from a wrong routing. The reason for a failure comes back in why.
    ASSERT_TRUE(InputScriptPlayer::ScreenPointOf({"Board/Price", {}}, p, why)) << why;
    // 4 units left of the centre at 72 pixels per unit: 640 - 288 = 352.
    EXPECT_NEAR(p.x, 640 - 4 * 72, 0.5f);
    EXPECT_NEAR(p.y, 360, 0.5f);
    EXPECT_TRUE(taps.Tap("Board/Price"));
    EXPECT_EQ(Take(), Strings{"price clicked"});
}

TEST_F(InputScriptPlayerTest, AHoldKeepsTheButtonDownForItsSeconds) {
    InputScriptPlayer player;
    player.Play(Script("0.5 hold station 2.0\n"));
    // One second into the hold, which runs from 0.5 to 2.5.
    StepSeconds(1.5f);
    EXPECT_TRUE(Input::GetMouseButton(0));
    PlayThrough(player, 2);
    ASSERT_EQ(stationProbe->downs.size(), 1u);
    ASSERT_EQ(stationProbe->ups.size(), 1u);
    // Press and release fall on frame boundaries, so the length may be off by up to a frame and a
    // half, 0.025 seconds.
    EXPECT_NEAR(stationProbe->ups[0] - stationProbe->downs[0], 2.0, 1.5 / 60);
    EXPECT_EQ(Take(), (Strings{"station down", "station up", "station click"}));
}

// A dialogue that stops the game must not stop the script that is to tap it away.
TEST_F(InputScriptPlayerTest, AScriptGoesOnWhileAPauseStopsTheGame) {
    engine::TimePause dialogue;
    dialogue.Hold();
    InputScriptPlayer player;
    player.Play(Script("1.0 tap /Canvas/OK\n"));
    // Just short of the tap's 1.0 seconds: the script's clock runs on during the pause, but must
    // not run fast either.
    StepSeconds(0.9f);
    EXPECT_EQ(Take(), Strings{});
    PlayThrough(player, 0.5);
    EXPECT_EQ(Take(), Strings{"OK clicked"});
}

TEST_F(InputScriptPlayerTest, ANewScriptLetsGoOfTheHoldOfTheLastOne) {
    InputScriptPlayer player;
    player.Play(Script("0 hold station 5\n"));
    StepSeconds(0.5f);
    ASSERT_TRUE(Input::GetMouseButton(0));
    player.Play(Script("0.2 tap /Canvas/OK\n"));
    // The new tap is not due before 0.2 seconds, so a button that is up after this one frame was
    // released by the change of scripts.
    Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
    PlayThrough(player, 1);
    // The pointer was still over the station when the old hold was let go, so it counts as a full
    // click there.
    EXPECT_EQ(Take(), (Strings{"station down", "station up", "station click", "OK clicked"}));
}

TEST_F(InputScriptPlayerTest, ADragMovesFromItsStartToItsEndOverItsSeconds) {
    cover->SetActive(true);
    auto* panel = cover->AddComponent<PointerProbe>();
    InputScriptPlayer player;
    // Both ends lie inside the panel's 440..840 x 160..560, so the pointer never leaves the object
    // it pressed.
    player.Play(Script("0 drag 500,300 700,350 0.5\n"));
    PlayThrough(player, 1);
    // Released over the object it pressed: a click too.
    EXPECT_EQ(Take(),
              (Strings{"Cover down", "Cover begin", "Cover up", "Cover click", "Cover end"}));
    // The deltas must add up to the full way, 700 - 500 and 350 - 300, with nothing lost at the
    // first or last frame.
    EXPECT_NEAR(panel->dragged.x, 200, 1e-3);
    EXPECT_NEAR(panel->dragged.y, 50, 1e-3);
    EXPECT_NEAR(panel->drags, 30, 1);  // one a frame for half a second
    EXPECT_EQ(Vector2(Input::mousePosition()), (Vector2{700, 350}));
}

TEST_F(InputScriptPlayerTest, WheelAndKeysReachTheInputAsTheDevicesWould) {
    auto* probe = station->AddComponent<InputProbe>();
    InputScriptPlayer player;
    // The first two actions are due at the same time and neither is a press, so they do not have
    // to wait for each other.
    player.Play(Script("0.2 wheel -3\n0.2 key Escape\n0.5 wheel 1.5\n"));
    PlayThrough(player, 1);
    // Gives the probe's Update one more frame before its list is read.
    Step();
    EXPECT_EQ(probe->seen, (Strings{"wheel -3", "Escape down", "Escape up", "wheel 1.5"}));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

// There is just one mouse button to press, so presses that are due together have to queue in
// script order.
TEST_F(InputScriptPlayerTest, PressesDueTogetherRunOneAfterAnother) {
    InputScriptPlayer player;
    // The hold lasts from 0.5 to 1.0, exactly when the last tap falls due, so that tap has to wait
    // for the release.
    player.Play(
        Script("0.1 tap station\n0.1 tap /Canvas/OK\n0.5 hold station 0.5\n1.0 tap station"));
    PlayThrough(player, 2);
    EXPECT_EQ(Take(), (Strings{"station down", "station up", "station click", "OK clicked",
                               "station down", "station up", "station click", "station down",
                               "station up", "station click"}));
    ASSERT_EQ(stationProbe->downs.size(), 3u);
    // An action may start late but not early; the small slack covers rounding.
    EXPECT_GE(stationProbe->downs[0], 0.1 - 1e-6);
    // The station's presses are the first tap, the hold and the last tap, so this compares the
    // last tap's press with the hold's release. The tap on OK is not among them.
    EXPECT_GT(stationProbe->downs[2], stationProbe->ups[1]);
    EXPECT_EQ(player.playedCount(), 4);
}

TEST_F(InputScriptPlayerTest, ATargetThatCannotBeTappedWarnsOnceAndTheScriptGoesOn) {
    GameObject* hidden = GameObject::Create("hidden");
    // With a collider it would be a valid target, so being inactive is the only reason left to
    // skip it.
    hidden->AddComponent<BoxCollider>();
    hidden->SetActive(false);
    GameObject::Create("bare");  // no rect, no collider
    LogCapture log;
    InputScriptPlayer player;
    // Each of the first five lines fails for a different reason: no such object, nothing to tap
    // on, an end point beyond the 1280 pixels of width, a point below 0, and an inactive object.
    // The sixth shows that the script carries on.
    player.Play(
        Script("0.1 tap /Nope/Station_9\n"
               "0.1 tap bare\n"
               "0.1 drag 10,10 2000,10 0\n"
               "0.1 tap 640,-5\n"
               "0.1 hold hidden 1\n"
               "1.1 tap station\n"));
    PlayThrough(player, 2);
    EXPECT_EQ(Take(), (Strings{"station down", "station up", "station click"}));
    // Five in total and, below, one for each line: together they rule out both repeated and
    // additional warnings.
    EXPECT_EQ(log.Count(LogLevel::Warning), 5);
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "play.txt:1: '/Nope/Station_9' is missing; the tap is skipped"),
              1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "play.txt:5: 'hidden' is inactive; the hold is skipped"),
              1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "play.txt:2: 'bare' has neither a rect"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "play.txt:3: the point lies at 2000,10, off the 1280x720 screen; the drag"),
              1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "play.txt:4: the point lies at 640,-5"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(player.skippedCount(), 5);
    // The summary accounts for all six lines, and its skipped number agrees with skippedCount().
    EXPECT_EQ(log.Count(LogLevel::Info, "'play.txt': 1 action(s) played, 5 skipped"), 1);
}

TEST_F(InputScriptPlayerTest, AnActivePathWinsOverAnInactiveOneOfTheSameName) {
    GameObject* first = GameObject::Create("Twin");
    GameObject::Create("Leaf", first->transform());
    // The leaf itself stays switched on; only its parent is off. The search therefore has to judge
    // activity through the parents.
    first->SetActive(false);
    GameObject* second = GameObject::Create("Twin");
    GameObject* leaf = GameObject::Create("Leaf", second->transform());
    // The second Twin was created later, so plain creation order would return the wrong leaf here.
    EXPECT_EQ(InputScriptPlayer::FindObject("Twin/Leaf"), leaf);
    EXPECT_EQ(InputScriptPlayer::FindObject("/Twin/Leaf"), leaf);
    // With no active match left, the search falls back to an inactive one, the first Twin's leaf,
    // instead of finding nothing. This is how a tap can report a target as inactive rather than
    // missing.
    second->SetActive(false);
    EXPECT_EQ(InputScriptPlayer::FindObject("Twin/Leaf"),
              first->transform()->GetChild(0)->gameObject());
    // A leading slash ties the path to a root object, while the bare name below matches at any
    // depth.
    EXPECT_EQ(InputScriptPlayer::FindObject("/Leaf"), nullptr);  // not a root
    EXPECT_EQ(InputScriptPlayer::FindObject("Leaf"), first->transform()->GetChild(0)->gameObject());
}

}  // namespace

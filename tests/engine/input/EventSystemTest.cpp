// Pointer routing: UI above the world, click after the pointer moved, drags and their deltas,
// bubbling to parents, the physics raycaster switched off, and the UI queries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsRaycaster.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Shared by every probe in this test program, so entries from different objects keep their true
// order. SetUp clears it and Take() empties it, which lets each expectation list just the events
// since the last one.
std::vector<std::string> g_log;

class ClickProbe : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler {
public:
    void OnPointerDown(PointerEventData& e) override { Log("down", e); }
    void OnPointerUp(PointerEventData& e) override { Log("up", e); }
    void OnPointerClick(PointerEventData& e) override { Log("click", e); }

protected:
    // Press events carry the pointer id, as in "station down -1", because the id tells mouse from
    // touch: mouse presses log -1 here, the finger in the drag test logs 0. Drag entries carry no
    // id.
    void Log(const char* what, const PointerEventData& e) {
        g_log.push_back(name() + " " + what + " " + std::to_string(e.pointerId));
    }
};

class DragProbe : public Behaviour,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler {
public:
    std::vector<Vector2> deltas;
    void OnBeginDrag(PointerEventData&) override { g_log.push_back(name() + " begin"); }
    // Kept out of g_log so that the number of drag events does not disturb the order checks; the
    // test compares the deltas themselves.
    void OnDrag(PointerEventData& e) override { deltas.push_back(e.delta); }
    void OnEndDrag(PointerEventData&) override { g_log.push_back(name() + " end"); }
};

// Stands in for a UI element: a rectangle in screen pixels and a depth, where the higher depth
// lies on top.
struct UiItem {
    GameObject* go;
    Rect rect;
    int depth;
};

class EventSystemTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Input::Reset();
        EventSystem::Reset();
        g_log.clear();
        ui.clear();
        Camera::SetScreenSize(1280, 720);
        // Saved before it is replaced, as the raycaster is global. The lambda below captures this
        // fixture, so it must not stay installed once the test is over.
        previousRaycaster = GetUiRaycaster();
        // Reports each live item under the point in list order, unsorted. Putting the topmost
        // first is left to EventSystem, which the UI test checks by listing the panel before the
        // button.
        SetUiRaycaster([this](Vector2 p, std::vector<UiRaycastResult>& out) {
            for (auto& item : ui)
                if (item.go->IsAlive() && item.rect.Contains(p))
                    out.push_back({item.go, 0, item.depth});
        });
        // An orthographic camera looking straight down: 72 pixels per unit, the origin at the
        // screen's centre.
        GameObject* camGo = GameObject::Create("Main Camera");
        camGo->tag = "MainCamera";
        camGo->transform()->SetPosition({0, 10, 0});
        camGo->transform()->SetEulerAngles({90, 0, 0});
        auto* cam = camGo->AddComponent<Camera>();
        // The 720 pixels of height show 720 / 72 = 10 world units, so the 2 unit station is 144
        // pixels wide, from 640 - 72 to 640 + 72.
        cam->orthographic = true;
        raycaster = camGo->AddComponent<PhysicsRaycaster>();

        station = GameObject::Create("station");
        station->AddComponent<BoxCollider>()->size = {2, 2, 2};  // pixels 568..712 x 288..432
        station->AddComponent<ClickProbe>();
    }
    void TearDown() override {
        SetUiRaycaster(previousRaycaster);  // the UI system's own
        Input::Reset();
        EventSystem::Reset();
        EngineTest::TearDown();
    }
    // Moves the pointer and presses in the same frame, so no separate hover frame comes before the
    // press.
    static void Press(Vector2 p) {
        Input::InjectMousePosition(p);
        Input::InjectMouseButton(0, true);
        Step();
    }
    // Leaves the button as it is: between Press and Release this drags, otherwise it hovers.
    static void MoveTo(Vector2 p) {
        Input::InjectMousePosition(p);
        Step();
    }
    static void Release() {
        Input::InjectMouseButton(0, false);
        Step();
    }
    std::vector<std::string> Take() {
        auto out = g_log;
        g_log.clear();
        return out;
    }
    using Strings = std::vector<std::string>;

    std::vector<UiItem> ui;
    UiRaycaster previousRaycaster;
    PhysicsRaycaster* raycaster = nullptr;
    GameObject* station = nullptr;
};

TEST_F(EventSystemTest, WorldObjectGetsDownUpAndClick) {
    // All pixel positions below rest on the camera looking down, so a wrong rotation stops the
    // test here instead of showing up as missing events.
    ASSERT_LT(Camera::main()->transform()->forward().y, -0.99f);
    Press({640, 360});
    Release();
    EXPECT_EQ(Take(), (Strings{"station down -1", "station up -1", "station click -1"}));
    // That is (100 - 640) / 72 = -7.5 units along x, far outside the station's -1..1.
    Press({100, 100});  // the ground, with no collider
    Release();
    EXPECT_EQ(Take(), Strings{});
}

TEST_F(EventSystemTest, UiAboveTheWorldTakesThePointer) {
    GameObject* button = GameObject::Create("button");
    button->layer = 5;
    button->AddComponent<ClickProbe>();
    GameObject* back = GameObject::Create("panel");
    back->AddComponent<ClickProbe>();
    // The point 640,360 lies in the button (600..700 x 300..400), in the panel and over the
    // station, so only the routing decides who gets the press.
    ui = {{back, {0, 0, 1280, 720}, 0}, {button, {600, 300, 100, 100}, 1}};

    Input::InjectMousePosition({640, 360});
    Step();
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    std::vector<UiRaycastResult> hits;
    // The station lies under the same point but is not in the result: this query answers for the
    // UI alone.
    EventSystem::RaycastAll({640, 360}, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject, button);  // topmost first
    EXPECT_EQ(hits[0].layer, 5);
    EXPECT_EQ(hits[1].gameObject, back);

    Press({640, 360});
    Release();
    EXPECT_EQ(Take(), (Strings{"button down -1", "button up -1", "button click -1"}));

    ui.clear();
    // No frame runs between clearing the list and this query, so the answer must come from the UI
    // as it is now, not from the last frame.
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    Press({640, 360});
    Release();
    EXPECT_EQ(Take(), (Strings{"station down -1", "station up -1", "station click -1"}));
}

TEST_F(EventSystemTest, ClickAfterMovingAwayAndBackButNotWhenReleasedElsewhere) {
    Press({640, 360});
    MoveTo({900, 600});
    // Back inside the station's 568..712 x 288..432. The click depends on where the button is
    // released, not on the path taken there.
    MoveTo({650, 370});
    Release();
    EXPECT_EQ(Take(), (Strings{"station down -1", "station up -1", "station click -1"}));

    Press({640, 360});
    MoveTo({900, 600});
    Release();
    // The pressed object still gets its up when the release happens elsewhere, so each down is
    // paired; only the click is dropped.
    EXPECT_EQ(Take(), (Strings{"station down -1", "station up -1"}));
}

TEST_F(EventSystemTest, DragDeltasAddUpFromTheFirstPixelMoved) {
    GameObject* map = GameObject::Create("map");
    auto* drag = map->AddComponent<DragProbe>();
    map->AddComponent<ClickProbe>();
    ui = {{map, {0, 0, 1280, 720}, 0}};

    Press({100, 100});
    MoveTo({100, 100});  // not moved: no drag yet
    EXPECT_EQ(Take(), Strings{"map down -1"});
    // A single pixel starts the drag, and begin and the first delta of {1, 0} come in this same
    // frame, so no movement is lost to a threshold.
    MoveTo({101, 100});
    MoveTo({110, 104});
    // A frame without movement sends no drag event, hence three deltas for the four moves. They
    // add up to {-10, 20}, which is the way from 100,100 to 90,120.
    MoveTo({110, 104});
    MoveTo({90, 120});
    Release();
    EXPECT_EQ(Take(), (Strings{"map begin", "map up -1", "map click -1", "map end"}));
    ASSERT_EQ(drag->deltas.size(), 3u);
    EXPECT_EQ(drag->deltas[0], (Vector2{1, 0}));
    EXPECT_EQ(drag->deltas[1], (Vector2{9, 4}));
    EXPECT_EQ(drag->deltas[2], (Vector2{-20, 16}));

    // The same with a finger.
    drag->deltas.clear();
    Input::InjectTouch(3, TouchPhase::Began, {200, 200});
    Step();
    Input::InjectTouch(3, TouchPhase::Moved, {205, 190});
    Step();
    // The finger moves 2 more pixels in the frame it lifts. That movement must still arrive as a
    // drag: {5, -10} + {2, 0} = {7, -10}.
    Input::InjectTouch(3, TouchPhase::Ended, {207, 190});
    Step();
    EXPECT_EQ(Take(), (Strings{"map down 0", "map begin", "map up 0", "map click 0", "map end"}));
    ASSERT_EQ(drag->deltas.size(), 2u);
    EXPECT_EQ(drag->deltas[0] + drag->deltas[1], (Vector2{7, -10}));
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestParentThatHandlesThem) {
    GameObject* list = GameObject::Create("list");
    list->AddComponent<DragProbe>();
    GameObject* row = GameObject::Create("row", list->transform());
    row->AddComponent<ClickProbe>();
    GameObject* label = GameObject::Create("label", row->transform());
    // Only the label can be hit, and it handles nothing: presses must climb to the row and drags
    // one step further to the list.
    ui = {{label, {0, 0, 200, 50}, 2}};

    Press({10, 10});
    Release();
    EXPECT_EQ(Take(), (Strings{"row down -1", "row up -1", "row click -1"}));

    // Dragging the list out of a row: the row is let go at once and gets no click.
    Press({10, 10});
    // Still inside the label's 0..50 pixels of height, so the missing click comes from the list
    // taking over the drag and not from leaving the row.
    MoveTo({10, 30});
    Release();
    EXPECT_EQ(Take(), (Strings{"row down -1", "list begin", "row up -1", "list end"}));

    // A switched-off handler is skipped, as is one on an inactive object.
    row->GetComponent<ClickProbe>()->SetEnabled(false);
    // Above the row there is only the list, which handles drags but no presses, and without
    // movement no drag begins.
    Press({10, 10});
    Release();
    EXPECT_EQ(Take(), Strings{});
}

TEST_F(EventSystemTest, SwitchedOffRaycasterLeavesTheWorldDeaf) {
    raycaster->SetEnabled(false);
    Press({640, 360});
    Release();
    EXPECT_EQ(Take(), Strings{});
    raycaster->SetEnabled(true);
    // ~1 clears bit 0 and keeps all the others, so only layer 0 goes unseen. The -1 below sets
    // every bit again, which leaves the disabled collider as the sole cause in the last case.
    raycaster->eventMask = ~1;  // the station is on layer 0
    Press({640, 360});
    Release();
    EXPECT_EQ(Take(), Strings{});
    raycaster->eventMask = -1;
    station->GetComponent<BoxCollider>()->SetEnabled(false);
    Press({640, 360});
    Release();
    EXPECT_EQ(Take(), Strings{});
}

// The press target dies while the button is held. The release must neither call into the destroyed
// object nor log an up or a click for it.
TEST_F(EventSystemTest, PressedObjectDestroyedBeforeReleaseIsSkipped) {
    Press({640, 360});
    Object::Destroy(station);
    Step();  // gone at the end of this frame
    Release();
    EXPECT_EQ(Take(), Strings{"station down -1"});
}

}  // namespace

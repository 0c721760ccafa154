// Pointer routing: per-pointer press/drag state and the handler lookup up the hierarchy.
#include "engine/input/EventSystem.h"

#include <algorithm>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/gui/ImmediateGui.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsRaycaster.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// Turns the frame's touch list into press, drag, release and click calls on handler components.
// Process walks the touches and passes them to Press, Move or Release, which share one map of
// PointerState keyed by pointer id. An entry appears at a press and goes at release, or when its
// touch is gone from the list. Targets are chosen at press time and kept, so a later raycast
// decides the click but does not redirect the drag.
struct PointerState {
    Ref<GameObject> press;  // receives up and click
    Ref<GameObject> drag;   // receives the drag events
    bool eligibleForClick = false;
    bool dragging = false;
    Vector2 pressPosition;
};

// A function-local static, built on first use. Move keeps a reference into the map while handlers
// run, which inserting other ids does not disturb in a std::map.
std::map<int, PointerState>& Pointers() {
    static std::map<int, PointerState> pointers;
    return pointers;
}

struct Hit {
    GameObject* go = nullptr;
    Vector3 worldPosition;
    float distance = 0;
};

bool Usable(const GameObject* go) {
    return go && go->IsAlive() && go->activeInHierarchy();
}

// UI is asked first and hides the world: the camera is tried only when no usable element was hit.
// A UI hit carries a zero world position and distance 0. Without a main camera or an enabled
// raycaster the result is empty, and callers treat its null object as nothing hit.
Hit RaycastPointer(Vector2 p) {
    std::vector<UiRaycastResult> ui;
    EventSystem::RaycastAll(p, ui);
    if (!ui.empty()) return {ui.front().gameObject, {}, 0};
    Camera* cam = Camera::main();
    if (!cam) return {};
    auto* raycaster = cam->GetComponent<PhysicsRaycaster>();
    if (!raycaster || !raycaster->isActiveAndEnabled()) return {};
    RaycastHit hit;
    if (!raycaster->Raycast(p, hit)) return {};
    return {hit.gameObject(), hit.point, hit.distance};
}

template <class H>
bool Handles(const GameObject* g) {
    // A disabled handler does not count, so HandlerTarget goes on to the parents instead of
    // stopping at an object that could not answer.
    for (auto& c : g->components())
        if (dynamic_cast<H*>(c.get()) && c->IsAlive() && c->isActiveAndEnabled()) return true;
    return false;
}

// The object itself when it handles H, else its nearest ancestor that does.
template <class H>
GameObject* HandlerTarget(GameObject* go) {
    for (GameObject* g = go; g; g = g->parent())
        if (Usable(g) && Handles<H>(g)) return g;
    return nullptr;
}

template <class H, class F>
void Execute(GameObject* go, F call) {
    if (!Usable(go)) return;
    // Targets are gathered before the first call because a handler may add or remove components,
    // which would disturb a loop over the live list. Each is checked again just before its call,
    // so one disabled by an earlier handler is skipped.
    std::vector<Ref<Component>> targets;
    for (auto& c : go->components())
        if (dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    for (auto& ref : targets)
        if (Component* c = ref.get(); c && c->isActiveAndEnabled()) call(dynamic_cast<H*>(c));
}

PointerEventData MakeData(int id, const PointerState& st, Vector2 pos, Vector2 delta,
                          const Hit& hit) {
    PointerEventData d;
    d.pointerId = id;
    d.position = pos;
    d.pressPosition = st.pressPosition;
    d.delta = delta;
    d.pointerPress = st.press.get();
    d.pointerCurrentRaycast = hit.go;
    d.dragging = st.dragging;
    d.worldPosition = hit.worldPosition;
    d.distance = hit.distance;
    return d;
}

void Press(int id, Vector2 pos) {
    Hit hit = RaycastPointer(pos);
    PointerState st;
    st.pressPosition = pos;
    st.eligibleForClick = true;
    GameObject* down = HandlerTarget<IPointerDownHandler>(hit.go);
    // Without a down handler the click handler becomes the pressed object, so it can still receive
    // its click at release.
    st.press = down ? down : HandlerTarget<IPointerClickHandler>(hit.go);
    st.drag = HandlerTarget<IDragHandler>(hit.go);
    Pointers()[id] = st;
    // Built after st.press is set, so handlers already see the pressed object in pointerPress.
    PointerEventData d = MakeData(id, st, pos, {}, hit);
    Execute<IPointerDownHandler>(down, [&](IPointerDownHandler* h) { h->OnPointerDown(d); });
}

void Move(int id, Vector2 pos, Vector2 delta) {
    auto it = Pointers().find(id);
    // No entry means the press was not accepted, for example because a debug window took it. A
    // pointer that did not move sends no drag events.
    if (it == Pointers().end() || delta == Vector2{}) return;
    PointerState& st = it->second;
    GameObject* drag = st.drag.get();
    if (!Usable(drag)) return;
    Hit hit;  // drags read positions, not what is under the pointer
    // Distance is measured from the press, not from the last event. With a threshold of 1, a press
    // at (100,100) moved to (100.5,100) stays a press; reaching (101,100) begins the drag.
    if (!st.dragging && (pos - st.pressPosition).magnitude() >= EventSystem::pixelDragThreshold) {
        st.dragging = true;
        PointerEventData d = MakeData(id, st, pos, delta, hit);
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler* h) { h->OnBeginDrag(d); });
    }
    if (!st.dragging) return;
    // Runs after begin and before the first drag call. Clearing press here keeps Release from
    // sending a second up.
    if (GameObject* press = st.press.get(); press && press != drag) {
        PointerEventData d = MakeData(id, st, pos, delta, hit);
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(d); });
        st.press = nullptr;
        st.eligibleForClick = false;
    }
    PointerEventData d = MakeData(id, st, pos, delta, hit);
    Execute<IDragHandler>(st.drag.get(), [&](IDragHandler* h) { h->OnDrag(d); });
}

void Release(int id, Vector2 pos, bool canceled) {
    auto it = Pointers().find(id);
    if (it == Pointers().end()) return;
    PointerState st = it->second;
    // The entry is erased before handlers run, so they find the pointer already gone; the rest of
    // the method works on the copy.
    Pointers().erase(it);
    Hit hit = RaycastPointer(pos);
    PointerEventData d = MakeData(id, st, pos, {}, hit);
    GameObject* press = st.press.get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(d); });
    // The click needs the pressed object itself to be the click target under the pointer now. A
    // null press is ruled out first, otherwise two nulls would match.
    if (!canceled && st.eligibleForClick && press &&
        press == HandlerTarget<IPointerClickHandler>(hit.go))
        Execute<IPointerClickHandler>(press,
                                      [&](IPointerClickHandler* h) { h->OnPointerClick(d); });
    if (st.dragging)
        Execute<IEndDragHandler>(st.drag.get(), [&](IEndDragHandler* h) { h->OnEndDrag(d); });
}

}  // namespace

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    Vector2 p;
    if (pointerId == -1) {
        p = Vector2(Input::mousePosition());
    } else {
        auto& ts = Input::touches();
        auto it = std::find_if(ts.begin(), ts.end(), [&](const Touch& t) {
            // The mouse's own touch also has a fingerId, so it is excluded to keep it from
            // answering for a finger.
            return !t.fromMouse && t.fingerId == pointerId;
        });
        if (it == ts.end()) return false;
        p = it->position;
    }
    std::vector<UiRaycastResult> results;
    RaycastAll(p, results);
    return !results.empty();
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<UiRaycastResult>& results) {
    results.clear();
    const UiRaycaster& raycaster = GetUiRaycaster();
    if (!raycaster) return;
    raycaster(screenPoint, results);
    // Must come before the layer is read, since Usable also removes null objects.
    std::erase_if(results, [](const UiRaycastResult& r) { return !Usable(r.gameObject); });
    for (auto& r : results) r.layer = r.gameObject->layer;
    // Stable, so elements of equal depth keep the raycaster's order; depths 1, 3, 3 become 3, 3,
    // 1.
    std::stable_sort(
        results.begin(), results.end(),
        [](const UiRaycastResult& a, const UiRaycastResult& b) { return a.depth > b.depth; });
}

void EventSystem::Process() {
    // Copied: handlers may read input but the list must not change under the loop.
    std::vector<Touch> touches = Input::touches();
    for (const Touch& t : touches) {
        int id = t.fromMouse ? -1 : t.fingerId;
        switch (t.phase) {
            case TouchPhase::Began:
                // A press on a debug window belongs to that window, not to the game.
                if (!ImmediateGui::WantsPointerAt(t.position)) Press(id, t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                Move(id, t.position, t.deltaPosition);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                // The last movement is delivered first, so a drag reaches its final position
                // before it ends.
                Move(id, t.position, t.deltaPosition);
                Release(id, t.position, t.phase == TouchPhase::Canceled);
                break;
        }
    }
    // Pointers whose touch vanished without an end (input reset) are dropped.
    std::erase_if(Pointers(), [&](const auto& kv) {
        return std::none_of(touches.begin(), touches.end(), [&](const Touch& t) {
            return (t.fromMouse ? -1 : t.fingerId) == kv.first;
        });
    });
}

void EventSystem::Reset() {
    Pointers().clear();
}

namespace {
// The constant exists for its initializer, which registers Process with the Pointer stage during
// static initialization.
[[maybe_unused]] const int g_pointerHook =
    Engine::AddStageHook(FrameStage::Pointer, [] { EventSystem::Process(); });
}  // namespace

}  // namespace engine

// Input state: one queue of platform and injected events, applied once per frame.
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// Collects platform and injected input in one queue and turns it into a snapshot that stays fixed
// between updates. HandleEvent and the Inject methods only append events; Update applies them in
// order to the shared State, then publishes touches and smoothed axes. The getters read that
// State. Fingers and the left mouse button share one set of touch slots, and finger events that
// would hide a phase are put back in the queue for the next Update.
constexpr int kKeys = static_cast<int>(KeyCode::Count);
constexpr int kButtons = 3;
// Touch devices besides SDL's own ids (SDL_MOUSE_TOUCHID is -1).
constexpr int64_t kInjectedDevice = -2;
// A device number of its own keeps the mouse's slot from matching an injected finger with the same
// number.
constexpr int64_t kMouseDevice = -3;

using FingerKey = std::pair<int64_t, int64_t>;  // device, finger

enum class FingerAction { Down, Move, Up, Cancel };

// One record for all kinds of event; type decides which of the other fields Update reads.
struct Event {
    enum class Type { Key, Button, Motion, Wheel, Finger, LostFocus } type = Type::Key;
    KeyCode key = KeyCode::None;
    int button = 0;
    bool down = false;
    bool fromTouch = false;  // a mouse event SDL made from a finger
    // When false, Update leaves the mouse where it is and ignores position.
    bool hasPosition = true;
    Vector2 position;
    Vector2 wheel;
    FingerKey finger;
    FingerAction action = FingerAction::Move;
};

Event Make(Event::Type type) {
    Event e;
    e.type = type;
    return e;
}

// The key says which physical finger owns the slot, while touch.fingerId is the small number the
// game sees.
struct TouchSlot {
    Touch touch;
    FingerKey key;
    // Where the touch was when this frame's Update began; both the movement and the Moved or
    // Stationary choice are measured from it.
    Vector2 lastFramePosition;
    bool changed = false;  // began, ended or was cancelled this frame
};

struct AxisState {
    float value = 0;
};

// Held flags last across frames, while down, up and wheel are rebuilt by each Update. The slots
// are the working data and touches is the copy handed to callers.
struct State {
    std::vector<Event> queue;
    std::array<bool, kKeys> held{}, down{}, up{};
    bool anyDown = false;
    std::array<bool, kButtons> buttonHeld{}, buttonDown{}, buttonUp{};
    Vector2 mouse, mouseLastFrame, wheel;
    std::vector<TouchSlot> slots;
    std::vector<Touch> touches;
    AxisState horizontal, vertical;
    // Names already reported, so an axis polled each frame logs its error once.
    std::set<std::string, std::less<>> unknownAxes;
};

// Built on first call, so it is ready for use even during static initialization.
State& S() {
    static State s;
    return s;
}

// The three range checks rely on KeyCode listing letters, digits and function keys in the same
// unbroken order as SDL: SDLK_c is 2 past SDLK_a and becomes A + 2. Keys without a mapping give
// None, which HandleEvent drops.
KeyCode FromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_MINUS:
            return KeyCode::Minus;
        case SDLK_EQUALS:
            return KeyCode::Equals;
        case SDLK_COMMA:
            return KeyCode::Comma;
        case SDLK_PERIOD:
            return KeyCode::Period;
        case SDLK_SLASH:
            return KeyCode::Slash;
        case SDLK_BACKQUOTE:
            return KeyCode::BackQuote;
        case SDLK_KP_PLUS:
            return KeyCode::KeypadPlus;
        case SDLK_KP_MINUS:
            return KeyCode::KeypadMinus;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        default:
            return KeyCode::None;
    }
}

// The drawing surface in pixels, and pixels per window unit (they differ on high-density
// screens).
struct Surface {
    float width, height, scaleX, scaleY;
};
// A surface 1600 pixels wide in a window of 800 units gives scaleX 2. A window size of 0 falls
// back to scale 1 to avoid dividing by zero, and without a window the camera's screen size is used
// unscaled.
Surface CurrentSurface() {
    if (Window* w = Window::Current(); w && w->sdlWindow()) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w->sdlWindow(), &ww, &wh);
        float dw = static_cast<float>(w->width()), dh = static_cast<float>(w->height());
        return {dw, dh, ww > 0 ? dw / ww : 1.0f, wh > 0 ? dh / wh : 1.0f};
    }
    Vector2Int s = Camera::ScreenSize();
    return {static_cast<float>(s.x), static_cast<float>(s.y), 1.0f, 1.0f};
}

// SDL counts y down from the top, so it is scaled to pixels and then flipped. With scale 2 and a
// height of 1200 pixels, window point (10,20) becomes (20,1160).
Vector2 FromWindow(int x, int y) {
    Surface s = CurrentSurface();
    return {x * s.scaleX, s.height - y * s.scaleY};
}

// Guards the key arrays: values of 0 or below and values from Count up give -1, which callers
// treat as not pressed or skip.
int KeyIndex(KeyCode k) {
    int i = static_cast<int>(k);
    return i > 0 && i < kKeys ? i : -1;
}

// Slots that ended this frame still count as used, so a new touch cannot take the id of one whose
// end is still being shown.
int LowestFreeFingerId(const State& s) {
    for (int id = 0;; ++id) {
        bool used = std::any_of(s.slots.begin(), s.slots.end(),
                                [id](const TouchSlot& t) { return t.touch.fingerId == id; });
        if (!used) return id;
    }
}

// Ended and cancelled slots stay in the list until the next Update, so they are passed over here;
// they no longer accept events.
TouchSlot* FindSlot(State& s, FingerKey key) {
    for (auto& t : s.slots)
        if (t.key == key && t.touch.phase != TouchPhase::Ended &&
            t.touch.phase != TouchPhase::Canceled)
            return &t;
    return nullptr;
}

// Applies a finger event; false when it has to wait for the next frame (the finger already
// began or ended this frame, so this frame's phase stays visible).
bool ApplyFinger(State& s, FingerKey key, FingerAction action, Vector2 pos) {
    bool endedThisFrame = std::any_of(s.slots.begin(), s.slots.end(), [&](const TouchSlot& t) {
        return t.key == key && t.changed &&
               (t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled);
    });
    // A finger pressed again in the frame it was lifted must wait, or the list would hold an
    // ending and a beginning touch for the same finger.
    if (endedThisFrame) return false;
    TouchSlot* slot = FindSlot(s, key);
    switch (action) {
        case FingerAction::Down: {
            // A second down without an up between is taken as a move; the touch keeps its id and
            // phase.
            if (slot) {
                slot->touch.position = pos;
                return true;
            }
            TouchSlot t;
            t.key = key;
            t.touch.fingerId = LowestFreeFingerId(s);
            t.touch.position = pos;
            t.touch.phase = TouchPhase::Began;
            t.touch.fromMouse = key.first == kMouseDevice;
            t.lastFramePosition = pos;
            t.changed = true;
            s.slots.push_back(t);
            return true;
        }
        case FingerAction::Move:
            // The phase is left alone, so a move in the frame of the press still shows Began. A
            // move for a finger that is not down is dropped, which is how mouse motion without the
            // left button makes no touch.
            if (slot) slot->touch.position = pos;
            return true;
        case FingerAction::Up:
        case FingerAction::Cancel:
            // Nothing to end, and nothing to wait for. This happens when a finger is lifted after
            // a focus loss already cancelled its touch.
            if (!slot) return true;
            if (slot->changed) return false;  // began this frame: end it in the next
            slot->touch.position = pos;
            slot->touch.phase =
                action == FingerAction::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            slot->changed = true;
            return true;
    }
    return true;
}

// Two keys on one side count once and opposite sides cancel: D with the right arrow gives 1, D
// with the left arrow gives 0.
float RawAxis(const State& s, KeyCode negA, KeyCode negB, KeyCode posA, KeyCode posB) {
    auto held = [&](KeyCode k) { return s.held[static_cast<int>(k)]; };
    return (held(posA) || held(posB) ? 1.0f : 0.0f) - (held(negA) || held(negB) ? 1.0f : 0.0f);
}

// With dt 0.1 and raw 1, a value of 0 moves to 0.3 in one frame. If the value is 0.9 when raw
// turns to -1, it is first set to 0 and then moves to -0.3 in that same frame.
void SmoothAxis(AxisState& a, float raw, float dt) {
    constexpr float sensitivity = 3, gravity = 3;
    if (raw != 0 && a.value * raw < 0) a.value = 0;  // snap on reversal
    if (raw != 0)
        a.value = Mathf::MoveTowards(a.value, raw, sensitivity * dt);
    else
        a.value = Mathf::MoveTowards(a.value, 0, gravity * dt);
}

void Push(Event e) {
    S().queue.push_back(e);
}

}  // namespace

bool Input::GetKey(KeyCode key) {
    int i = KeyIndex(key);
    return i >= 0 && S().held[i];
}
// A key pressed and released between two updates is reported both here and by GetKeyUp, while
// GetKey is already false.
bool Input::GetKeyDown(KeyCode key) {
    int i = KeyIndex(key);
    return i >= 0 && S().down[i];
}
bool Input::GetKeyUp(KeyCode key) {
    int i = KeyIndex(key);
    return i >= 0 && S().up[i];
}
// Mouse buttons count as keys here, and so do they in anyKeyDown.
bool Input::anyKey() {
    auto& s = S();
    return std::find(s.held.begin(), s.held.end(), true) != s.held.end() ||
           std::find(s.buttonHeld.begin(), s.buttonHeld.end(), true) != s.buttonHeld.end();
}
bool Input::anyKeyDown() {
    auto& s = S();
    return s.anyDown ||
           std::find(s.buttonDown.begin(), s.buttonDown.end(), true) != s.buttonDown.end();
}

Vector3 Input::mousePosition() {
    return Vector3(S().mouse);
}
bool Input::GetMouseButton(int b) {
    return b >= 0 && b < kButtons && S().buttonHeld[b];
}
bool Input::GetMouseButtonDown(int b) {
    return b >= 0 && b < kButtons && S().buttonDown[b];
}
bool Input::GetMouseButtonUp(int b) {
    return b >= 0 && b < kButtons && S().buttonUp[b];
}
Vector2 Input::mouseScrollDelta() {
    return S().wheel;
}

float Input::GetAxis(std::string_view name) {
    auto& s = S();
    if (name == "Horizontal") return s.horizontal.value;
    if (name == "Vertical") return s.vertical.value;
    // Axes other than the two named above have no smoothed value, so they read the same as in
    // GetAxisRaw.
    return GetAxisRaw(name);
}

float Input::GetAxisRaw(std::string_view name) {
    auto& s = S();
    if (name == "Horizontal")
        return RawAxis(s, KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D);
    if (name == "Vertical")
        return RawAxis(s, KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W);
    if (name == "Mouse ScrollWheel") return s.wheel.y * 0.1f;
    // Compares the position after this frame's events with the one saved when Update began; 25
    // pixels to the right reads 2.5.
    if (name == "Mouse X") return (s.mouse.x - s.mouseLastFrame.x) * 0.1f;
    if (name == "Mouse Y") return (s.mouse.y - s.mouseLastFrame.y) * 0.1f;
    // insert reports true the first time a name is added, so later reads return 0 silently until
    // Reset empties the set.
    if (s.unknownAxes.insert(std::string(name)).second)
        Log::Error(fmt::format("Input axis '{}' is not set up", name));
    return 0;
}

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    auto& t = S().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) {
        Log::Error(fmt::format("Input.GetTouch({}): only {} touches", index, t.size()));
        return {};
    }
    return t[index];
}

// A reference to the list that Update clears and refills. Copy it if it must outlive the frame or
// if the loop may cause an update.
const std::vector<Touch>& Input::touches() {
    return S().touches;
}

void Input::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Held-key repeats carry no new edge, since Update tracks the held state itself.
            if (e.key.repeat) return;
            KeyCode k = FromSdl(e.key.keysym.sym);
            if (k != KeyCode::None) InjectKey(k, e.type == SDL_KEYDOWN);
            return;
        }
        case SDL_MOUSEMOTION: {
            Event ev = Make(Event::Type::Motion);
            // Converted on arrival, so the position uses the window size and scale at that moment.
            ev.position = FromWindow(e.motion.x, e.motion.y);
            ev.fromTouch = e.motion.which == SDL_TOUCH_MOUSEID;
            Push(ev);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                    : e.button.button == SDL_BUTTON_RIGHT  ? 1
                    : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                           : -1;
            // Buttons other than left, right and middle have no slot in the button arrays.
            if (b < 0) return;
            Event ev = Make(Event::Type::Button);
            ev.button = b;
            ev.down = e.type == SDL_MOUSEBUTTONDOWN;
            ev.position = FromWindow(e.button.x, e.button.y);
            ev.fromTouch = e.button.which == SDL_TOUCH_MOUSEID;
            Push(ev);
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            // SDL negates the amounts when the direction is flipped, so negating them again gives
            // one meaning of sign on all systems.
            float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            InjectMouseWheel({e.wheel.preciseX * sign, e.wheel.preciseY * sign});
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse is handled as such
            Surface s = CurrentSurface();
            Event ev = Make(Event::Type::Finger);
            ev.finger = {e.tfinger.touchId, e.tfinger.fingerId};
            // SDL gives finger positions as fractions from the top left. On an 800 by 600 surface,
            // (0.25,0.25) becomes (200,450).
            ev.position = {e.tfinger.x * s.width, (1.0f - e.tfinger.y) * s.height};
            ev.action = e.type == SDL_FINGERDOWN ? FingerAction::Down
                        : e.type == SDL_FINGERUP ? FingerAction::Up
                                                 : FingerAction::Move;
            Push(ev);
            return;
        }
        case SDL_WINDOWEVENT:
            // Queued rather than applied at once, so presses that arrived before the focus loss
            // are handled before it.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Push(Make(Event::Type::LostFocus));
            return;
        default:
            return;
    }
}

void Input::InjectKey(KeyCode key, bool down) {
    Event ev = Make(Event::Type::Key);
    ev.key = key;
    ev.down = down;
    Push(ev);
}

void Input::InjectMouseButton(int button, bool down) {
    Event ev = Make(Event::Type::Button);
    ev.button = button;
    ev.down = down;
    ev.hasPosition = false;  // pressed where the mouse is
    Push(ev);
}

// Counts as real mouse motion: while the left button is held, it also moves the mouse's touch.
void Input::InjectMousePosition(Vector2 p) {
    Event ev = Make(Event::Type::Motion);
    ev.position = p;
    Push(ev);
}

void Input::InjectMouseWheel(Vector2 delta) {
    Event ev = Make(Event::Type::Wheel);
    ev.wheel = delta;
    Push(ev);
}

void Input::InjectTouch(int finger, TouchPhase phase, Vector2 p) {
    Event ev = Make(Event::Type::Finger);
    ev.finger = {kInjectedDevice, finger};
    ev.position = p;
    // Phases other than Began, Ended and Canceled become a move, so Stationary with a new position
    // still moves the finger.
    ev.action = phase == TouchPhase::Began      ? FingerAction::Down
                : phase == TouchPhase::Ended    ? FingerAction::Up
                : phase == TouchPhase::Canceled ? FingerAction::Cancel
                                                : FingerAction::Move;
    Push(ev);
}

void Input::Update() {
    State& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.anyDown = false;
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);
    s.wheel = {};
    // Saved before any event is applied; the mouse axes would read 0 if this came after the loop.
    s.mouseLastFrame = s.mouse;
    // Touches that ended in the previous Update have now been visible for one whole frame and can
    // go, which also frees their ids.
    std::erase_if(s.slots, [](const TouchSlot& t) {
        return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
    });
    for (auto& t : s.slots) {
        t.lastFramePosition = t.touch.position;
        t.changed = false;
    }

    const FingerKey mouseFinger{kMouseDevice, 0};
    std::vector<Event> queue;
    // The shared queue is left empty for events put back during the loop, so they run in the next
    // Update and ahead of anything that arrives later.
    queue.swap(s.queue);
    std::set<FingerKey> waiting;  // fingers whose later events wait for the next frame
    // Once one event of a finger waits, its later ones must wait too, or they would overtake it.
    // Down, up, down in one frame shows Began now, Ended in the next frame and Began again in the
    // one after.
    auto finger = [&](FingerKey key, FingerAction action, Vector2 pos) {
        if (!waiting.count(key) && ApplyFinger(s, key, action, pos)) return;
        waiting.insert(key);
        Event ev = Make(Event::Type::Finger);
        ev.finger = key;
        ev.action = action;
        ev.position = pos;
        s.queue.push_back(ev);
    };

    for (const Event& e : queue) {
        switch (e.type) {
            case Event::Type::Key: {
                int i = KeyIndex(e.key);
                if (i < 0) break;
                // Only a real change of state makes an edge, so a repeated down for a held key
                // does nothing.
                if (e.down && !s.held[i]) {
                    s.held[i] = s.down[i] = s.anyDown = true;
                } else if (!e.down && s.held[i]) {
                    s.held[i] = false;
                    s.up[i] = true;
                }
                break;
            }
            case Event::Type::Button: {
                if (e.button < 0 || e.button >= kButtons) break;
                if (e.hasPosition) s.mouse = e.position;
                int b = e.button;
                // Read before buttonHeld is updated below; afterwards the two would agree and no
                // touch would start or end.
                bool changed = e.down != s.buttonHeld[b];
                if (e.down && !s.buttonHeld[b])
                    s.buttonHeld[b] = s.buttonDown[b] = true;
                else if (!e.down && s.buttonHeld[b]) {
                    s.buttonHeld[b] = false;
                    s.buttonUp[b] = true;
                }
                // Uses s.mouse, which by now holds the event's position if it had one. Presses SDL
                // made from a finger are left out because that finger sends its own events.
                if (b == 0 && changed && !e.fromTouch)
                    finger(mouseFinger, e.down ? FingerAction::Down : FingerAction::Up, s.mouse);
                break;
            }
            case Event::Type::Motion:
                s.mouse = e.position;
                if (!e.fromTouch) finger(mouseFinger, FingerAction::Move, s.mouse);
                break;
            case Event::Type::Wheel:
                // Added up, so several wheel events in one frame count together.
                s.wheel += e.wheel;
                break;
            case Event::Type::Finger:
                finger(e.finger, e.action, e.position);
                break;
            case Event::Type::LostFocus:
                // Keys released while the window was away would never come back up.
                for (int i = 0; i < kKeys; ++i)
                    if (s.held[i]) s.up[i] = true;
                for (int b = 0; b < kButtons; ++b)
                    if (s.buttonHeld[b]) s.buttonUp[b] = true;
                s.held.fill(false);
                s.buttonHeld.fill(false);
                // A cancel neither adds nor removes slots, so the loop over them holds. A touch
                // that began this frame shows Began first and is cancelled in the next.
                for (auto& t : s.slots) finger(t.key, FingerAction::Cancel, t.touch.position);
                break;
        }
    }

    s.touches.clear();
    for (auto& t : s.slots) {
        // Slots that began, ended or were cancelled keep that phase; the others get theirs from
        // whether they moved since the last frame.
        if (!t.changed) {
            t.touch.phase = t.touch.position == t.lastFramePosition ? TouchPhase::Stationary
                                                                    : TouchPhase::Moved;
        }
        // A finger put down at x 100 and moved to 110 within the frame reports Began at 110 with
        // no movement, and the next frame measures from 110.
        t.touch.deltaPosition =
            t.touch.phase == TouchPhase::Began ? Vector2{} : t.touch.position - t.lastFramePosition;
        s.touches.push_back(t.touch);
    }

    // Unscaled time keeps the smoothing speed independent of the game's time scale.
    float dt = Time::unscaledDeltaTime();
    // Must follow the event loop, so that a key pressed this frame already moves the axis.
    SmoothAxis(s.horizontal, GetAxisRaw("Horizontal"), dt);
    SmoothAxis(s.vertical, GetAxisRaw("Vertical"), dt);
}

void Input::Reset() {
    // Assigns in place, so events still waiting in the queue are discarded along with held keys
    // and touches.
    S() = State{};
}

namespace {
// These two constants exist for their initializers, which connect Update to the Input stage and
// HandleEvent to the window's events.
[[maybe_unused]] const int g_inputHook =
    Engine::AddStageHook(FrameStage::Input, [] { Input::Update(); });
[[maybe_unused]] const int g_inputEvents =
    Window::AddEventHandler([](const SDL_Event& e) { Input::HandleEvent(e); });
}  // namespace

}  // namespace engine

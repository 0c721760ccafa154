// Playing input scripts: the per-frame step, presses and their releases, and finding where a
// target lies on the screen.
#include "engine/input/InputScriptPlayer.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Frame times are sums of float steps: an action at 2.0 is due at 1.9999999.
constexpr double kTimeTolerance = 1e-6;
// Before the input snapshot of the same frame (Input::Update runs at order 0).
constexpr int kHookOrder = -10;

const char* VerbOf(InputAction::Kind kind) {
    switch (kind) {
        case InputAction::Kind::Tap:
            return "tap";
        case InputAction::Kind::Hold:
            return "hold";
        case InputAction::Kind::Drag:
            return "drag";
        case InputAction::Kind::Wheel:
            return "wheel";
        case InputAction::Kind::Key:
            return "key";
    }
    return "action";
}

// The object's own enabled collider wins over a child's; null when there is none.
Collider* EnabledCollider(const GameObject* go) {
    for (Collider* c : go->GetComponents<Collider>())
        if (c->isActiveAndEnabled()) return c;
    for (Collider* c : go->GetComponentsInChildren<Collider>())
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

// The right and top edges are outside: on a 1280x720 screen x = 1279.5 passes and x = 1280 does
// not.
bool OnScreen(Vector2 p) {
    Vector2Int s = Camera::ScreenSize();
    return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(s.x) && p.y < static_cast<float>(s.y);
}

// A rect the UI system can place comes first; otherwise a collider is tried, even for a
// RectTransform. On failure `why` is a phrase without a subject, because ScreenPointOf puts the
// quoted path in front of it.
bool ObjectPoint(const GameObject* go, Vector2& out, std::string& why) {
    if (auto* rt = dynamic_cast<const RectTransform*>(go->transform());
        rt && UiSystem::ScreenCenterOf(rt, out))
        return true;
    Collider* collider = EnabledCollider(go);
    if (!collider) {
        why = "has neither a rect under a canvas nor an enabled collider";
        return false;
    }
    Camera* cam = Camera::main();
    if (!cam) {
        why = "is in the world and there is no main camera";
        return false;
    }
    Vector3 screen = cam->WorldToScreenPoint(collider->bounds().center);
    // A point behind the camera can still project to pixels within the screen, so depth is tested
    // before x and y are used.
    if (screen.z <= 0) {
        why = "is behind the main camera";
        return false;
    }
    out = {screen.x, screen.y};
    return true;
}

}  // namespace

InputScriptPlayer::InputScriptPlayer() {
    hook_ = Engine::AddStageHook(
        FrameStage::Input, [this] { Step(); }, kHookOrder);
}

// The hook's lambda holds `this`, so it must be gone before the player is. LetGo then sends the
// releases that no later Step would send.
InputScriptPlayer::~InputScriptPlayer() {
    Engine::RemoveStageHook(hook_);
    LetGo();
}

// LetGo has to run before the state is replaced: the held press and keys are recorded only there,
// and their releases would be lost.
void InputScriptPlayer::Play(InputScript script) {
    LetGo();
    state_ = {};
    state_.script = std::move(script);
    state_.origin = Time::playTime();
    state_.playing = true;
}

GameObject* InputScriptPlayer::FindObject(std::string_view path) {
    Scene* scene = SceneManager::GetActiveScene();
    if (!scene || path.empty() || path == "/") return nullptr;
    const bool rooted = path.front() == '/';
    if (rooted) path.remove_prefix(1);
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // "/AreaNodes/Area_0/Rooms" splits into first "AreaNodes" and rest "Area_0/Rooms". With an
    // empty rest the start object itself is the match.
    const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    GameObject* active = nullptr;
    GameObject* inactive = nullptr;
    auto consider = [&](GameObject& start) {
        if (active || start.name != first) return;
        GameObject* found = &start;
        if (!rest.empty()) {
            Transform* t = start.transform()->Find(rest);
            found = t ? t->gameObject() : nullptr;
        }
        // A start object without the rest of the path is passed over, so a later one of the same
        // name can still match.
        if (!found) return;
        if (found->activeInHierarchy())
            active = found;
        else if (!inactive)
            inactive = found;
    };
    if (rooted) {
        for (GameObject* root : scene->GetRootGameObjects()) consider(*root);
    } else {
        scene->ForEachObject(consider, true);
    }
    return active ? active : inactive;
}

bool InputScriptPlayer::ScreenPointOf(const InputTarget& target, Vector2& out, std::string& why) {
    if (target.isPath()) {
        GameObject* go = FindObject(target.path);
        if (!go || !go->activeInHierarchy()) {
            why = fmt::format("'{}' is {}", target.path, go ? "inactive" : "missing");
            return false;
        }
        if (!ObjectPoint(go, out, why)) {
            why = fmt::format("'{}' {}", target.path, why);
            return false;
        }
    } else {
        out = target.point;
    }
    // By now `out` is already written, so callers may use it only when the result is true.
    if (!OnScreen(out)) {
        Vector2Int s = Camera::ScreenSize();
        why = fmt::format("{} lies at {:.0f},{:.0f}, off the {}x{} screen",
                          target.isPath() ? "'" + target.path + "'" : std::string("the point"),
                          out.x, out.y, s.x, s.y);
        return false;
    }
    return true;
}

// Two taps both due at 2.0 take three frames: the first presses in frame N and releases in N+1,
// and the second presses in N+2.
void InputScriptPlayer::Step() {
    State& s = state_;
    if (!s.playing) return;
    const double now = Time::playTime() - s.origin;
    // Runs before the loop, so that a key pressed below stays down until the next Step instead of
    // coming up in the same frame.
    ReleaseKeys();
    // A new press waits for the frame after a release, so the two are never one frame's edges.
    const bool releasedNow = s.down && ContinuePress(now);
    // ContinuePress has already emptied `down` if it released, so `releasedNow` is needed to keep
    // the pointer busy for the rest of this frame.
    bool pointerFree = !s.down && !releasedNow;
    const std::vector<InputAction>& actions = s.script.actions;
    while (s.next < actions.size() && actions[s.next].time <= now + kTimeTolerance) {
        const InputAction& a = actions[s.next];
        if (a.isPointer()) {
            // Stops the loop without advancing `next`: the press is tried again next frame, and
            // wheel and key actions behind it wait too, which keeps file order.
            if (!pointerFree) break;
            // A skipped press leaves the pointer free, so another press that is due can begin in
            // this same frame.
            pointerFree = !BeginPress(a, now);
        } else if (a.kind == InputAction::Kind::Wheel) {
            Input::InjectMouseWheel({0, a.notches});
            ++s.played;
        } else {
            Input::InjectKey(a.key, true);
            s.keysToRelease.push_back(a.key);
            ++s.played;
        }
        ++s.next;
    }
    // The last press or key must also have been released, so a script ending in a tap finishes at
    // least one frame after it.
    if (s.next == actions.size() && !s.down && s.keysToRelease.empty()) {
        s.playing = false;
        Log::Info(fmt::format("Input script '{}': {} action(s) played, {} skipped", s.script.source,
                              s.played, s.skipped));
    }
}

// Needs a press in `down`. A tap takes the default case and is released at the first call, which
// comes in the frame after its press.
bool InputScriptPlayer::ContinuePress(double now) {
    Press& p = *state_.down;
    const double elapsed = now - p.pressedAt;
    switch (p.action.kind) {
        case InputAction::Kind::Hold:
            if (elapsed + kTimeTolerance < p.action.seconds) return false;
            break;
        case InputAction::Kind::Drag: {
            // A drag from 400,300 to 700,300 over 0.5 s is at x = 550 after 0.25 s. Clamping makes
            // a late frame land on the end point, and a drag of zero seconds goes there at once
            // without a division by zero.
            double f = p.action.seconds > 0 ? std::clamp(elapsed / p.action.seconds, 0.0, 1.0) : 1;
            Input::InjectMousePosition(Vector2::Lerp(p.from, p.to, static_cast<float>(f)));
            if (f + kTimeTolerance < 1) return false;
            break;
        }
        default:
            break;
    }
    // This destroys the Press that `p` refers to, so `p` must not be used after it.
    Release();
    return true;
}

bool InputScriptPlayer::BeginPress(const InputAction& a, double now) {
    State& s = state_;
    Vector2 from, to;
    std::string why;
    bool found = ScreenPointOf(a.target, from, why);
    // Both ends are found before anything is pressed, so a bad end skips the whole drag. The end
    // is not looked up again, so a target that moves meanwhile is not followed.
    if (found && a.kind == InputAction::Kind::Drag) found = ScreenPointOf(a.dragTo, to, why);
    if (!found) {
        Log::Warning(fmt::format("{}:{}: {}; the {} is skipped", s.script.source, a.line, why,
                                 VerbOf(a.kind)));
        ++s.skipped;
        return false;
    }
    Input::InjectMousePosition(from);
    Input::InjectMouseButton(0, true);
    // Timed from `now`, not from the action's own time: a 2 s hold that had to wait still lasts
    // its full 2 s.
    s.down = Press{a, now, from, to};
    ++s.played;
    return true;
}

void InputScriptPlayer::LetGo() {
    if (state_.down) Release();
    ReleaseKeys();
}

// Clearing the list keeps a key from being released again next frame and lets Step see that
// nothing is held.
void InputScriptPlayer::ReleaseKeys() {
    for (KeyCode key : state_.keysToRelease) Input::InjectKey(key, false);
    state_.keysToRelease.clear();
}

void InputScriptPlayer::Release() {
    Input::InjectMouseButton(0, false);
    state_.down.reset();
}

}  // namespace engine

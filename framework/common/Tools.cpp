// The framework's scene operations.
#include "framework/common/Tools.h"

#include <SDL.h>

#include <cmath>
#include <unordered_map>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "framework/common/Format.h"
#include "framework/common/TagLayer.h"

namespace Kelvo::Common {
namespace {

using engine::Vector2;
using engine::Vector3;

// The code-added handlers of each button, by the button's instance id, with the listener ids the
// button's click event gave them. Entries go when the button is destroyed.
struct Registered {
    // Compared through SameAs to find the entry again; listenerId is what the click event needs to
    // remove it.
    ButtonCallback callback;
    int listenerId;
};
std::unordered_map<int, std::vector<Registered>>& ButtonHandlers() {
    static std::unordered_map<int, std::vector<Registered>> table;
    static bool observing = false;
    // The observer is added once, on the first use of the table. No button can have an entry
    // before that, so none is missed.
    if (!observing) {
        observing = true;
        engine::Engine::AddDestroyObserver([](engine::Object* o) {
            if (dynamic_cast<engine::Button*>(o)) table.erase(o->GetInstanceID());
        });
    }
    return table;
}

// Takes out the first equal handler only. That is enough, because AddButtonEvent clears an equal
// one before it adds, which keeps at most one per button.
void RemoveHandler(engine::Button* button, const ButtonCallback& cbk) {
    auto& table = ButtonHandlers();
    auto it = table.find(button->GetInstanceID());
    if (it == table.end()) return;
    auto& list = it->second;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].callback.SameAs(cbk)) {
            // The event goes first, since the listener id is read from the entry that the next
            // line erases.
            button->onClick.RemoveListener(list[i].listenerId);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

// Screen width and height halved in whole numbers, the centre of canvas space.
Vector2 HalfScreen() {
    engine::Vector2Int s = engine::Camera::ScreenSize();
    // Integer division: a width of 1081 gives 540. Both directions of the UI conversion use this
    // same centre, so the lost half pixel does not shift a round trip.
    return {static_cast<float>(s.x / 2), static_cast<float>(s.y / 2)};
}

// A node without a parent also counts, which ends the climb in both conversions before a null
// parent could be used.
bool IsCanvasChild(engine::Transform* node) {
    engine::Transform* parent = node->parent();
    return !parent || parent->GetComponent<engine::Canvas>() != nullptr;
}

// The cross value the rectangle test uses: a.y * b.x - a.x * b.y.
float Cross(Vector2 a, Vector2 b) {
    // Zero when a and b are parallel; a = (1,0) and b = (0,1) give -1.
    return a.y * b.x - a.x * b.y;
}

}  // namespace

// ---- buttons and animation ----

void Tools::AddButtonEvent(engine::GameObject* UIObject, const ButtonCallback& cbk,
                           engine::Button::Transition transition) {
    if (!UIObject) return;
    auto* button = UIObject->GetComponent<engine::Button>();
    if (!button) button = UIObject->AddComponent<engine::Button>();
    // Dropping an equal handler first means that adding the same callback twice still runs it once
    // per click.
    RemoveHandler(button, cbk);
    int id = button->onClick.AddListener(cbk.fn());
    ButtonHandlers()[button->GetInstanceID()].push_back({cbk, id});
    button->transition = transition;
}

void Tools::RemoveButtonEvent(engine::GameObject* UIObject, const ButtonCallback& cbk) {
    if (!UIObject) return;
    if (auto* button = UIObject->GetComponent<engine::Button>()) RemoveHandler(button, cbk);
}

void Tools::RemoveAllButtonEvent(engine::GameObject* UIObject) {
    if (!UIObject) return;
    auto* button = UIObject->GetComponent<engine::Button>();
    if (!button) return;
    // This clears listeners added straight to onClick as well. The table entry has to go with
    // them, or it would keep listener ids that no longer stand for anything.
    button->onClick.RemoveAllListeners();
    ButtonHandlers().erase(button->GetInstanceID());
}

void Tools::RemoveButton(engine::GameObject* UIObject) {
    if (!UIObject) return;
    // The table needs no clean-up here: the destroy observer drops the button's entry.
    if (auto* button = UIObject->GetComponent<engine::Button>()) engine::Object::Destroy(button);
}

void Tools::PlayTriggerAni(engine::Animator* ani, std::string_view triggerName) {
    if (!ani) return;
    // A trigger still set from an earlier call could otherwise fire along with the new one.
    ResetAllTriggers(ani);
    ani->SetTrigger(triggerName);
}

void Tools::ResetAllTriggers(engine::Animator* animator) {
    if (!animator) return;
    for (const auto& p : animator->parameters())
        if (p.type == engine::AnimatorControllerParameterType::Trigger && animator->GetBool(p.name))
            animator->ResetTrigger(p.name);
}

float Tools::GetAnimatorLength(engine::Animator* animator, std::string_view name) {
    const engine::AnimatorController* ctrl =
        animator ? animator->runtimeAnimatorController() : nullptr;
    // No animator, no controller and no clip of that name all give 0, so a caller cannot tell them
    // apart. With several clips of the same name the first one counts.
    if (!ctrl) return 0.0f;
    for (const auto& clip : ctrl->animationClips)
        if (clip.name == name) return clip.length;
    return 0.0f;
}

// ---- children, search and layers ----

void Tools::ClearChildren(engine::Transform* parent) {
    if (!parent) return;
    for (int i = parent->childCount() - 1; i >= 0; --i)
        engine::Object::Destroy(parent->GetChild(i)->gameObject());
}

void Tools::ClearChildrenImmediate(engine::Transform* parent) {
    if (!parent) return;
    // Runs backwards because destroying a child at once shifts the later ones down. Going forwards
    // over three children would remove the first, then the third, and leave the second.
    for (int i = parent->childCount() - 1; i >= 0; --i)
        engine::Object::DestroyImmediate(parent->GetChild(i)->gameObject());
}

// Collects direct children only, in sibling order and whether active or not; grandchildren are
// left out.
std::vector<engine::GameObject*> Tools::GetAllChildObjects(engine::Transform* trans) {
    std::vector<engine::GameObject*> out;
    if (!trans) return out;
    for (int i = 0; i < trans->childCount(); ++i) out.push_back(trans->GetChild(i)->gameObject());
    return out;
}

std::vector<engine::Transform*> Tools::GetAllChildTransforms(engine::Transform* trans) {
    std::vector<engine::Transform*> out;
    if (!trans) return out;
    for (int i = 0; i < trans->childCount(); ++i) out.push_back(trans->GetChild(i));
    return out;
}

engine::Transform* Tools::FindChildRecursively(engine::Transform* parent, std::string_view name) {
    if (!parent) return nullptr;
    // The direct lookup comes first, so a match just below parent beats a deeper one. Beyond that
    // the search is depth-first: the whole subtree of the first child is tried before the second
    // child, even if the second holds a match nearer the top. The parent itself is never returned.
    if (engine::Transform* direct = parent->Find(name)) return direct;
    for (int i = 0; i < parent->childCount(); ++i)
        if (engine::Transform* found = FindChildRecursively(parent->GetChild(i), name))
            return found;
    return nullptr;
}

engine::GameObject* Tools::FindChildRecursively(engine::GameObject* parent, std::string_view name) {
    if (!parent) return nullptr;
    engine::Transform* found = FindChildRecursively(parent->transform(), name);
    return found ? found->gameObject() : nullptr;
}

void Tools::ChangeLayer(engine::Transform* objTrans, int layer) {
    if (!objTrans) return;
    // Covers the object and its whole subtree, switched-off children included.
    objTrans->gameObject()->layer = layer;
    for (int i = 0; i < objTrans->childCount(); ++i) ChangeLayer(objTrans->GetChild(i), layer);
}

void Tools::EnableGPUInstance(engine::Transform* parent) {
    if (!parent) return;
    for (engine::MeshRenderer* r : parent->GetComponentsInChildren<engine::MeshRenderer>(false))
        r->SetPropertyBlock(engine::MaterialPropertyBlock());
}

void Tools::CopyTransform(engine::Transform* from, engine::Transform* to) {
    if (!from || !to) return;
    to->SetPosition(from->position());
    to->SetRotation(from->rotation());
    // Position and rotation are copied in world space but the scale is local, so the two objects
    // can differ in world size when their parents are scaled differently.
    to->SetLocalScale(from->localScale());
}

void Tools::UILookAt(engine::Transform* transform, Vector3 dir, Vector3 lookAxis) {
    if (!transform) return;
    // Sets the rotation outright instead of adding to the current one. With lookAxis (0,1,0) and
    // dir (1,0,0) the result is a quarter turn that lays the up axis along x.
    transform->SetRotation(engine::Quaternion::FromToRotation(lookAxis, dir));
}

// ---- pointer over UI ----

bool Tools::IsPointerOverUIObject(Vector2 screenPosition) {
    std::vector<engine::UiRaycastResult> results;
    engine::EventSystem::RaycastAll(screenPosition, results);
    // Any hit counts here, whatever its layer; the overload without a position accepts only hits
    // on the UI layer.
    return !results.empty();
}

bool Tools::IsPointerOverUIObject() {
    // The first touch takes precedence, and the mouse is read only when nothing touches the
    // screen.
    Vector2 position = engine::Input::touchCount() > 0
                           ? engine::Input::GetTouch(0).position
                           : static_cast<Vector2>(engine::Input::mousePosition());
    std::vector<engine::UiRaycastResult> results;
    engine::EventSystem::RaycastAll(position, results);
    int uiLayer = TagLayer::layer_UI();
    for (const auto& r : results) {
        // A result without an object falls back on the layer stored in the result itself.
        int layer = r.gameObject ? r.gameObject->layer : r.layer;
        if (layer == uiLayer) return true;
    }
    return false;
}

// ---- UI coordinates ----

float Tools::GetCanvasScaleFactor(engine::Canvas* canvas) {
    auto* scaler = canvas ? canvas->GetComponent<engine::CanvasScaler>() : nullptr;
    if (!scaler) {
        engine::Log::Error("GetCanvasScaleFactor: the canvas has no CanvasScaler");
        // A factor of 1 lets the conversions carry on, since they divide by this value.
        return 1.0f;
    }
    if (scaler->uiScaleMode != engine::CanvasScaler::ScaleMode::ScaleWithScreenSize)
        return scaler->scaleFactor;
    // Expand and shrink are taken as matching the height and the width: the scaler is set so
    // that its own scaling and this blend agree from now on.
    if (scaler->screenMatchMode == engine::CanvasScaler::ScreenMatchMode::Expand)
        scaler->matchWidthOrHeight = 1;
    else if (scaler->screenMatchMode == engine::CanvasScaler::ScreenMatchMode::Shrink)
        scaler->matchWidthOrHeight = 0;
    float m = scaler->matchWidthOrHeight;
    engine::Vector2Int s = engine::Camera::ScreenSize();
    Vector2 r = scaler->referenceResolution;
    // A straight blend of the width and height ratios. A 1080 x 2400 screen with a 720 x 1280
    // reference has ratios 1.5 and 1.875, so m = 0 gives 1.5, m = 1 gives 1.875 and m = 0.5 gives
    // 1.6875.
    return (1 - m) * (static_cast<float>(s.x) / r.x) + m * (static_cast<float>(s.y) / r.y);
}

Vector2 Tools::ScreenPositionConvertToUINode(float scaleFactor, Vector2 screenPos,
                                             engine::Transform* node) {
    Vector2 inParent;
    // The recursion climbs to the node just below the canvas, turns pixels into canvas units
    // there, and then applies ToNode once per level on the way back down. On a 1080 x 1920 screen
    // with factor 2, pixel (740,1160) becomes (100,100); an unrotated, unscaled node at (20,0)
    // then sees (80,100). The node must not be null and the factor must not be zero.
    if (IsCanvasChild(node)) {
        Vector2 half = HalfScreen();
        inParent = {(screenPos.x - half.x) / scaleFactor, (screenPos.y - half.y) / scaleFactor};
    } else {
        inParent = ScreenPositionConvertToUINode(scaleFactor, screenPos, node->parent());
    }
    return ToNode(inParent, node);
}

Vector2 Tools::ScreenPositionConvertToUINode(engine::Canvas* canvas, Vector2 screenPos,
                                             engine::Transform* node) {
    return ScreenPositionConvertToUINode(GetCanvasScaleFactor(canvas), screenPos, node);
}

Vector2 Tools::UINodeConvertToScreenPosition(float scaleFactor, Vector2 localPos,
                                             engine::Transform* node) {
    // Throughout the loop localPos is in the space of node's parent, which is also how the caller
    // must give it. Each pass moves both up one level, until that parent is the canvas and only
    // the factor and the screen centre remain.
    while (!IsCanvasChild(node)) {
        engine::Transform* parent = node->parent();
        localPos = ToParent(localPos, parent);
        node = parent;
    }
    Vector2 half = HalfScreen();
    return {localPos.x * scaleFactor + half.x, localPos.y * scaleFactor + half.y};
}

Vector2 Tools::UINodeConvertToScreenPosition(float scaleFactor, engine::Transform* node) {
    return UINodeConvertToScreenPosition(scaleFactor, static_cast<Vector2>(node->localPosition()),
                                         node);
}

Vector2 Tools::UINodeConvertToScreenPosition(engine::Canvas* canvas, engine::Transform* node) {
    return UINodeConvertToScreenPosition(GetCanvasScaleFactor(canvas), node);
}

Vector2 Tools::UINodeConvertToScreenPosition(engine::Canvas* canvas, engine::Transform* node,
                                             Vector3 localPos) {
    // Adds localPos to the node's position as an offset in the parent's units; the node's own
    // scale is not applied to it.
    Vector2 at = static_cast<Vector2>(node->localPosition()) + Vector2{localPos.x, localPos.y};
    return UINodeConvertToScreenPosition(GetCanvasScaleFactor(canvas), at, node);
}

Vector2 Tools::ToNode(Vector2 value, engine::Transform* node) {
    Vector3 p = node->localPosition();
    Vector3 s = node->localScale();
    // Both scale components must be non-zero, as they are divisors.
    Vector3 v{(value.x - p.x) / s.x, (value.y - p.y) / s.y, 0};
    v = engine::Quaternion::Euler(-node->localEulerAngles()) * v;
    return {v.x, v.y};
}

Vector2 Tools::ToParent(Vector2 value, engine::Transform* parent) {
    Vector3 p = parent->localPosition();
    Vector3 s = parent->localScale();
    return {value.x * s.x + p.x, value.y * s.y + p.y};
}

bool Tools::ScreenPointToWorldPointInRectangle(engine::RectTransform* rect, Vector2 screenPoint,
                                               engine::Camera* cam, Vector3& world) {
    // Set before any return, so that world holds zero whenever the result is false.
    world = Vector3::zero();
    if (!rect) return false;
    // Without a camera, screen pixels are taken as world x and y, and the ray runs straight along
    // z from -100.
    engine::Ray ray =
        cam ? cam->ScreenPointToRay({screenPoint.x, screenPoint.y, 0})
            : engine::Ray({screenPoint.x, screenPoint.y, -100.0f}, Vector3::forward());
    engine::Plane plane(rect->rotation() * Vector3::back(), rect->position());
    float enter = 0;
    // The test is against the endless plane through the rectangle, so a point outside its edges
    // still succeeds. It fails when the ray does not meet the plane.
    if (!plane.Raycast(ray, enter)) return false;
    world = ray.GetPoint(enter);
    return true;
}

namespace {

// The screen canvas named `name`: the first active object of that name, in scene order, that
// carries a root canvas drawn on the screen. World-space bubbles above stations and characters
// name their nodes "Canvas" too; they are passed over.
engine::Canvas* FindScreenCanvas(std::string_view name) {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (scene == nullptr) return nullptr;
    engine::Canvas* found = nullptr;
    scene->ForEachObject(
        [&](engine::GameObject& go) {
            // The walk goes on after a match, so this check is what keeps the first canvas found.
            if (found != nullptr || go.name != name) return;
            auto* canvas = go.GetComponent<engine::Canvas>();
            if (canvas != nullptr && canvas->isActiveAndEnabled() && canvas->isRootCanvas() &&
                canvas->renderMode() != engine::CanvasRenderMode::WorldSpace) {
                found = canvas;
            }
        },
        false);
    return found;
}

}  // namespace

// The result is a world position on the canvas plane, not a pixel: the main camera projects
// worldPos to the screen, and that pixel is cast back onto the plane of the canvas.
Vector3 Tools::WorldPosConvertToScreenPos(Vector3 worldPos) {
    engine::Camera* main = engine::Camera::main();
    engine::Canvas* canvas = FindScreenCanvas("Canvas");
    auto* rect = canvas ? dynamic_cast<engine::RectTransform*>(canvas->transform()) : nullptr;
    if (!main || !canvas || !rect) {
        engine::Log::Error(
            "WorldPosConvertToScreenPos needs a main camera and a screen canvas named \"Canvas\"");
        return Vector3::zero();
    }
    Vector3 screen = main->WorldToScreenPoint(worldPos);
    Vector3 out;
    // The return value can be ignored because a miss leaves out at zero, the same value as the
    // error path above.
    ScreenPointToWorldPointInRectangle(rect, {screen.x, screen.y}, canvas->worldCamera.get(), out);
    return out;
}

// ---- geometry and arithmetic ----

std::optional<Vector2> Tools::GetRayIntersectWithRectangle(Vector2 halfContentSize,
                                                           Vector2 targetLocalPos) {
    // The ray starts at the rectangle's centre, so a target inside has no crossing to report. A
    // half size of (100,50) and a target at (200,0) give (100,0).
    if (IsPointInRectangle(targetLocalPos, halfContentSize)) return std::nullopt;
    const Vector2 centre{0, 0};
    Vector2 direction = targetLocalPos.normalized();
    float w = halfContentSize.x, h = halfContentSize.y;
    const Vector2 corners[4] = {{-w, -h}, {-w, h}, {w, h}, {w, -h}};
    for (int i = 0; i < 4; ++i) {
        // The corners go round the rectangle, and the modulo joins the last one back to the first.
        Vector2 s = corners[i], e = corners[(i + 1) % 4];
        Vector2 edge = (e - s).normalized();
        float denominator = Cross(direction, edge);
        // A ray parallel to the edge (or no ray at all) never meets it.
        if (std::fabs(denominator) < 1e-6f) continue;
        float t = Cross(s - centre, edge) / denominator;
        // A negative t lies behind the centre. In the example above the left edge gives t = -100
        // and is passed over, while the right edge gives 100. Written negated, the test also
        // rejects NaN.
        if (!(t >= 0)) continue;
        Vector2 point = centre + direction * t;
        // The crossing was computed with the edge's endless line, so it must still be shown to lie
        // between the two corners.
        if (IsPointOnLine(point, s, e)) return point;
    }
    return std::nullopt;
}

std::optional<Vector2> Tools::GetRayIntersectWithRectangle(Vector3 uiLocalPos,
                                                           engine::RectTransform* contentPanel) {
    // Only the size of the panel is used, so the rectangle is treated as centred on the panel's
    // local origin, and uiLocalPos must be measured from there.
    Vector2 half = contentPanel->rect().size() * 0.5f;
    return GetRayIntersectWithRectangle(half, Vector2{uiLocalPos.x, uiLocalPos.y});
}

std::optional<Vector2> Tools::GetRayIntersectWithRectangle(engine::Canvas* canvas,
                                                           Vector3 screenPos,
                                                           engine::RectTransform* contentPanel) {
    Vector2 half = contentPanel->rect().size() * 0.5f;
    // Brings the pixel into the panel's own space first, which is what the half size is compared
    // with.
    Vector2 local = ScreenPositionConvertToUINode(GetCanvasScaleFactor(canvas),
                                                  {screenPos.x, screenPos.y}, contentPanel);
    return GetRayIntersectWithRectangle(half, local);
}

bool Tools::IsPointInRectangle(Vector2 point, Vector2 halfContentSize) {
    // The comparisons are strict, so a point exactly on an edge counts as outside.
    return -halfContentSize.x < point.x && point.x < halfContentSize.x &&
           -halfContentSize.y < point.y && point.y < halfContentSize.y;
}

bool Tools::IsPointOnLine(Vector2 point, Vector2 lineStart, Vector2 lineEnd) {
    float length = Vector2::Distance(lineStart, lineEnd);
    float through = Vector2::Distance(point, lineStart) + Vector2::Distance(point, lineEnd);
    // On the segment the two distances add up to its length; elsewhere they add up to more. The
    // slack of 0.1 lets a point beside the middle of a segment 100 long pass at 2 units off
    // (100.08) but not at 3 (100.18).
    return std::fabs(through - length) < 0.1f;
}

Vector3 Tools::VectorMult(Vector3 v1, Vector3 v2) {
    return {v1.x * v2.x, v1.y * v2.y, v1.z * v2.z};
}

Vector3 Tools::VectorDivision(Vector3 v1, Vector3 v2) {
    // A zero component in v2 gives infinity or NaN on that axis.
    return {v1.x / v2.x, v1.y / v2.y, v1.z / v2.z};
}

bool Tools::IsEqualZero(float value) {
    return std::fabs(static_cast<double>(value)) < 0.00001;
}

Vector3 Tools::RotatePointAroundPivot(Vector3 point, Vector3 pivot, Vector3 euler) {
    // Turns the offset from the pivot and then puts the pivot back: point (2,0,0) about (1,0,0)
    // with euler (0,0,90) lands on (1,1,0).
    return pivot + engine::Quaternion::Euler(euler) * (point - pivot);
}

float Tools::Remap(float value, float from1, float to1, float from2, float to2) {
    // The result is not clamped: from 0..10 to 100..200, 5 gives 150 and 15 gives 250. from1 and
    // to1 must differ.
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

void Tools::FixRotationIn180(Vector3 fromAngle, Vector3& targetAngle) {
    for (int i = 0; i < 3; ++i) {
        // Shifts each axis by one full turn at most, so that moving from fromAngle takes the short
        // way: from 350 to 10 the target becomes 370, and from 10 to 350 it becomes -10. Angles
        // more than 540 apart stay more than 180 apart.
        if (std::fabs(targetAngle[i] - fromAngle[i]) > 180.0f)
            targetAngle[i] += targetAngle[i] > fromAngle[i] ? -360.0f : 360.0f;
    }
}

Vector3 Tools::GetNoObjDirection(engine::Transform* transform,
                                 const std::vector<engine::Transform*>& list, float angle) {
    Vector3 forward = transform->forward();
    if (list.empty()) return forward;
    Vector3 origin = transform->position();
    // Tries up to 72 headings, turning from forward about the world's up axis, and takes the first
    // that keeps at least angle degrees from every other object. With one object dead ahead and an
    // angle of 30, the heading at 25 is still refused and 30 is the first that can pass.
    for (int offset = 0; offset < 360; offset += 5) {
        Vector3 dir =
            engine::Quaternion::AngleAxis(static_cast<float>(offset), Vector3::up()) * forward;
        bool free = true;
        for (engine::Transform* other : list) {
            // Empty entries and the transform itself are ignored, so the list may contain both.
            if (!other || other == transform) continue;
            if (Vector3::Angle(dir, other->position() - origin) < angle) {
                free = false;
                break;
            }
        }
        if (free) return dir;
    }
    // With every heading blocked the answer is forward, the same as when forward is free, so the
    // caller cannot tell the two apart.
    return forward;
}

// ---- screen ----

std::optional<engine::Vector2Int> Tools::ResolutionFor(bool isScale, engine::Vector2Int screen) {
    // Without scaling the screen size comes back unchanged; an empty result means that
    // SetResolution leaves everything as it is.
    if (!isScale) return screen;
    // A width above 360 also keeps the whole-number divisor at 1 or more. A 1080 x 2400 screen
    // gives a divisor of 3 and a size of 360 x 800.
    if (screen.x > 360 && screen.y > 720)
        return engine::Vector2Int{360, screen.y / (screen.x / 360)};
    return std::nullopt;
}

void Tools::SetResolution(bool isScale) {
    auto size = ResolutionFor(isScale, engine::Camera::ScreenSize());
    if (!size) return;
    if (engine::Window* window = engine::Window::Current()) {
        // Full screen has to be left first, because SDL applies a new window size only to a window
        // that is not full screen.
        SDL_SetWindowFullscreen(window->sdlWindow(), 0);
        SDL_SetWindowSize(window->sdlWindow(), size->x, size->y);
    }
    // Recorded even when there is no window.
    engine::Camera::SetScreenSize(size->x, size->y);
}

float Tools::MatchForScreen(Vector2 referenceResolution, engine::Vector2Int screen) {
    float reference = referenceResolution.x / referenceResolution.y;
    float actual = static_cast<float>(screen.x) / static_cast<float>(screen.y);
    // A screen wider in shape than the reference matches the height (1), any other the width (0).
    // Against 720 x 1280 (0.5625), 1536 x 2048 (0.75) gives 1 and 1080 x 2400 (0.45) gives 0;
    // equal shapes give 0.
    return reference < actual ? 1.0f : 0.0f;
}

void Tools::AdaptScreen(engine::Canvas* UICanvas) {
    auto* scaler = UICanvas ? UICanvas->GetComponent<engine::CanvasScaler>() : nullptr;
    if (!scaler) {
        engine::Log::Error("AdaptScreen: the canvas has no CanvasScaler");
        return;
    }
    // GetCanvasScaleFactor blends by this value when the scaler follows the screen size, but in
    // expand or shrink mode it writes its own 1 or 0 over it.
    scaler->matchWidthOrHeight =
        MatchForScreen(scaler->referenceResolution, engine::Camera::ScreenSize());
}

// ---- durations and clock ----

std::string Tools::SecondsToTimeFormat(double seconds) {
    // This and the functions below pass straight through to Format, so a change to the text or the
    // clock there shows up here too.
    return Format::SecondsToTimeFormat(seconds);
}
std::string Tools::SecondsToTimeFormatShort(double seconds, bool useColon) {
    return Format::SecondsToTimeFormatShort(seconds, useColon);
}
std::string Tools::SecondsToTimeFormatShort2(double seconds) {
    return Format::SecondsToTimeFormatShort2(seconds);
}
std::string Tools::ConvertTime(int32_t time) {
    return Format::ConvertTime(time);
}
std::string Tools::GetTime_YMDHM() {
    return Format::GetTime_YMDHM();
}
double Tools::GetCurrentTimestampInSeconds() {
    return Format::GetCurrentTimestampInSeconds();
}
int32_t Tools::GetTimeStamp() {
    return Format::GetTimeStamp();
}

}  // namespace Kelvo::Common

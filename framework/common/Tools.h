// The framework's static scene operations: button handlers, animation triggers, child search and
// layers, pointer-over-UI tests, UI coordinate conversions, rectangle and line geometry, screen
// resolution, and the duration and clock texts (forwarded to Format).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "framework/common/ButtonCallback.h"

namespace engine {
class Animator;
class Camera;
class Canvas;
class CanvasScaler;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace Kelvo::Common {

class Tools {
public:
    Tools() = delete;

    // ---- buttons and animation ----

    // Adds a Button when the object has none; the handler is registered at most once.
    static void AddButtonEvent(engine::GameObject* UIObject, const ButtonCallback& cbk,
                               engine::Button::Transition transition);
    static void RemoveButtonEvent(engine::GameObject* UIObject, const ButtonCallback& cbk);
    // Drops every handler added in code; those from the scene file stay.
    static void RemoveAllButtonEvent(engine::GameObject* UIObject);
    static void RemoveButton(engine::GameObject* UIObject);
    // Clears every pending trigger first, so only the newest one fires.
    static void PlayTriggerAni(engine::Animator* ani, std::string_view triggerName);
    static void ResetAllTriggers(engine::Animator* animator);
    // Seconds of the first clip named exactly `name`; 0 when there is none.
    static float GetAnimatorLength(engine::Animator* animator, std::string_view name);

    // ---- children, search and layers ----

    // Destroys every direct child at the end of the frame, last first.
    static void ClearChildren(engine::Transform* parent);
    static void ClearChildrenImmediate(engine::Transform* parent);
    static std::vector<engine::GameObject*> GetAllChildObjects(engine::Transform* trans);
    static std::vector<engine::Transform*> GetAllChildTransforms(engine::Transform* trans);
    // A direct child (or slash path) first, then each child's subtree in order.
    static engine::Transform* FindChildRecursively(engine::Transform* parent,
                                                   std::string_view name);
    static engine::GameObject* FindChildRecursively(engine::GameObject* parent,
                                                    std::string_view name);
    // The node's object and every descendant, depth first.
    static void ChangeLayer(engine::Transform* objTrans, int layer);
    // Every mesh renderer on an active object in parent's subtree gets a new, empty property
    // block, dropping its per-renderer overrides so the renderers can be drawn together.
    static void EnableGPUInstance(engine::Transform* parent);
    // World position, world rotation and local scale.
    static void CopyTransform(engine::Transform* from, engine::Transform* to);
    // The shortest rotation that turns lookAxis onto dir.
    static void UILookAt(engine::Transform* transform, engine::Vector3 dir,
                         engine::Vector3 lookAxis);

    // ---- pointer over UI ----

    // Any UI element under the point.
    static bool IsPointerOverUIObject(engine::Vector2 screenPosition);
    // A UI element on the "UI" layer under the mouse or the first touch.
    static bool IsPointerOverUIObject();

    // ---- UI coordinates (canvas space has its origin at the screen's centre) ----

    static float GetCanvasScaleFactor(engine::Canvas* canvas);
    static engine::Vector2 ScreenPositionConvertToUINode(float scaleFactor,
                                                         engine::Vector2 screenPos,
                                                         engine::Transform* node);
    static engine::Vector2 ScreenPositionConvertToUINode(engine::Canvas* canvas,
                                                         engine::Vector2 screenPos,
                                                         engine::Transform* node);
    // localPos is in the space of node's parent.
    static engine::Vector2 UINodeConvertToScreenPosition(float scaleFactor,
                                                         engine::Vector2 localPos,
                                                         engine::Transform* node);
    static engine::Vector2 UINodeConvertToScreenPosition(float scaleFactor,
                                                         engine::Transform* node);
    static engine::Vector2 UINodeConvertToScreenPosition(engine::Canvas* canvas,
                                                         engine::Transform* node);
    static engine::Vector2 UINodeConvertToScreenPosition(engine::Canvas* canvas,
                                                         engine::Transform* node,
                                                         engine::Vector3 localPos);
    // Parent space into the node's space: position, then scale, then rotation undone.
    static engine::Vector2 ToNode(engine::Vector2 value, engine::Transform* node);
    // The node's space into its parent's: scale and position only.
    static engine::Vector2 ToParent(engine::Vector2 value, engine::Transform* parent);
    // The point of the "Canvas" screen canvas's plane under worldPos as the main camera sees it
    // (the HUD canvas that holds the guide's finger; world-space canvases of that name are passed
    // over); (0, 0, 0) when the ray misses the plane, or with an error line when there is no
    // main camera or no such canvas.
    static engine::Vector3 WorldPosConvertToScreenPos(engine::Vector3 worldPos);
    // Where a screen point's ray through `cam` meets the rectangle's plane (null cam: an
    // overlay canvas, whose world units are pixels).
    static bool ScreenPointToWorldPointInRectangle(engine::RectTransform* rect,
                                                   engine::Vector2 screenPoint, engine::Camera* cam,
                                                   engine::Vector3& world);

    // ---- geometry and arithmetic ----

    // Where the ray from the rectangle's centre toward the target leaves the rectangle; nothing
    // for a target strictly inside.
    static std::optional<engine::Vector2> GetRayIntersectWithRectangle(
        engine::Vector2 halfContentSize, engine::Vector2 targetLocalPos);
    static std::optional<engine::Vector2> GetRayIntersectWithRectangle(
        engine::Vector3 uiLocalPos, engine::RectTransform* contentPanel);
    static std::optional<engine::Vector2> GetRayIntersectWithRectangle(
        engine::Canvas* canvas, engine::Vector3 screenPos, engine::RectTransform* contentPanel);
    // Edges count as outside.
    static bool IsPointInRectangle(engine::Vector2 point, engine::Vector2 halfContentSize);
    // Within 0.1 of the segment's length by the two distances.
    static bool IsPointOnLine(engine::Vector2 point, engine::Vector2 lineStart,
                              engine::Vector2 lineEnd);
    static engine::Vector3 VectorMult(engine::Vector3 v1, engine::Vector3 v2);
    static engine::Vector3 VectorDivision(engine::Vector3 v1, engine::Vector3 v2);
    static bool IsEqualZero(float value);
    static engine::Vector3 RotatePointAroundPivot(engine::Vector3 point, engine::Vector3 pivot,
                                                  engine::Vector3 euler);
    static float Remap(float value, float from1, float to1, float from2, float to2);
    // Moves each target component by one turn toward the start when they are over 180 apart.
    static void FixRotationIn180(engine::Vector3 fromAngle, engine::Vector3& targetAngle);
    // The first of 72 headings (5 degree steps about y from forward) at least `angle` away from
    // every other listed node; forward when none is free.
    static engine::Vector3 GetNoObjDirection(engine::Transform* transform,
                                             const std::vector<engine::Transform*>& list,
                                             float angle);

    // ---- screen ----

    // The resolution SetResolution asks for, or nothing when it leaves the screen alone.
    static std::optional<engine::Vector2Int> ResolutionFor(bool isScale, engine::Vector2Int screen);
    static void SetResolution(bool isScale);
    // 1 (follow the height) when the reference is narrower than the screen, else 0.
    static float MatchForScreen(engine::Vector2 referenceResolution, engine::Vector2Int screen);
    static void AdaptScreen(engine::Canvas* UICanvas);

    // ---- durations and clock (Format holds them) ----

    static std::string SecondsToTimeFormat(double seconds);
    static std::string SecondsToTimeFormatShort(double seconds, bool useColon);
    static std::string SecondsToTimeFormatShort2(double seconds);
    static std::string ConvertTime(int32_t time);
    static std::string GetTime_YMDHM();
    static double GetCurrentTimestampInSeconds();
    static int32_t GetTimeStamp();
};

}  // namespace Kelvo::Common

// Camera matrices, the camera list and the screen/viewport/world conversions.
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
Vector2Int& Screen() {
    static Vector2Int size{1280, 720};
    return size;
}
}  // namespace

// Pairs the public data fields with their names; a field added to the class is not reached through
// Fields until it is listed here.
void Camera::Reflect(Fields<Camera>& f) {
    f("orthographic", &Camera::orthographic);
    f("fieldOfView", &Camera::fieldOfView);
    f("orthographicSize", &Camera::orthographicSize);
    f("nearClipPlane", &Camera::nearClipPlane);
    f("farClipPlane", &Camera::farClipPlane);
    f("cullingMask", &Camera::cullingMask);
    f("backgroundColor", &Camera::backgroundColor);
    f("clearFlags", &Camera::clearFlags);
    f("depth", &Camera::depth);
    f("overlayStack", &Camera::overlayStack);
    f("isOverlay", &Camera::isOverlay);
    f("rect", &Camera::rect);
}

void Camera::OnEnable() {
    auto& list = Cameras();
    // The search keeps a camera from being listed, and so drawn, twice.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDisable() {
    std::erase(Cameras(), this);
}
// Removes the pointer again in case OnDisable has not; erasing an absent camera does nothing, so
// both may run.
void Camera::OnDestroy() {
    std::erase(Cameras(), this);
}

Camera* Camera::main() {
    for (Camera* c : Cameras())
        if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
    return Cameras();
}

void Camera::SetScreenSize(int w, int h) {
    // Sizes below 1 become 1, which keeps later divisions by the screen size away from zero.
    Screen() = {std::max(1, w), std::max(1, h)};
}
Vector2Int Camera::ScreenSize() {
    return Screen();
}

Rect Camera::pixelRect() const {
    Vector2Int s = Screen();
    // Clamps the edges, not the size, so a rectangle that sticks out is cut: x 0.5 and width 1 on
    // a 1280 pixel screen give x0 = 0.5, x1 = 1 and a width of 640.
    float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
    float x1 = Mathf::Clamp01(rect.x + rect.width), y1 = Mathf::Clamp01(rect.y + rect.height);
    return {x0 * s.x, y0 * s.y, (x1 - x0) * s.x, (y1 - y0) * s.y};
}

int Camera::pixelWidth() const {
    return std::max(1, Mathf::RoundToInt(pixelRect().width));
}
int Camera::pixelHeight() const {
    return std::max(1, Mathf::RoundToInt(pixelRect().height));
}

float Camera::aspect() const {
    Rect r = pixelRect();
    // A rectangle with no height counts as square, so the projections stay finite.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Scale of the camera object does not stretch the view.
    const Transform* t = transform();
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic) {
        // The size is half the view's height: 5 at an aspect of 16:9 shows 10 units by about 17.8.
        float h = orthographicSize, w = orthographicSize * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    float halfH, halfW;
    if (orthographic) {
        halfH = orthographicSize;
        halfW = halfH * aspect();
    } else {
        // Points on the camera plane have no projection; keep the numbers finite.
        float d = std::fabs(view.z) < 1e-6f ? (view.z < 0 ? -1e-6f : 1e-6f) : view.z;
        halfH = d * std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
        halfW = halfH * aspect();
    }
    // The view's edges lie at -1 and 1 after the division and are moved to 0 and 1. Behind a
    // perspective camera halfH and halfW are negative, which mirrors the point;
    // ViewportToWorldPoint uses the same sign for a negative z and so undoes it.
    return {(view.x / halfW + 1.0f) * 0.5f, (view.y / halfH + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    // The view widens with depth: at 60 degrees and z = 10, halfH is 10 * tan(30) = 5.77. At z = 0
    // a perspective view shrinks to the camera's position, whatever x and y are.
    float halfH =
        orthographic ? orthographicSize : vp.z * std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    float halfW = halfH * aspect();
    Vector3 view{(vp.x * 2.0f - 1.0f) * halfW, (vp.y * 2.0f - 1.0f) * halfH, vp.z};
    const Transform* t = transform();
    // Rotation and position only, matching worldToCameraMatrix, which also leaves out the scale.
    return t->position() + t->rotation() * view;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    // Measured from this camera's own rectangle, not the whole screen: with the rectangle starting
    // at x = 640 and 640 wide, screen x 960 becomes 0.5. An empty rectangle gives 0 instead of a
    // division by zero.
    Rect r = pixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f,
            r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 vp) const {
    // The ray starts on the near plane, so it cannot hit what lies between the camera and that
    // plane. Under perspective it runs along the line from the camera through that point, which
    // needs a near distance above zero to have a direction.
    Vector3 onNear = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
    if (orthographic) return Ray(onNear, transform()->forward());
    return Ray(onNear, onNear - transform()->position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::Camera, Camera)

// Camera: what part of the world is drawn and how (perspective or orthographic, culling mask by
// layer, clear flags, overlay stack), and the conversions between world, viewport and screen.
// Screen space is pixels with the origin at the bottom left, y up; a screen point's z is the
// distance along the view direction. The camera looks along its +z (left-handed world).
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

template <class T>
class Fields;

// Values of Camera::clearFlags. There is no sky: Skybox clears to the background colour.
struct CameraClearFlags {
    static constexpr int Skybox = 1;
    static constexpr int SolidColor = 2;
    static constexpr int Depth = 3;
    static constexpr int Nothing = 4;
};

class Camera : public Behaviour {
public:
    static void Reflect(Fields<Camera>& f);

    bool orthographic = false;
    float fieldOfView = 60;      // vertical, degrees
    float orthographicSize = 5;  // half the view height, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    int cullingMask = -1;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    int clearFlags = CameraClearFlags::Skybox;
    float depth = 0;
    std::vector<Ref<Camera>> overlayStack;
    bool isOverlay = false;
    Rect rect{0, 0, 1, 1};  // viewport rectangle, fractions of the screen

    // The first active, enabled camera whose object is tagged "MainCamera"; null if none.
    static Camera* main();
    // Active, enabled cameras in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    // The size of the window or offscreen target (1280x720 until set).
    static void SetScreenSize(int w, int h);
    static Vector2Int ScreenSize();

    int pixelWidth() const;
    int pixelHeight() const;
    Rect pixelRect() const;
    float aspect() const;

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screenWithDepthZ) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screenPoint) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace engine

// CanvasScaler: how a screen-space canvas's units map to screen pixels, either a fixed factor or
// scaled against a reference resolution, blending width and height matching logarithmically.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

template <class T>
class Fields;

class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode {
        ConstantPixelSize = 0,
        ScaleWithScreenSize = 1,
        ConstantPhysicalSize = 2
    };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    static void Reflect(Fields<CanvasScaler>& f);

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;  // 0 matches width, 1 height
    float referencePixelsPerUnit = 100;

    // Canvas units to screen pixels for a screen of this size.
    float ComputeScaleFactor(Vector2 screenSize) const;
};

}  // namespace engine

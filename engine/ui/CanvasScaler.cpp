// CanvasScaler: the scale factor of a screen-space canvas.
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/Reflect.h"

namespace engine {

// Turns a screen size into one scale factor, either the fixed one or a ratio against the reference
// resolution.
void CanvasScaler::Reflect(Fields<CanvasScaler>& f) {
    f("uiScaleMode", &CanvasScaler::uiScaleMode);
    f("scaleFactor", &CanvasScaler::scaleFactor);
    f("referenceResolution", &CanvasScaler::referenceResolution);
    f("screenMatchMode", &CanvasScaler::screenMatchMode);
    f("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    f("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    // Both constant modes use the fixed factor; zero or a negative value falls back to 1.
    if (uiScaleMode != ScaleMode::ScaleWithScreenSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    // This guards the divisions below and keeps log2 away from zero and negative ratios.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1.0f;
    float sx = screen.x / referenceResolution.x;
    float sy = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            // The smaller ratio keeps the whole reference area on screen: 1600x600 against 800x600
            // gives ratios 2 and 1, so 1.
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            // Blending in log space keeps the result symmetric: halving the width and doubling
            // the height at 0.5 gives 1.
            float logW = std::log2(sx), logH = std::log2(sy);
            // With ratios 2 and 1 and a match of 0.5, the logs 1 and 0 blend to 0.5, giving about
            // 1.41.
            return std::exp2(Mathf::LerpUnclamped(logW, logH, Mathf::Clamp01(matchWidthOrHeight)));
        }
    }
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::CanvasScaler, CanvasScaler)

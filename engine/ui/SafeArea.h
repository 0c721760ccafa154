// SafeArea: fits its rect to the screen's safe area (the whole screen on desktops; a device
// cut-out area where a platform reports one, or an override for tests).
#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

template <class T>
class Fields;

class SafeArea : public Behaviour, public ILayoutController {
public:
    static void Reflect(Fields<SafeArea>&) {}

    // The safe rect in screen pixels (origin bottom left) for a screen of this size.
    static Rect CurrentSafeArea(Vector2Int screen);
    // Replaces the platform's safe area; nullopt restores it.
    static void SetSafeAreaOverride(std::optional<Rect> area);

    void SetLayout(int axis) override;
    bool isSelfController() const override { return true; }
};

}  // namespace engine

// Marker on UI content that only a camera can draw: while any marker is enabled the UI root's
// canvas is drawn by the UI camera.
#pragma once

#include "engine/core/Behaviour.h"

namespace Kelvo::UI {

class Symbol_UsingUICamera : public engine::Behaviour {
public:
    static bool IsUsing() { return _count > 0; }
    static int count() { return _count; }
    // Logs the count and refreshes the canvas's render mode.
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Markers enabled now; lives for the whole run.
    static inline int _count = 0;
};

}  // namespace Kelvo::UI

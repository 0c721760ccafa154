// Counting the enabled camera markers.
#include "framework/ui/Symbol_UsingUICamera.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "framework/ui/UI.h"

namespace Kelvo::UI {

// Enabling and disabling markers moves one shared count, which Refresh logs before the UI picks
// its render mode. The count changes first because the refresh reads it.
void Symbol_UsingUICamera::OnEnable() {
    ++_count;
    Refresh();
}

void Symbol_UsingUICamera::OnDisable() {
    --_count;
    Refresh();
}

void Symbol_UsingUICamera::Refresh() {
    engine::Log::Info("pauseCount:" + std::to_string(_count));
    UI::RefreshCanvasRenderMode();
}

}  // namespace Kelvo::UI

ENGINE_REGISTER_COMPONENT_AS(Kelvo::UI::Symbol_UsingUICamera, Symbol_UsingUICamera)

// Registration of the loading panel for scene files.
#include "framework/ui/View_LoadingPanel.h"

#include "engine/core/Reflect.h"

ENGINE_REGISTER_COMPONENT_AS(Kelvo::UI::View_LoadingPanel, View_LoadingPanel)

// The framework's loading panel; callers leave what should run once loading has finished.
#pragma once

#include <functional>
#include <vector>

#include "framework/ui/UIPanel.h"

namespace Kelvo::UI {

class View_LoadingPanel : public UIPanel {
public:
    std::vector<std::function<void()>> FinishLoading;

    void Init() {}
};

}  // namespace Kelvo::UI

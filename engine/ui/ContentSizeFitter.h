// ContentSizeFitter: sizes its own rect to the min or preferred size of its content (a list
// under a vertical layout group grows with its items).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

template <class T>
class Fields;

class ContentSizeFitter : public Behaviour, public ILayoutController {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    static void Reflect(Fields<ContentSizeFitter>& f);

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout(int axis) override;
    bool isSelfController() const override { return true; }
};

}  // namespace engine

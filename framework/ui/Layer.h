// The framework UI's layers, in drawing order: a later layer is drawn above an earlier one.
#pragma once

namespace Kelvo::UI {

enum class Layer { bottom = 0, game = 1, top = 2, top2 = 3 };

// The member's name, which is also the name of its node under the UI root.
inline const char* LayerName(Layer layer) {
    switch (layer) {
        case Layer::bottom:
            return "bottom";
        case Layer::game:
            return "game";
        case Layer::top:
            return "top";
        case Layer::top2:
            return "top2";
    }
    return "";
}

}  // namespace Kelvo::UI

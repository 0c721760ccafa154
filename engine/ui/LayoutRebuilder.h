// LayoutRebuilder: runs the layout protocol over a tree (the UI system does this for every
// canvas each frame before drawing); ForceRebuildLayoutImmediate lets code read sizes at once.
#pragma once

namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* root);
};

}  // namespace engine

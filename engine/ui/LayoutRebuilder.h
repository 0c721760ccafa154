// LayoutRebuilder: runs the layout protocol over a tree (the UI system does this before drawing
// for every canvas under which something changed); ForceRebuildLayoutImmediate lets code read
// sizes at once, and MarkLayoutForRebuild tells the next frame's pass of a change the UI cannot
// see (a layout element's sizes or a group's spacing set in code).
#pragma once

namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    static void MarkLayoutForRebuild(RectTransform* rect);
};

}  // namespace engine

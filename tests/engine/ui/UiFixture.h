// Shared set-up of the UI tests: a fresh world with a screen canvas and helpers to place rects.
#pragma once

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace uitest {

// Gives the UI tests short ways to build a canvas, place a rect on it and read back where it
// landed.
class UiTest : public testsupport::EngineTest {
protected:
    engine::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        auto* rt = engine::RectTransform::Create(name);
        auto* canvas = rt->gameObject()->AddComponent<engine::Canvas>();
        canvas->sortingOrder = sortingOrder;
        return canvas;
    }
    // Needs a parent, and reads like a row of layout data. Where both anchors coincide, sizeDelta
    // is simply the size.
    static engine::RectTransform* Place(const std::string& name, engine::Transform* parent,
                                        engine::Vector2 aMin, engine::Vector2 aMax,
                                        engine::Vector2 pivot, engine::Vector2 sizeDelta,
                                        engine::Vector2 anchoredPosition) {
        auto* rt = engine::RectTransform::Create(name, parent);
        rt->SetAnchorMin(aMin);
        rt->SetAnchorMax(aMax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(sizeDelta);
        rt->SetAnchoredPosition(anchoredPosition);
        return rt;
    }
    // Meant for use after a layout. If no canvas rect is found the test is marked failed but goes
    // on with the rect as it stands.
    static engine::Rect CanvasRect(const engine::RectTransform* rt) {
        engine::Rect r;
        engine::Vector2 scale;
        EXPECT_TRUE(engine::UiSystem::CanvasRectOf(rt, r, scale));
        return r;
    }
};

}  // namespace uitest

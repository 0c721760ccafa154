// Slider values and visuals, scroll-view dragging within its limits, and the safe-area fitter.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

using namespace engine;

namespace {

// Builds small canvases in code and checks three widgets on them. The slider and scroll view get
// hand-made pointer data through their handlers, so no real input is involved, while the safe-area
// fitter is judged by the rectangle it ends up with. UiSystem::Layout runs before the pointer
// events and rectangle checks, since those compare against laid-out screen positions.
class WidgetTest : public uitest::UiTest {};

TEST_F(WidgetTest, SliderClampsRoundsNotifiesAndMovesItsFill) {
    Canvas* canvas = MakeCanvas();
    // The bar is 200 wide and starts at x 100, so a press at x 250 lies 150 / 200 = 0.75 along it.
    RectTransform* rt =
        Place("Slider", canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {200, 20}, {100, 100});
    RectTransform* fill = Place("Fill", rt, {0, 0}, {1, 1}, {0, 0}, {}, {});
    auto* slider = rt->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill;
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    slider->SetValue(3.4f);
    slider->SetValue(3.2f);  // rounds to the same value: no event
    slider->SetValue(42);
    slider->SetValueWithoutNotify(5);
    // 3.4 rounds to 3 and is reported, 3.2 gives 3 again, 42 is clamped to 10, and the silent 5
    // leaves no entry.
    EXPECT_EQ(seen, (std::vector<float>{3, 10}));
    EXPECT_FLOAT_EQ(slider->value(), 5);
    // The fill's right anchor follows the value's share of the range, even for a silent change: 5
    // / 10 = 0.5.
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.5f);

    // Pressing at three quarters of the bar sets the value there.
    UiSystem::Layout(800, 600);
    PointerEventData e;
    e.position = {100 + 150, 110};
    slider->OnPointerDown(e);
    EXPECT_FLOAT_EQ(slider->value(), 8);  // 7.5 rounds to 8
    // The drag to the bar's left end would mean 0 on an active slider; 8 must survive.
    slider->interactable = false;
    e.position = {100, 110};
    slider->OnDrag(e);
    EXPECT_FLOAT_EQ(slider->value(), 8);
}

TEST_F(WidgetTest, DraggingAScrollViewStopsAtTheContentEdges) {
    Canvas* canvas = MakeCanvas();
    RectTransform* view =
        Place("View", canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {200, 100}, {100, 100});
    // Content 300 tall in a view 100 tall leaves 200 units of travel, with y 0 showing the top.
    RectTransform* content = Place("Content", view, {0, 1}, {1, 1}, {0, 1}, {0, 300}, {});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    UiSystem::Layout(800, 600);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);

    PointerEventData e;
    e.position = {150, 150};
    scroll->OnBeginDrag(e);
    e.position = {190, 230};  // up by 80, sideways ignored
    scroll->OnDrag(e);
    EXPECT_NEAR(content->anchoredPosition().y, 80, 1e-3);
    EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-3);
    // Measured from the press at y 150 this is 850 up, so the offset stops at the limit of 200.
    e.position = {150, 1000};  // far past the bottom of the content
    scroll->OnDrag(e);
    EXPECT_NEAR(content->anchoredPosition().y, 200, 1e-3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
    e.position = {150, -1000};
    scroll->OnDrag(e);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3);
    scroll->OnEndDrag(e);
}

TEST_F(WidgetTest, SafeAreaFitsTheScreenOrTheGivenArea) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = RectTransform::Create("Safe", canvas->transform());
    rt->gameObject()->AddComponent<SafeArea>();
    UiSystem::Layout(1000, 500);
    Rect r = CanvasRect(rt);
    EXPECT_NEAR(r.width, 1000, 1e-3);
    EXPECT_NEAR(r.height, 500, 1e-3);

    // The area spans x 50 to 950 and y 0 to 460 on a 1000 by 500 screen.
    SafeArea::SetSafeAreaOverride(Rect{50, 0, 900, 460});
    UiSystem::Layout(1000, 500);
    r = CanvasRect(rt);
    // The override is set on the class, not on this object, so it is cleared before another test
    // can meet it.
    SafeArea::SetSafeAreaOverride(std::nullopt);
    EXPECT_NEAR(r.x, 50, 1e-3);
    EXPECT_NEAR(r.width, 900, 1e-3);
    EXPECT_NEAR(r.yMax(), 460, 1e-3);
}

}  // namespace

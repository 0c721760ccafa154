// UI benchmarks: the per-frame draw-list pass over a screen canvas of 300 widgets (its layout is
// kept while nothing under it changes), the same with the layout forced each time, and
// re-laying a counter text whose number changes every frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// 100 rows in a scroll list (each: a background image, a label and a button): 300 widgets.
void BuildScreen() {
    Engine::ResetWorld();
    auto* root = RectTransform::Create("Canvas");
    root->gameObject()->AddComponent<Canvas>();
    auto* scaler = root->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    // Weighs both ratios equally: at 1280 x 720 the width gives 1280/1080 = 1.19 and the height
    // 720/1920 = 0.375.
    scaler->matchWidthOrHeight = 0.5f;
    auto* view = RectTransform::Create("View", root);
    view->SetAnchorsAndOffsets({0, 0}, {1, 1}, {20, 20}, {-20, -20});
    view->gameObject()->AddComponent<Image>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    auto* content = RectTransform::Create("Content", view);
    // Anchored and pivoted at the view's top edge, so the list grows downwards as the fitter sets
    // its height.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    scroll->content = content;
    auto* group = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    // The group takes each row's height from its LayoutElement; with force-expand off, spare
    // height does not stretch the rows.
    group->childControlHeight = true;
    group->childControlWidth = true;
    group->childForceExpandHeight = false;
    group->spacing = 8;
    // The fitter sizes the content to its rows: 99 x 120 plus 98 gaps of 8 is 12664 units, far
    // taller than the view, so the list really scrolls.
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 99; ++i) {
        auto* row = RectTransform::Create("Row", content);
        row->gameObject()->AddComponent<Image>();
        row->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 120;
        auto* label = RectTransform::Create("Label", row);
        // The label takes the left 70% of the row and the button the rest, so the two rectangles
        // meet at 0.7 without overlapping.
        label->SetAnchorsAndOffsets({0, 0}, {0.7f, 1}, {16, 0}, {0, 0});
        auto* text = label->gameObject()->AddComponent<Text>();
        text->fontSize = 36;
        text->alignment = TextAnchor::MiddleLeft;
        text->SetText("Office " + std::to_string(i) + " upgrade");
        auto* button = RectTransform::Create("Buy", row);
        button->SetAnchorsAndOffsets({0.7f, 0.1f}, {1, 0.9f}, {8, 0}, {-16, 0});
        button->gameObject()->AddComponent<Image>();
        button->gameObject()->AddComponent<Button>();
    }
}

void BM_LayoutAndDrawLists300Widgets(benchmark::State& state) {
    BuildScreen();
    std::vector<CanvasDraw> draws;
    UiSystem::BuildCanvasDraws(1280, 720, draws);  // warms the glyph atlas
    size_t vertices = 0;
    for (auto _ : state) {
        // Clearing keeps the vector's capacity, so regrowing it is not part of the time.
        draws.clear();
        UiSystem::BuildCanvasDraws(1280, 720, draws);
        vertices = draws.empty() ? 0 : draws[0].list->vertices.size();
        benchmark::DoNotOptimize(vertices);
    }
    // The count of the last pass, for the first canvas only; a changed value between two runs
    // means the timings cover different geometry.
    state.counters["vertices"] = static_cast<double>(vertices);
    Engine::ResetWorld();
}
BENCHMARK(BM_LayoutAndDrawLists300Widgets)->Unit(benchmark::kMicrosecond);

// Same screen and size as the benchmark above, so the difference between the two times is roughly
// the cost of the layout pass.
void BM_ForcedLayoutAndDrawLists300Widgets(benchmark::State& state) {
    BuildScreen();
    std::vector<CanvasDraw> draws;
    // Untimed, so that first-use work stays out of the loop, as above.
    UiSystem::BuildCanvasDraws(1280, 720, draws);
    for (auto _ : state) {
        draws.clear();
        UiSystem::Layout(1280, 720);
        UiSystem::BuildCanvasDraws(1280, 720, draws);
        benchmark::DoNotOptimize(draws.data());
    }
    Engine::ResetWorld();
}
BENCHMARK(BM_ForcedLayoutAndDrawLists300Widgets)->Unit(benchmark::kMicrosecond);

// Calls Populate directly, without the canvas pass; the time covers formatting the number, SetText
// and building the vertices.
void BM_ChangingNumberText(benchmark::State& state) {
    Engine::ResetWorld();
    auto* root = RectTransform::Create("Canvas");
    root->gameObject()->AddComponent<Canvas>();
    auto* label = RectTransform::Create("Money", root);
    label->SetSizeDelta({300, 60});
    auto* text = label->gameObject()->AddComponent<Text>();
    text->fontSize = 40;
    text->alignment = TextAnchor::MiddleRight;
    DrawList2D list;
    // The rectangle is given by hand, in the label's own size of 300 x 60, as no layout runs here.
    UiGeometry g{{100, 100, 300, 60}, {1, 1}, false, {}};
    // Lays out every digit once before timing, so no number in the loop brings a glyph not yet
    // used.
    text->SetText("0123456789$.,KMB");
    text->Populate(list, g);
    long long n = 1234567;
    for (auto _ : state) {
        // The step changes several digits at once (1234567 becomes 1242486); after 1107 steps the
        // number grows from seven digits to eight.
        n += 7919;
        text->SetText(std::to_string(n));
        // Without this the vertices of every earlier number would pile up in the list.
        list.Clear();
        text->Populate(list, g);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    Engine::ResetWorld();
}
BENCHMARK(BM_ChangingNumberText)->Unit(benchmark::kNanosecond);

}  // namespace

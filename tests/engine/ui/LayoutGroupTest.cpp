// Vertical layout groups stack their children and content size fitters take the stack's height,
// so a panel can read its size right after building it.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// Builds a list whose height comes from its children and checks the sizes and places that result.
// The VerticalLayoutGroup measures and stacks the children, and the ContentSizeFitter on the same
// object turns the measured height into the list's own. Tests reach the layout in two ways:
// ForceRebuildLayoutImmediate gives sizes at once, while Step lets the frame pass find out by
// itself what changed. Positions on the canvas are read only after a layout of the whole UI.
class LayoutGroupTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
        // Anchors and pivot all sit at the top left, so the list grows downwards and its top stays
        // at the canvas top. Its height starts at 0 and is left to the fitter.
        list = Place("List", canvas->transform(), {0, 1}, {0, 1}, {0, 1}, {300, 0}, {0, 0});
        group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
        // The order is left, right, top, bottom: a 300 wide list leaves 300 - 10 - 20 = 270 for
        // its children.
        group->padding = {10, 20, 5, 15};
        group->spacing = 4;
        group->childControlHeight = true;
        group->childControlWidth = true;
        // With expansion off, children get exactly their preferred height, which keeps the
        // expected sums simple.
        group->childForceExpandHeight = false;
        fitter = list->gameObject()->AddComponent<ContentSizeFitter>();
        fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    }
    // Adds a child that has no graphic, so its height in the stack comes from the LayoutElement
    // alone. Children stack in the order of these calls.
    RectTransform* Item(const std::string& name, float preferredHeight) {
        RectTransform* rt = RectTransform::Create(name, list);
        auto* e = rt->gameObject()->AddComponent<LayoutElement>();
        e->preferredHeight = preferredHeight;
        return rt;
    }
    Canvas* canvas = nullptr;
    RectTransform* list = nullptr;
    VerticalLayoutGroup* group = nullptr;
    ContentSizeFitter* fitter = nullptr;
};

TEST_F(LayoutGroupTest, FitterTakesTheStackHeightAtOnce) {
    RectTransform* a = Item("A", 30);
    RectTransform* b = Item("B", 50);
    Item("Hidden", 1000)->gameObject()->SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    // 5 top + 30 + 4 + 50 + 15 bottom; inactive children take no room.
    EXPECT_NEAR(list->rect().height, 104, 1e-4);
    EXPECT_NEAR(a->rect().height, 30, 1e-4);
    EXPECT_NEAR(b->rect().height, 50, 1e-4);
    // Children fill the width inside the padding.
    EXPECT_NEAR(a->rect().width, 270, 1e-4);

    // The forced rebuild settled the sizes; canvas positions need the full layout. With y pointing
    // up and a 600 high screen, the first child's top is at 595 and the second's at 595 - 30 - 4 =
    // 561.
    UiSystem::Layout(800, 600);
    Rect ra = CanvasRect(a), rb = CanvasRect(b);
    EXPECT_NEAR(ra.yMax(), 600 - 5, 1e-3);
    EXPECT_NEAR(rb.yMax(), 600 - 5 - 30 - 4, 1e-3);
    EXPECT_NEAR(ra.x, 10, 1e-3);
}

TEST_F(LayoutGroupTest, ForceExpandSharesSpareHeightAndAlignmentPlacesFixedChildren) {
    // The fitter has to let go of the height, or it would replace the 200 set here and leave
    // nothing to share out.
    fitter->verticalFit = ContentSizeFitter::FitMode::Unconstrained;
    list->SetSizeDelta({300, 200});
    group->childForceExpandHeight = true;
    RectTransform* a = Item("A", 30);
    RectTransform* b = Item("B", 50);
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    // 200 - 20 padding - 4 spacing - 80 preferred = 96 spare, split evenly.
    EXPECT_NEAR(a->rect().height, 78, 1e-4);
    EXPECT_NEAR(b->rect().height, 98, 1e-4);

    // Not controlling sizes: children keep theirs and sit by the alignment.
    group->childControlWidth = false;
    group->childControlHeight = false;
    group->childForceExpandHeight = false;
    group->childForceExpandWidth = false;
    group->childAlignment = TextAnchor::LowerRight;
    // The earlier pass left these rects at 78 and 98 high, so their own sizes are set again before
    // the group stops controlling them.
    a->SetSizeDelta({100, 30});
    b->SetSizeDelta({50, 50});
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    UiSystem::Layout(800, 600);
    // The list covers y 400 to 600 and x 0 to 300. Aligned to the lower right, the last child ends
    // 15 above the bottom, at 415, and 20 before the right edge, at 280.
    Rect rb = CanvasRect(b);
    EXPECT_NEAR(rb.xMax(), 300 - 20, 1e-3);
    EXPECT_NEAR(rb.yMin(), 600 - 200 + 15, 1e-3);
    EXPECT_NEAR(a->rect().width, 100, 1e-4);
}

TEST_F(LayoutGroupTest, WrappedTextGrowsTheListWhenItNarrows) {
    RectTransform* label = RectTransform::Create("Label", list);
    auto* text = label->gameObject()->AddComponent<Text>();
    text->fontSize = 20;
    text->SetText("a line of words that needs to wrap when the list gets narrow");
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    float wide = list->rect().height;
    // Padding alone makes 20, so anything above it is height the text asked for.
    EXPECT_GT(wide, 20);
    // Leaves 120 - 30 = 90 for the text. The wrapped height depends on the width, so the width has
    // to be settled before the height is measured.
    list->SetSizeDelta({120, list->sizeDelta().y});
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    float narrow = list->rect().height;
    EXPECT_GT(narrow, wide * 1.5f);
    EXPECT_NEAR(narrow, 5 + 15 + text->preferredHeight(), 1e-3);
}

TEST_F(LayoutGroupTest, TheFramePassRunsLayoutWithoutAForcedRebuild) {
    RectTransform* a = Item("A", 40);
    Step(1);
    EXPECT_NEAR(list->rect().height, 60, 1e-4);
    // This is a plain assignment to a field, so the mark below is what tells the frame pass about
    // it. The height goes from 5 + 40 + 15 = 60 to 80.
    a->GetComponent<LayoutElement>()->preferredHeight = 60;
    LayoutRebuilder::MarkLayoutForRebuild(a);
    Step(1);
    EXPECT_NEAR(list->rect().height, 80, 1e-4);
}

// Counts the layout passes that reach its object.
class PassCounter : public Behaviour, public ILayoutController {
public:
    int passes = 0;
    // Counts the horizontal axis only, so a pass that visits both axes adds one. It changes no
    // rect and cannot disturb the sizes under test.
    void SetLayout(int axis) override { passes += axis == 0 ? 1 : 0; }
    bool isSelfController() const override { return true; }
};

// The frame pass lays a canvas out again only after a change under it, and follows every kind
// of change that moves the stack: a text the group measures, a child switched on or destroyed,
// a rect resized, a field marked as changed.
TEST_F(LayoutGroupTest, TheFramePassLaysOutAgainOnlyAfterAChangeUnderTheCanvas) {
    auto* counter = list->gameObject()->AddComponent<PassCounter>();
    RectTransform* label = RectTransform::Create("Label", list);
    auto* text = label->gameObject()->AddComponent<Text>();
    text->fontSize = 20;
    text->SetText("one");
    RectTransform* b = Item("B", 50);
    b->gameObject()->SetActive(false);
    Canvas* other = MakeCanvas("Other");
    auto* unmeasured =
        RectTransform::Create("Counter", other->transform())->gameObject()->AddComponent<Text>();
    Step(1);
    const float oneLine = list->rect().height;
    EXPECT_NEAR(oneLine, 5 + 15 + text->preferredHeight(), 1e-3);

    // From here idle frames and changes under the other canvas must leave the count as it is.
    const int passes = counter->passes;
    Step(5);
    unmeasured->SetText("12 345");  // on another canvas, and measured by nobody
    other->transform()->Find("Counter")->SetLocalScale({2, 2, 1});
    Step(1);
    EXPECT_EQ(counter->passes, passes);

    text->SetText("a line of words that needs to wrap when the list gets narrow");
    Step(1);
    const float wrapped = list->rect().height;
    EXPECT_NEAR(wrapped, 5 + 15 + text->preferredHeight(), 1e-3);
    EXPECT_GT(wrapped, oneLine);

    // Switching a child on needs no mark; it brings its own 50 and one gap of 4.
    b->gameObject()->SetActive(true);
    Step(1);
    EXPECT_NEAR(list->rect().height, wrapped + 4 + 50, 1e-3);

    group->spacing = 10;
    LayoutRebuilder::MarkLayoutForRebuild(list);
    Step(1);
    EXPECT_NEAR(list->rect().height, wrapped + 10 + 50, 1e-3);

    list->SetSizeDelta({120, list->sizeDelta().y});
    Step(1);
    EXPECT_NEAR(list->rect().height, 5 + 15 + text->preferredHeight() + 10 + 50, 1e-3);
    EXPECT_GT(list->rect().height, wrapped + 10 + 50);

    // The gap of 10 goes with the child, since spacing lies only between children. The second
    // frame leaves time for a layout after the removal.
    Object::Destroy(b->gameObject());
    Step(2);
    EXPECT_NEAR(list->rect().height, 5 + 15 + text->preferredHeight(), 1e-3);
    // Removing the child must not keep the layout running: three more frames add no pass.
    const int settled = counter->passes;
    Step(3);
    EXPECT_EQ(counter->passes, settled);
}

}  // namespace

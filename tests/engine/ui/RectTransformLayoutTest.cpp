// Anchored rects under scaled screen canvases land where the anchors, pivot and offsets say.
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

// Checks where anchored rects end up once the canvas scale is applied. Each test places rects in
// canvas units, runs UiSystem::Layout for a given screen size and compares the result in pixels,
// with the origin at the bottom left. The table covers combinations of anchors, pivot and scaler
// mode, while the single tests cover the scale formula, nesting, offsets and the ways a rect can
// change through its Transform. A layout has to run between a change and the reading of a canvas
// rect.
class RectLayoutTest : public uitest::UiTest {};

// Input and expected result of one placement. The rect fields are in canvas units and expected is
// in pixels, so under a scaled canvas the numbers differ by the scale factor. In constant pixel
// size mode reference and match have no effect.
struct LayoutCase {
    const char* label;
    int screenW, screenH;
    CanvasScaler::ScaleMode mode;
    Vector2 reference;
    float match;
    Vector2 aMin, aMax, pivot, sizeDelta, anchoredPosition;
    Rect expected;  // screen pixels
};

// Takes the parameter through WithParamInterface because UiTest already brings the test base
// class; TestWithParam would add a second one.
class RectLayoutTable : public uitest::UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayoutTable, PlacesTheRectInScreenPixels) {
    const LayoutCase& c = GetParam();
    Canvas* canvas = MakeCanvas();
    // The scaler must be set up before the layout below, which takes the canvas scale from it.
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = c.mode;
    scaler->referenceResolution = c.reference;
    scaler->matchWidthOrHeight = c.match;
    // The size is the anchor span times the parent's size plus sizeDelta, and the pivot sits at
    // anchoredPosition from the anchors. Stretching over 800 by 600 with a sizeDelta of (-20, -40)
    // gives 780 by 560, which a centred pivot insets by 10 and 20.
    RectTransform* rt =
        Place("R", canvas->transform(), c.aMin, c.aMax, c.pivot, c.sizeDelta, c.anchoredPosition);
    UiSystem::Layout(c.screenW, c.screenH);
    Rect r = CanvasRect(rt);
    // For the top-right case the anchor point is (800, 600), the offset moves the pivot to (790,
    // 580), and since the pivot is the rect's own top right, its origin is 100 and 50 less: (690,
    // 530).
    EXPECT_NEAR(r.x, c.expected.x, 1e-3) << c.label;
    EXPECT_NEAR(r.y, c.expected.y, 1e-3) << c.label;
    EXPECT_NEAR(r.width, c.expected.width, 1e-3) << c.label;
    EXPECT_NEAR(r.height, c.expected.height, 1e-3) << c.label;
    // World space of an overlay canvas is screen pixels, so the world corners agree.
    Vector3 corners[4];
    // Corner 0 is on the left edge and corner 2 on the top edge, so the two checks touch opposite
    // corners.
    rt->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, c.expected.x, 1e-2) << c.label;
    EXPECT_NEAR(corners[2].y, c.expected.yMax(), 1e-2) << c.label;
}

constexpr auto kPixel = CanvasScaler::ScaleMode::ConstantPixelSize;
// In this mode the canvas measures screen size divided by scale. For 1600 by 600 with width match
// the scale is 2 and the canvas 800 by 300 units: the box centre is at (450, 150), its corner at
// (400, 100), which is pixel (800, 200).
constexpr auto kScreen = CanvasScaler::ScaleMode::ScaleWithScreenSize;

// Two rows need the scale worked out. Half match with 1080 by 1920 on 1280 by 720 gives the square
// root of 1.185 * 0.375, which is 2/3, so 300 by 150 becomes 200 by 100. The last row has scale 2:
// a width of 800 - 100 = 700 units starts at 50, which gives 1400 pixels from 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayoutTable,
    ::testing::Values(LayoutCase{"centred box, pixel size",
                                 800,
                                 600,
                                 kPixel,
                                 {800, 600},
                                 0,
                                 {0.5f, 0.5f},
                                 {0.5f, 0.5f},
                                 {0.5f, 0.5f},
                                 {100, 50},
                                 {0, 0},
                                 {350, 275, 100, 50}},
                      LayoutCase{"bottom-left corner, offset",
                                 800,
                                 600,
                                 kPixel,
                                 {800, 600},
                                 0,
                                 {0, 0},
                                 {0, 0},
                                 {0, 0},
                                 {100, 50},
                                 {10, 20},
                                 {10, 20, 100, 50}},
                      LayoutCase{"top-right corner, pivot at its own top right",
                                 800,
                                 600,
                                 kPixel,
                                 {800, 600},
                                 0,
                                 {1, 1},
                                 {1, 1},
                                 {1, 1},
                                 {100, 50},
                                 {-10, -20},
                                 {690, 530, 100, 50}},
                      LayoutCase{"stretch with insets",
                                 800,
                                 600,
                                 kPixel,
                                 {800, 600},
                                 0,
                                 {0, 0},
                                 {1, 1},
                                 {0.5f, 0.5f},
                                 {-20, -40},
                                 {0, 0},
                                 {10, 20, 780, 560}},
                      LayoutCase{"half-width strip at the top",
                                 800,
                                 600,
                                 kPixel,
                                 {800, 600},
                                 0,
                                 {0, 1},
                                 {0.5f, 1},
                                 {0, 1},
                                 {0, 100},
                                 {0, 0},
                                 {0, 500, 400, 100}},
                      LayoutCase{"width match doubles on a double-width screen",
                                 1600,
                                 600,
                                 kScreen,
                                 {800, 600},
                                 0,
                                 {0.5f, 0.5f},
                                 {0.5f, 0.5f},
                                 {0.5f, 0.5f},
                                 {100, 100},
                                 {50, 0},
                                 {800 - 100 + 100, 300 - 100, 200, 200}},
                      LayoutCase{"height match keeps size on a wider screen",
                                 1600,
                                 600,
                                 kScreen,
                                 {800, 600},
                                 1,
                                 {0, 0},
                                 {0, 0},
                                 {0, 0},
                                 {100, 100},
                                 {0, 0},
                                 {0, 0, 100, 100}},
                      LayoutCase{"portrait reference on a landscape window, half match",
                                 1280,
                                 720,
                                 kScreen,
                                 {1080, 1920},
                                 0.5f,
                                 {1, 0},
                                 {1, 0},
                                 {1, 0},
                                 {300, 150},
                                 {0, 0},
                                 {1280 - 200, 0, 200, 100}},
                      LayoutCase{"stretch under a scaled canvas",
                                 1600,
                                 1200,
                                 kScreen,
                                 {800, 600},
                                 0,
                                 {0, 0},
                                 {1, 0},
                                 {0.5f, 0},
                                 {-100, 80},
                                 {0, 10},
                                 {100, 20, 1400, 160}}));

TEST_F(RectLayoutTest, ScaleWithScreenSizeBlendsWidthAndHeightInLogSpace) {
    // The scaler belongs to no object here; ComputeScaleFactor has to work from its fields and the
    // size it is given.
    CanvasScaler s;
    s.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    s.referenceResolution = {1000, 1000};
    s.matchWidthOrHeight = 0.5f;
    // Twice as wide, half as high: the geometric mean is 1, a linear blend would give 1.25.
    EXPECT_NEAR(s.ComputeScaleFactor({2000, 500}), 1.0f, 1e-5);
    // At 0 only the width counts, 2000 / 1000; at 1 only the height, 500 / 1000.
    s.matchWidthOrHeight = 0;
    EXPECT_NEAR(s.ComputeScaleFactor({2000, 500}), 2.0f, 1e-5);
    s.matchWidthOrHeight = 1;
    EXPECT_NEAR(s.ComputeScaleFactor({2000, 500}), 0.5f, 1e-5);
    // The fixed factor comes back whatever the screen size, and the match of 1 set above no longer
    // matters.
    s.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    s.scaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(s.ComputeScaleFactor({2000, 500}), 1.5f);
}

TEST_F(RectLayoutTest, NestedRectsFollowTheirParentWhenItResizes) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel =
        Place("Panel", canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {400, 300}, {100, 100});
    // Horizontally the anchors span the right half of the panel, x 300 to 500. A sizeDelta of -10
    // around a centred pivot takes 5 off each side, which leaves 305 to 495.
    RectTransform* inner = Place("Inner", panel, {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {});
    UiSystem::Layout(800, 600);
    Rect r = CanvasRect(inner);
    EXPECT_NEAR(r.x, 305, 1e-3);
    EXPECT_NEAR(r.width, 190, 1e-3);
    EXPECT_NEAR(r.height, 290, 1e-3);
    EXPECT_NEAR(inner->rect().width, 190, 1e-3);

    // The panel's pivot is on its left edge, so it shrinks from the right and now covers 100 to
    // 300. The inner anchors span 200 to 300, which gives 90 wide from 205 without touching the
    // inner rect.
    panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 200);
    UiSystem::Layout(800, 600);
    r = CanvasRect(inner);
    EXPECT_NEAR(r.x, 205, 1e-3);
    EXPECT_NEAR(r.width, 90, 1e-3);
}

TEST_F(RectLayoutTest, OffsetsAndAnchoredPositionDescribeTheSameRect) {
    Canvas* canvas = MakeCanvas();
    // The pivot is off centre on purpose: an offset setter that ignored it would move the opposite
    // edge.
    RectTransform* rt = Place("R", canvas->transform(), {0, 0}, {1, 1}, {0.25f, 0.75f}, {}, {});
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    // sizeDelta is offsetMax minus offsetMin: -30 - 10 = -40 and -40 - 20 = -60. Reading offsetMin
    // back shows that setting the other offset left it alone.
    EXPECT_NEAR(rt->sizeDelta().x, -40, 1e-4);
    EXPECT_NEAR(rt->sizeDelta().y, -60, 1e-4);
    EXPECT_NEAR(rt->offsetMin().x, 10, 1e-4);
    EXPECT_NEAR(rt->offsetMax().y, -40, 1e-4);
    UiSystem::Layout(800, 600);
    Rect r = CanvasRect(rt);
    EXPECT_NEAR(r.x, 10, 1e-3);
    EXPECT_NEAR(r.y, 20, 1e-3);
    EXPECT_NEAR(r.xMax(), 770, 1e-3);
    EXPECT_NEAR(r.yMax(), 560, 1e-3);
}

TEST_F(RectLayoutTest, MovingThroughTheTransformUpdatesAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt =
        Place("Icon", canvas->transform(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {20, 20}, {50, 50});
    // Gives the icon a settled position first, so the move below is a change against a finished
    // layout.
    UiSystem::Layout(800, 600);
    // Game code places overlay icons at screen points through the world position.
    rt->SetPosition({300, 200, 0});
    UiSystem::Layout(800, 600);
    // The next layout must take the move over instead of putting the icon back at (50, 50). With
    // the anchors at the canvas origin and a centred pivot, anchored position, world position and
    // rect centre are the same numbers.
    EXPECT_NEAR(rt->anchoredPosition().x, 300, 1e-3);
    EXPECT_NEAR(rt->anchoredPosition().y, 200, 1e-3);
    Rect r = CanvasRect(rt);
    EXPECT_NEAR(r.center().x, 300, 1e-3);
    EXPECT_NEAR(r.center().y, 200, 1e-3);
}

TEST_F(RectLayoutTest, SceneFilesNamingRectTransformGetOne) {
    Canvas* canvas = MakeCanvas();
    GameObject* plain = GameObject::Create("Plain", canvas->transform());
    // Having a RectTransform as parent is not enough to get one.
    EXPECT_EQ(dynamic_cast<RectTransform*>(plain->transform()), nullptr);
    RectTransform* rt = RectTransform::Ensure(plain);
    ASSERT_NE(rt, nullptr);
    // Ensure puts another transform object on the same GameObject, so transform() has to be asked
    // again afterwards. A second call finds the rect in place and returns it unchanged.
    EXPECT_EQ(plain->transform(), rt);
    EXPECT_EQ(RectTransform::Ensure(plain), rt);
}

TEST_F(RectLayoutTest, ScalingOrTurningARectIsNotTakenAsAMoveWhenItsParentResizes) {
    // A copied or loaded panel gets its scale set after its position was synced against a
    // parent that is resized later; it must stay anchored to the new parent.
    Canvas* canvas = MakeCanvas();
    RectTransform* panel =
        Place("Panel", canvas->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {200, 50}, {0, -10});
    // Both setters run before the first layout for this screen size and set values that change
    // nothing visible. If they counted as a move, the anchored position would be worked out anew
    // from a parent size that no longer holds.
    panel->SetLocalScale({1, 1, 1});
    panel->SetLocalRotation(Quaternion::identity());
    UiSystem::Layout(800, 600);
    Rect r = CanvasRect(panel);
    // The canvas top at 600 less the offset of 10.
    EXPECT_NEAR(r.yMax(), 590, 1e-3);
    EXPECT_NEAR(panel->anchoredPosition().y, -10, 1e-3);
}

}  // namespace

// The UI raycast returns the graphics under a point topmost first: later canvases by sorting
// order, later siblings over earlier ones, and nothing clipped away by a scroll viewport.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/PointerEvents.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {

// Checks which graphics are hit at a screen point and in what order. Box puts images on one or
// more canvases, and Hits runs the installed UI raycaster and turns its results into names, so
// each expectation reads as a list from top to bottom. Some tests lay the UI out themselves;
// others step frames and then change things without a further step, to show that the raycast picks
// up changes by itself.
class UiRaycastTest : public uitest::UiTest {
protected:
    // Pinned to the parent's bottom-left corner, so pos and size give the covered area directly
    // and nested boxes add up their positions.
    Image* Box(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
        RectTransform* rt = Place(name, parent, {0, 0}, {0, 0}, {0, 0}, size, pos);
        return rt->gameObject()->AddComponent<Image>();
    }
    static std::vector<std::string> Hits(Vector2 p) {
        std::vector<UiRaycastResult> out;
        GetUiRaycaster()(p, out);
        std::vector<std::string> names;
        for (auto& r : out) names.push_back(r.gameObject->name);
        // Depth must fall strictly from one hit to the next, across canvases too; two equal depths
        // would leave the order open.
        for (size_t i = 1; i < out.size(); ++i) EXPECT_GT(out[i - 1].depth, out[i].depth);
        return names;
    }
};

using Names = std::vector<std::string>;

TEST_F(UiRaycastTest, TopmostFirstAcrossSiblingsAndCanvases) {
    Canvas* front = MakeCanvas("Front", 5);
    Canvas* back = MakeCanvas("Back", 0);
    Image* panel = Box("Panel", back->transform(), {0, 0}, {400, 400});
    Box("Under", panel->transform(), {10, 10}, {100, 100});
    Box("Over", panel->transform(), {50, 50}, {100, 100});
    Box("Popup", front->transform(), {80, 80}, {100, 100});
    Image* ghost = Box("Ghost", front->transform(), {0, 0}, {500, 500});
    // The ghost lies over (90, 90) and (20, 20) on the front canvas, yet must not appear in the
    // lists below.
    ghost->raycastTarget = false;
    ghost->transform()->SetAsFirstSibling();
    UiSystem::Layout(800, 600);

    // Popup starts at 80 and Under ends at 110, so all four boxes meet here. Children come before
    // their parent, and the later sibling Over before Under.
    EXPECT_EQ(Hits({90, 90}), (Names{"Popup", "Over", "Under", "Panel"}));
    EXPECT_EQ(Hits({20, 20}), (Names{"Under", "Panel"}));
    EXPECT_EQ(Hits({700, 500}), Names{});

    // A higher sorting order wins whatever the registration order.
    back->sortingOrder = 10;
    // All of one canvas comes before anything of the other, so Popup drops below even Panel.
    EXPECT_EQ(Hits({90, 90}), (Names{"Over", "Under", "Panel", "Popup"}));

    front->gameObject()->SetActive(false);
    panel->transform()->Find("Over")->gameObject()->SetActive(false);
    EXPECT_EQ(Hits({90, 90}), (Names{"Under", "Panel"}));
    EXPECT_TRUE(UiSystem::IsPointerOverUI({90, 90}));
}

// Canvases are laid out again only when something under them changed; every change between
// frames that moves, shows, hides, re-homes or removes a graphic still reaches the raycast.
TEST_F(UiRaycastTest, HitsFollowEveryChangeBetweenFrames) {
    Canvas* front = MakeCanvas("Front", 5);
    Canvas* back = MakeCanvas("Back", 0);
    Image* panel = Box("Panel", back->transform(), {0, 0}, {400, 400});
    Image* badge = Box("Badge", panel->transform(), {10, 10}, {50, 50});
    Image* popup = Box("Popup", front->transform(), {200, 200}, {100, 100});
    popup->gameObject()->SetActive(false);
    Step(1);
    EXPECT_EQ(Hits({30, 30}), (Names{"Badge", "Panel"}));
    EXPECT_EQ(Hits({250, 250}), Names{"Panel"});

    // No frame runs between this change and the check after it; the raycast has to bring the
    // canvas up to date itself.
    popup->gameObject()->SetActive(true);
    EXPECT_EQ(Hits({250, 250}), (Names{"Popup", "Panel"}));
    Step(1);
    badge->rectTransform()->SetAnchoredPosition({300, 300});
    EXPECT_EQ(Hits({30, 30}), Names{"Panel"});
    EXPECT_EQ(Hits({320, 320}), (Names{"Badge", "Panel"}));
    Step(1);
    // Passing false keeps the anchored position, so the badge covers the same area under its new
    // canvas and survives when the old one is switched off.
    badge->transform()->SetParent(front->transform(), false);
    back->gameObject()->SetActive(false);
    EXPECT_EQ(Hits({320, 320}), Names{"Badge"});
    back->gameObject()->SetActive(true);
    // Disabling only the component hides the graphic while its object stays active.
    badge->SetEnabled(false);
    EXPECT_EQ(Hits({320, 320}), Names{"Panel"});
    badge->SetEnabled(true);
    Step(1);
    Object::DestroyImmediate(popup->gameObject());
    EXPECT_EQ(Hits({250, 250}), Names{"Panel"});
    // The badge has moved to the other canvas, so shrinking its former parent takes the panel off
    // both points but leaves the badge.
    panel->rectTransform()->SetSizeDelta({100, 100});
    EXPECT_EQ(Hits({250, 250}), Names{});
    EXPECT_EQ(Hits({320, 320}), Names{"Badge"});
}

TEST_F(UiRaycastTest, ScrollViewportClipsHitsAndDrawing) {
    Canvas* canvas = MakeCanvas();
    Image* view = Box("View", canvas->transform(), {100, 100}, {200, 100});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    // Hangs from the viewport's top at y 200 and is 400 high, so it reaches down to -200 while the
    // viewport ends at 100.
    RectTransform* content =
        Place("Content", view->transform(), {0, 1}, {1, 1}, {0, 1}, {0, 400}, {});
    scroll->content = content;
    scroll->viewport = view->rectTransform();
    // 300 below the content's top: under the viewport until scrolled to the bottom.
    Image* row = Place("Row", content, {0, 1}, {0, 1}, {0, 1}, {200, 50}, {0, -300})
                     ->gameObject()
                     ->AddComponent<Image>();
    UiSystem::Layout(800, 600);
    Rect r = CanvasRect(row->rectTransform());
    Vector2 p = r.center();
    // Without this the empty hit list could not be put down to clipping.
    ASSERT_FALSE((Rect{100, 100, 200, 100}).Contains(p));
    EXPECT_EQ(Hits(p), Names{});

    std::vector<CanvasDraw> draws;
    UiSystem::BuildCanvasDraws(800, 600, draws);
    ASSERT_EQ(draws.size(), 1u);
    // Only the viewport's own image is drawn; the row is culled, the content has no graphic.
    EXPECT_EQ(draws[0].list->vertices.size(), 4u);
    for (const auto& cmd : draws[0].list->commands) EXPECT_TRUE(cmd.clipped);

    // Scrolled to the bottom the row comes into view.
    scroll->SetVerticalNormalizedPosition(0);
    UiSystem::Layout(800, 600);
    r = CanvasRect(row->rectTransform());
    EXPECT_TRUE((Rect{100, 100, 200, 100}).Contains(r.center()));
    EXPECT_EQ(Hits(r.center()), (Names{"Row", "View"}));
}

TEST_F(UiRaycastTest, WorldSpaceCanvasIsHitThroughTheMainCamera) {
    GameObject* camGo = GameObject::Create("Main Camera");
    // No camera is handed to the raycast, so it has to find the main one itself.
    camGo->tag = "MainCamera";
    auto* cam = camGo->AddComponent<Camera>();
    camGo->transform()->SetPosition({0, 0, -10});
    Camera::SetScreenSize(800, 600);

    Canvas* canvas = MakeCanvas("World");
    canvas->SetRenderMode(CanvasRenderMode::WorldSpace);
    auto* rt = canvas->rectTransform();
    rt->SetSizeDelta({200, 100});
    // Makes 200 by 100 canvas units 2 by 1 in the world, centred on the origin; the sign then
    // covers x from -1 to 0.
    rt->SetLocalScale({0.01f, 0.01f, 0.01f});
    rt->SetPosition({0, 0, 0});
    Box("Sign", rt, {0, 0}, {100, 100});  // the canvas's left half
    UiSystem::Layout(800, 600);

    // Projecting world points keeps the test free of pixel numbers that would depend on the
    // camera's settings.
    Vector3 left = cam->WorldToScreenPoint({-0.5f, 0, 0});
    Vector3 right = cam->WorldToScreenPoint({0.5f, 0, 0});
    EXPECT_EQ(Hits({left.x, left.y}), Names{"Sign"});
    EXPECT_EQ(Hits({right.x, right.y}), Names{});

    std::vector<CanvasDraw> draws;
    UiSystem::BuildCanvasDraws(800, 600, draws);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].mode, CanvasRenderMode::WorldSpace);
    // Canvas pixel (50, 50) is the sign's centre: world (-0.5, 0).
    Vector3 w = draws[0].canvasToWorld.MultiplyPoint3x4({50, 50, 0});
    EXPECT_NEAR(w.x, -0.5f, 1e-4);
    EXPECT_NEAR(w.y, 0, 1e-4);
}

}  // namespace

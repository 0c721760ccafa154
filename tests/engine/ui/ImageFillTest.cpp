// Filled images cover the part of their rect that the fill method, origin and amount say.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

// Checks the quads a filled image is drawn with, first as plain geometry and then through the
// canvas draw pass. The table tests call Image::FillQuads, which answers in a unit square with y
// pointing up, and pass the result to Area and Covers: one measures how much is filled, the other
// tells where. The last test puts an image on a real canvas and reads the vertices back from
// BuildCanvasDraws, so it is the one that needs this UI fixture.
class ImageFillUiTest : public uitest::UiTest {};

// The sum is signed: a clockwise quad subtracts and overlapping quads count twice, so either
// mistake shows up as a wrong total.
float Area(const std::vector<std::array<Vector2, 4>>& quads) {
    float total = 0;
    for (const auto& q : quads) {
        // Shoelace; counter-clockwise corners give a positive area.
        float a = 0;
        for (int i = 0; i < 4; ++i) {
            const Vector2& p = q[i];
            const Vector2& n = q[(i + 1) % 4];
            a += p.x * n.y - n.x * p.y;
        }
        total += a * 0.5f;
    }
    return total;
}

// Splits each quad along its 0-2 diagonal and accepts a point that lies left of, or on, all three
// edges of one half. This relies on convex quads with counter-clockwise corners.
bool Covers(const std::vector<std::array<Vector2, 4>>& quads, Vector2 p) {
    for (const auto& q : quads) {
        auto inTri = [&](Vector2 a, Vector2 b, Vector2 c) {
            auto side = [](Vector2 u, Vector2 v, Vector2 w) {
                return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x);
            };
            return side(a, b, p) >= 0 && side(b, c, p) >= 0 && side(c, a, p) >= 0;
        };
        if (inTri(q[0], q[1], q[2]) || inTri(q[0], q[2], q[3])) return true;
    }
    return false;
}

// One row of the table. Points are in unit-square coordinates, and area equals amount in each row
// because the fill takes that share of a square of area 1.
struct FillCase {
    const char* label;
    Image::FillMethod method;
    int origin;
    float amount;
    bool clockwise;
    float area;
    Vector2 inside, outside;
};

class FillTable : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillTable, CoversTheExpectedPart) {
    const FillCase& c = GetParam();
    auto quads = Image::FillQuads(c.method, c.origin, c.amount, c.clockwise);
    // The area cannot tell which side was filled and the two points cannot tell how much, so a row
    // needs all three checks.
    EXPECT_NEAR(Area(quads), c.area, 1e-4) << c.label;
    EXPECT_TRUE(Covers(quads, c.inside)) << c.label;
    EXPECT_FALSE(Covers(quads, c.outside)) << c.label;
}

using M = Image::FillMethod;
// Clockwise radial fills from the bottom start pointing down and turn towards the left. An eighth
// is therefore the triangle (0.5, 0.5), (0.5, 0), (0, 0) of area 0.125: (0.3, 0.1) lies below its
// diagonal and is covered, (0.1, 0.3) lies above it and is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillTable,
    ::testing::Values(
        FillCase{"horizontal from the left",
                 M::Horizontal,
                 0,
                 0.3f,
                 true,
                 0.3f,
                 {0.1f, 0.5f},
                 {0.5f, 0.5f}},
        FillCase{"horizontal from the right",
                 M::Horizontal,
                 1,
                 0.3f,
                 true,
                 0.3f,
                 {0.9f, 0.5f},
                 {0.5f, 0.5f}},
        FillCase{"vertical from the top",
                 M::Vertical,
                 1,
                 0.25f,
                 true,
                 0.25f,
                 {0.5f, 0.9f},
                 {0.5f, 0.6f}},
        FillCase{"radial 90 half is the diagonal",
                 M::Radial90,
                 0,
                 0.5f,
                 true,
                 0.5f,
                 {0.2f, 0.8f},
                 {0.8f, 0.2f}},
        FillCase{"radial 90 counter-clockwise",
                 M::Radial90,
                 0,
                 0.5f,
                 false,
                 0.5f,
                 {0.8f, 0.2f},
                 {0.2f, 0.8f}},
        FillCase{"radial 180 from the bottom, half",
                 M::Radial180,
                 0,
                 0.5f,
                 true,
                 0.5f,
                 {0.2f, 0.5f},
                 {0.8f, 0.5f}},
        FillCase{"radial 360 from the bottom, quarter",
                 M::Radial360,
                 0,
                 0.25f,
                 true,
                 0.25f,
                 {0.2f, 0.2f},
                 {0.8f, 0.2f}},
        FillCase{"radial 360 from the bottom, eighth",
                 M::Radial360,
                 0,
                 0.125f,
                 true,
                 0.125f,
                 {0.3f, 0.1f},
                 {0.1f, 0.3f}},
        FillCase{"radial 360 from the top, three quarters",
                 M::Radial360,
                 2,
                 0.75f,
                 true,
                 0.75f,
                 {0.8f, 0.2f},
                 {0.2f, 0.8f}},
        FillCase{
            "radial 360 full", M::Radial360, 1, 1.0f, true, 1.0f, {0.99f, 0.99f}, {1.5f, 0.5f}}));

// An amount of -1 behaves like 0 and gives no quads at all; 7 behaves like 1 and fills the whole
// square.
TEST(ImageFill, NothingIsFilledAtZeroAndAmountsClamp) {
    EXPECT_TRUE(Image::FillQuads(M::Radial360, 0, 0, true).empty());
    EXPECT_TRUE(Image::FillQuads(M::Horizontal, 0, -1, true).empty());
    EXPECT_NEAR(Area(Image::FillQuads(M::Radial180, 3, 7, true)), 1.0f, 1e-5);
}

TEST_F(ImageFillUiTest, FilledImageGeometryLiesInItsRect) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt =
        Place("Bar", canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {200, 20}, {10, 10});
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->type = Image::Type::Filled;
    image->fillMethod = M::Horizontal;
    image->fillAmount = 0.25f;
    std::vector<CanvasDraw> draws;
    UiSystem::BuildCanvasDraws(800, 600, draws);
    ASSERT_EQ(draws.size(), 1u);
    const DrawList2D& list = *draws[0].list;
    ASSERT_EQ(list.vertices.size(), 4u);
    float xMin = 1e9f, xMax = -1e9f;
    for (const auto& v : list.vertices) xMin = std::min(xMin, v.x), xMax = std::max(xMax, v.x);
    // No origin is set, so this also pins the default to the left edge: a quarter of 200 is 50,
    // which runs from 10 to 60.
    EXPECT_NEAR(xMin, 10, 1e-3);
    EXPECT_NEAR(xMax, 60, 1e-3);

    // An empty fill still leaves the canvas its draw entry; only the vertex list is empty.
    image->fillAmount = 0;
    draws.clear();
    UiSystem::BuildCanvasDraws(800, 600, draws);
    EXPECT_TRUE(draws[0].list->vertices.empty());
}

}  // namespace

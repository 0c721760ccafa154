// Draws a small scene through the OpenGL renderer in an offscreen window and checks that the
// expected regions carry the expected colours (not a golden image: drivers differ by pixels).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "support/EngineFixture.h"

namespace {

using engine::Color;
using engine::Vector3;

struct Rgb {
    int r, g, b;
};

class RenderScreenshotTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        window_ = engine::Window::Open("render test", 1280, 720, error);
        if (!window_) GTEST_SKIP() << "no OpenGL context: " << error;
        renderer_ = engine::Renderer::Install(window_.get());
        if (renderer_->IsNull()) GTEST_SKIP() << "the OpenGL renderer did not start";
    }
    void TearDown() override {
        engine::SetCanvasSource(nullptr);
        EngineTest::TearDown();
        engine::Renderer::Uninstall();
        window_.reset();
    }
    engine::MeshRenderer* Box(Vector3 pos, Color c, int layer = 0) {
        auto* go = engine::GameObject::Create("Box");
        go->layer = layer;
        go->transform()->SetPosition(pos);
        go->transform()->SetLocalScale({2, 2, 2});
        go->AddComponent<engine::MeshFilter>()->SetMeshName("Box");
        auto* r = go->AddComponent<engine::MeshRenderer>();
        r->SetColor(c);
        return r;
    }
    // Looks along +z from 10 units back, 72 pixels per unit at 720 high, over black.
    void BlackOrthographicCamera() {
        auto* camGo = engine::GameObject::Create("Camera");
        camGo->transform()->SetPosition({0, 0, -10});
        auto* cam = camGo->AddComponent<engine::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 5;
        cam->backgroundColor = Color::black();
    }
    // (x, y) in screen pixels from the bottom left.
    Rgb At(int x, int y) const {
        size_t i = (static_cast<size_t>(h_ - 1 - y) * w_ + x) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    void Capture() {
        ASSERT_TRUE(renderer_->ReadPixels(w_, h_, pixels_));
        ASSERT_EQ(w_, 1280);
        ASSERT_EQ(h_, 720);
    }

    std::unique_ptr<engine::Window> window_;
    engine::Renderer* renderer_ = nullptr;
    int w_ = 0, h_ = 0;
    std::vector<uint8_t> pixels_;
};

TEST_F(RenderScreenshotTest, BoxesCullingAndAnOverlayCanvasLandWhereExpected) {
    auto* camGo = engine::GameObject::Create("Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5;  // 72 pixels per unit at 720 high
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::blue();
    cam->cullingMask = ~(1 << 5);
    Box({-3, 0, 0}, Color::red());
    Box({3, 0, 0}, Color::green());
    Box({0, 3, 0}, Color::white(), 5);  // on a culled layer

    engine::DrawList2D list;
    list.AddQuad(50, 50, 150, 150, 0, 0, 1, 1, Color::yellow(), nullptr);
    engine::SetCanvasSource([&](int, int, std::vector<engine::CanvasDraw>& out) {
        engine::CanvasDraw d;
        d.list = &list;
        out.push_back(d);
    });

    Step(1);
    Capture();
    Rgb red = At(424, 360), green = At(856, 360), culled = At(640, 576), clear = At(640, 100);
    EXPECT_GT(red.r, 150);
    EXPECT_LT(red.g + red.b, 60);
    EXPECT_GT(green.g, 150);
    EXPECT_LT(green.r + green.b, 60);
    EXPECT_GT(culled.b, 200) << "a box on a culled layer was drawn";
    EXPECT_LT(culled.r + culled.g, 20);
    EXPECT_GT(clear.b, 200);
    Rgb quad = At(100, 100), outside = At(160, 100);
    EXPECT_GT(quad.r, 240);
    EXPECT_GT(quad.g, 220);
    EXPECT_LT(quad.b, 20);
    EXPECT_GT(outside.b, 200);
    EXPECT_EQ(renderer_->stats().meshRenderers, 2);
    EXPECT_EQ(renderer_->stats().canvases, 1);

    // The screenshot file holds the same frame.
    auto file = std::filesystem::temp_directory_path() / "dos-render-shot.png";
    ASSERT_TRUE(renderer_->SaveScreenshot(file.string()));
    SDL_Surface* png = IMG_Load(file.string().c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 1280);
    EXPECT_EQ(png->h, 720);
    SDL_FreeSurface(png);
    std::filesystem::remove(file);
}

TEST_F(RenderScreenshotTest, PerspectiveOverlayStackDrawsOnTop) {
    auto* baseGo = engine::GameObject::Create("Base");
    baseGo->transform()->SetPosition({0, 0, -10});
    auto* base = baseGo->AddComponent<engine::Camera>();
    base->cullingMask = 1 << 0;
    base->backgroundColor = Color::black();
    auto* overGo = engine::GameObject::Create("Over");
    overGo->transform()->SetPosition({0, 0, -10});
    auto* over = overGo->AddComponent<engine::Camera>();
    over->isOverlay = true;
    over->cullingMask = 1 << 3;
    base->overlayStack.push_back(over);
    Box({0, 0, 0}, Color::red());
    Box({0, 0, 5}, Color::green(), 3);  // behind the red box, but in the overlay pass

    Step(1);
    Capture();
    Rgb centre = At(640, 360), corner = At(5, 5);
    EXPECT_GT(centre.g, 150) << "the overlay camera clears depth and draws over the base";
    EXPECT_LT(centre.r, 40);
    EXPECT_LT(corner.r + corner.g + corner.b, 10);
    EXPECT_EQ(renderer_->stats().cameras, 2);
}

TEST_F(RenderScreenshotTest, OnlyBoxesWhollyOutOfViewAreSkipped) {
    auto* camGo = engine::GameObject::Create("Camera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->backgroundColor = Color::black();
    // Part of the right box's front face (9 units away, where the view is 18.5 units wide)
    // hangs off the screen's right edge; the others are behind the camera, far to the side and
    // past the far plane.
    Box({0, 0, 0}, Color::red());
    Box({9.5f, 0, 0}, Color::green());
    Box({0, 0, -20}, Color::white());
    Box({60, 0, 0}, Color::white());
    Box({0, 0, 1200}, Color::white());

    Step(1);
    Capture();
    Rgb centre = At(640, 360), edge = At(1276, 360);
    EXPECT_GT(centre.r, 150);
    EXPECT_GT(edge.g, 150) << "a box half in view must still be drawn";
    EXPECT_LT(edge.r + edge.b, 40);
    EXPECT_EQ(renderer_->stats().meshRenderers, 2);

    // A parent's move carries its child into view the same frame.
    auto* holder = engine::GameObject::Create("Holder");
    holder->transform()->SetPosition({60, 0, 0});
    Box({60, 5, 0}, Color::green())->transform()->SetParent(holder->transform());
    Step(1);
    EXPECT_EQ(renderer_->stats().meshRenderers, 2);
    holder->transform()->SetPosition({0, 0, 0});
    Step(1);
    Capture();
    EXPECT_EQ(renderer_->stats().meshRenderers, 3);
    Rgb child = At(640, 680);  // its front face spans 4 to 6 units up, 9 units away
    EXPECT_GT(child.g, 150);
    EXPECT_LT(child.r + child.b, 40);
}

TEST_F(RenderScreenshotTest, ManyRenderersOfOneMeshEachKeepTheirColourAndPlace) {
    auto* camGo = engine::GameObject::Create("Camera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 9;  // 40 pixels a unit
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::black();
    // More boxes than one batched draw holds, with a colour from each box's place in a grid.
    constexpr int kCols = 30, kRows = 15;
    auto colour = [](int c, int r) {
        return Color(static_cast<float>(c + 1) / kCols, static_cast<float>(r + 1) / kRows,
                     (c + r) % 2 ? 1.0f : 0.0f);
    };
    std::vector<std::pair<int, int>> cells;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) cells.emplace_back(c, r);
    for (auto [c, r] : cells) {
        auto* box =
            Box({static_cast<float>(c) - 14.5f, static_cast<float>(r) - 7, 0}, colour(c, r));
        box->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    }
    Step(1);
    Capture();
    EXPECT_EQ(renderer_->stats().meshRenderers, kCols * kRows);
    const engine::SceneLight& light = engine::Renderer::Light();
    for (auto [c, r] : cells) {
        int x = 640 + static_cast<int>((static_cast<float>(c) - 14.5f) * 40);
        int y = 360 + (r - 7) * 40;
        Rgb got = At(x, y), gap = At(x + 20, y);
        // The front face looks straight down -z: lit by the ambient and the light's share.
        float shade =
            light.ambient.r + light.color.r * std::max(0.0f, light.direction.normalized().z);
        Color want = colour(c, r);
        SCOPED_TRACE(testing::Message() << "box " << c << "," << r);
        EXPECT_NEAR(got.r, std::min(1.0f, want.r * shade) * 255, 3);
        EXPECT_NEAR(got.g, std::min(1.0f, want.g * shade) * 255, 3);
        EXPECT_NEAR(got.b, std::min(1.0f, want.b * shade) * 255, 3);
        EXPECT_LT(gap.r + gap.g + gap.b, 10) << "boxes must keep their own places";
    }
}

TEST_F(RenderScreenshotTest, TexturedAndPlainMaterialsDrawSideBySide) {
    BlackOrthographicCamera();
    // A 2x1 texture: left half blue, right half yellow, drawn without filtering.
    auto tex = engine::Texture::FromRGBA(2, 1, {0, 0, 255, 255, 255, 255, 0, 255});
    tex->linearFilter = false;
    auto* textured = Box({-3, 0, 0}, Color::white());
    textured->material()->mainTexture = tex;
    Box({3, 0, 0}, Color::red());

    Step(1);
    Capture();
    // Which half shows which texel is the box's uv layout; each half shows one of them.
    Rgb a = At(424 - 36, 360), b = At(424 + 36, 360), plain = At(856, 360);
    auto blue = [](Rgb p) { return p.b > 150 && p.r + p.g < 40; };
    auto yellow = [](Rgb p) { return p.r > 150 && p.g > 150 && p.b < 40; };
    EXPECT_TRUE((blue(a) && yellow(b)) || (yellow(a) && blue(b)))
        << a.r << "," << a.g << "," << a.b << " / " << b.r << "," << b.g << "," << b.b;
    EXPECT_GT(plain.r, 150);
    EXPECT_LT(plain.g + plain.b, 40);
}

// An image file's pixels are kept once, on the GPU; asked for again, they are read from the file.
TEST_F(RenderScreenshotTest, AnImageFilesPixelsLeaveTheCpuOnceDrawnAndComeBackWhenAskedFor) {
    const std::string file =
        (std::filesystem::temp_directory_path() / "dos-render-test-blue-yellow.png").string();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    const uint8_t texels[] = {0, 0, 255, 255, 255, 255, 0, 255};
    SDL_memcpy(s->pixels, texels, sizeof texels);
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    auto image = engine::Texture::LoadPNG(file);
    ASSERT_NE(image, nullptr);
    image->linearFilter = false;
    auto built = engine::Texture::FromRGBA(2, 1, {0, 0, 255, 255, 255, 255, 0, 255});
    BlackOrthographicCamera();
    Box({-3, 0, 0}, Color::white())->material()->mainTexture = image;
    Box({3, 0, 0}, Color::white())->material()->mainTexture = built;

    Step(1);
    EXPECT_FALSE(image->HoldsPixels());
    EXPECT_TRUE(built->HoldsPixels()) << "a texture made in memory has nowhere to come back from";
    Step(1);
    Capture();
    auto textured = [](Rgb p) { return p.b > 150 || (p.r > 150 && p.g > 150); };
    EXPECT_TRUE(textured(At(424 - 36, 360)) && textured(At(424 + 36, 360)));
    EXPECT_EQ(image->pixels(), built->pixels());
    EXPECT_TRUE(image->HoldsPixels());
    std::filesystem::remove(file);
}

// A round shape small on the screen is drawn from a simpler version of its mesh, chosen by its
// size on the screen under either kind of camera, and still covers the disc it should.
TEST_F(RenderScreenshotTest, ASphereSmallOnTheScreenDrawsFewerTrianglesAndTheSameDisc) {
    auto* camGo = engine::GameObject::Create("Camera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->backgroundColor = Color::black();
    auto* go = engine::GameObject::Create("Ball");
    go->AddComponent<engine::MeshFilter>()->SetMeshName("Sphere");
    go->AddComponent<engine::MeshRenderer>()->SetColor(Color::red());
    const int full = engine::Mesh::CreatePrimitive(engine::PrimitiveType::Sphere)->triangleCount();
    const auto& simpler =
        engine::Mesh::SimplerVersions(*engine::Mesh::CreatePrimitive(engine::PrimitiveType::Sphere));
    ASSERT_EQ(simpler.size(), 4u);
    struct Case {
        bool orthographic;
        float scale, distance;  // the ball's, and how far in front of the camera it is
        float pixels;           // its diameter on the screen
        int triangles;
    } cases[] = {
        // 72 pixels a unit.
        {true, 4.0f, 10, 288, full},
        {true, 0.4f, 10, 28.8f, simpler[0].mesh->triangleCount()},
        {true, 0.2f, 10, 14.4f, simpler[1].mesh->triangleCount()},
        {true, 0.05f, 10, 3.6f, simpler[3].mesh->triangleCount()},
        // 60 degrees high: 360 / tan 30 pixels a unit at a unit's depth; the ball's nearest
        // side is half its box nearer.
        {false, 1.0f, 100.5f, 623.5f / 100, simpler[2].mesh->triangleCount()},
        {false, 1.0f, 150.5f, 623.5f / 150, simpler[3].mesh->triangleCount()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixels << " pixels across");
        cam->orthographic = c.orthographic;
        cam->orthographicSize = 5;
        cam->farClipPlane = 1000;
        go->transform()->SetLocalScale({c.scale, c.scale, c.scale});
        go->transform()->SetPosition({0, 0, c.distance - 10});
        Step(1);
        Capture();
        EXPECT_EQ(renderer_->stats().meshTriangles, c.triangles);
        if (c.pixels < 20) continue;  // too few pixels to weigh the disc
        int covered = 0;
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 1280; ++x) covered += At(x, y).r > 20;
        const float disc = engine::Mathf::PI * c.pixels * c.pixels / 4;
        EXPECT_NEAR(covered, disc, disc * 0.05f);
    }
}

TEST_F(RenderScreenshotTest, PlainBoxesShadeEveryFaceAsTexturedOnesDo) {
    // Plain boxes draw from their shared corners, with each face's normal found in the fragment
    // shader; textured ones carry the mesh's normals. With a white texture the two must match
    // on every face, whichever way it turns, under a perspective view.
    auto* camGo = engine::GameObject::Create("Camera");
    camGo->transform()->SetPosition({0, 1, -12});
    camGo->transform()->SetEulerAngles({5, 0, 0});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::black();
    const Vector3 turns[] = {{0, 0, 0},      {30, 45, 0},    {-40, 20, 15},
                             {160, -30, 70}, {80, 200, -25}, {10, 100, 190}};
    std::vector<engine::MeshRenderer*> boxes;
    for (int i = 0; i < 6; ++i) {
        auto* r = Box({static_cast<float>(i % 3 - 1) * 4.5f, i < 3 ? 2.2f : -2.2f, 0},
                      Color(0.9f, 0.7f, 0.5f));
        r->transform()->SetEulerAngles(turns[i]);
        // The last one is mirrored: it shows its inside, lit by the mesh's normals.
        r->transform()->SetLocalScale({i == 5 ? -1.6f : 1.6f, 1.1f, 2.0f});
        boxes.push_back(r);
    }
    Step(1);
    Capture();
    const std::vector<uint8_t> plain = pixels_;
    auto white = engine::Texture::FromRGBA(1, 1, {255, 255, 255, 255});
    for (auto* r : boxes) r->material()->mainTexture = white;
    Step(1);
    Capture();

    int covered = 0, differing = 0;
    std::vector<int> shades;  // distinct red levels on the boxes
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        if (plain[i] + plain[i + 1] + plain[i + 2] == 0) continue;
        ++covered;
        int worst = 0;
        for (size_t k = 0; k < 3; ++k)
            worst = std::max(worst, std::abs(plain[i + k] - pixels_[i + k]));
        if (worst > 2) ++differing;
        int r = plain[i];
        if (std::none_of(shades.begin(), shades.end(), [&](int s) { return std::abs(s - r) < 6; }))
            shades.push_back(r);
    }
    EXPECT_GT(covered, 20000);
    // A silhouette pixel may go either way between the two shader builds.
    EXPECT_LT(differing, covered / 500) << differing << " of " << covered << " pixels differ";
    EXPECT_GE(shades.size(), 5u) << "the faces must show several shades";
}

class NullRendererTest : public testsupport::EngineTest {};

TEST_F(NullRendererTest, BuildsNoCanvasDrawListsAndReadsNoPixels) {
    engine::Renderer* r = engine::Renderer::Install(nullptr);
    ASSERT_TRUE(r->IsNull());
    int calls = 0;
    engine::SetCanvasSource([&](int, int, std::vector<engine::CanvasDraw>&) { ++calls; });
    engine::Camera::SetScreenSize(1280, 720);
    Step(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(r->stats().canvases, 0);
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    EXPECT_FALSE(r->ReadPixels(w, h, px));
    engine::SetCanvasSource(nullptr);
    engine::Renderer::Uninstall();
}

}  // namespace

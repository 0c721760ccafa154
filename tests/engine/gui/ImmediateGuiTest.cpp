// The immediate-mode UI: the merged font carries the Chinese labels, OnGUI draws through ImGui in
// an offscreen window (checked by regions, not a golden image), pointer capture, headless runs.
#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/gui/ImmediateGui.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "support/TapDriver.h"

namespace {

constexpr ImWchar kDiao = 0x8C03;  // 调
constexpr ImWchar kShi = 0x8BD5;   // 试
constexpr ImWchar kRare = 0x9F98;  // 龘, outside the common set

struct Rgb {
    int r, g, b;
};

class GuiProbe : public engine::Behaviour {
public:
    int calls = 0;
    std::function<void()> draw;

protected:
    void OnGUI() override {
        ++calls;
        if (draw) draw();
    }
};

// The debug window with a red button, at a known place.
void DrawDebugWindow() {
    ImGui::SetNextWindowPos(ImVec2(100, 100));
    ImGui::SetNextWindowSize(ImVec2(400, 300));
    ImGui::Begin("调试");
    ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(1, 0, 0, 1));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ImVec4(1, 0, 0, 1));
    ImGui::Button("加钱", ImVec2(200, 100));
    ImGui::PopStyleColor(2);
    ImGui::End();
}

TEST(ImmediateGuiFontTest, MergedAtlasHasLatinAndChineseGlyphs) {
    ImFontAtlas atlas;
    ASSERT_TRUE(engine::ImmediateGui::AddFonts(atlas));
    ASSERT_TRUE(atlas.IsBuilt());
    ASSERT_EQ(atlas.Fonts.Size, 1) << "the Chinese font must merge into the one font";
    ImFont* font = atlas.Fonts[0];
    EXPECT_NE(font->FindGlyphNoFallback('A'), nullptr);
    EXPECT_NE(font->FindGlyphNoFallback(kDiao), nullptr);
    EXPECT_NE(font->FindGlyphNoFallback(kShi), nullptr);
    EXPECT_EQ(font->FindGlyphNoFallback(kRare), nullptr);
    // The Chinese glyphs are real shapes, not empty boxes.
    const ImFontGlyph* g = font->FindGlyphNoFallback(kDiao);
    ASSERT_NE(g, nullptr);
    EXPECT_GT(g->X1 - g->X0, 4.0f);
    EXPECT_GT(g->Y1 - g->Y0, 4.0f);

    // Characters a label needs beyond the common set are added on request.
    engine::ImmediateGui::AddGlyphs("龘");
    ImFontAtlas more;
    ASSERT_TRUE(engine::ImmediateGui::AddFonts(more));
    EXPECT_NE(more.Fonts[0]->FindGlyphNoFallback(kRare), nullptr);
    EXPECT_NE(more.Fonts[0]->FindGlyphNoFallback(kDiao), nullptr);
}

class ImmediateGuiHeadlessTest : public testsupport::EngineTest {};

TEST_F(ImmediateGuiHeadlessTest, WithoutAWindowOnGuiIsNeverCalled) {
    engine::Renderer::Install(nullptr);
    auto* probe = engine::GameObject::Create("Gui")->AddComponent<GuiProbe>();
    probe->draw = DrawDebugWindow;
    Step(3);
    EXPECT_EQ(probe->calls, 0);
    EXPECT_FALSE(engine::ImmediateGui::Installed());
    EXPECT_FALSE(engine::ImmediateGui::WantsPointer());
    engine::ImmediateGui::Uninstall();  // harmless when not installed
    engine::Renderer::Uninstall();
}

class ImmediateGuiRenderTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        window_ = engine::Window::Open("gui test", 1280, 720, error);
        if (!window_) GTEST_SKIP() << "no OpenGL context: " << error;
        renderer_ = engine::Renderer::Install(window_.get());
        if (renderer_->IsNull()) GTEST_SKIP() << "the OpenGL renderer did not start";
        ASSERT_TRUE(engine::ImmediateGui::Install(*window_));

        auto* camGo = engine::GameObject::Create("Camera");
        camGo->transform()->SetPosition({0, 0, -10});
        auto* cam = camGo->AddComponent<engine::Camera>();
        cam->clearFlags = engine::CameraClearFlags::SolidColor;
        cam->backgroundColor = engine::Color::blue();
        probe_ = engine::GameObject::Create("Gui")->AddComponent<GuiProbe>();
        probe_->draw = DrawDebugWindow;
    }
    void TearDown() override {
        engine::ImmediateGui::Uninstall();
        EngineTest::TearDown();
        engine::Renderer::Uninstall();
        window_.reset();
    }
    // (x, y) in screen pixels from the top left, as ImGui places windows.
    Rgb At(int x, int y) const {
        size_t i = (static_cast<size_t>(y) * w_ + x) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    void Capture() {
        ASSERT_TRUE(renderer_->ReadPixels(w_, h_, pixels_));
        ASSERT_EQ(w_, 1280);
        ASSERT_EQ(h_, 720);
    }
    void MoveMouse(int x, int y) {
        SDL_WarpMouseInWindow(window_->sdlWindow(), x, y);
        window_->PumpEvents();
    }

    std::unique_ptr<engine::Window> window_;
    engine::Renderer* renderer_ = nullptr;
    GuiProbe* probe_ = nullptr;
    int w_ = 0, h_ = 0;
    std::vector<uint8_t> pixels_;
};

TEST_F(ImmediateGuiRenderTest, OnGuiWindowAndButtonAreDrawnOverTheScene) {
    Step(2);  // ImGui sizes a new window's contents on its first frame
    EXPECT_EQ(probe_->calls, 2);
    Capture();

    // Inside the window, away from the button: ImGui's dark background, not the camera's blue.
    Rgb body = At(450, 350);
    EXPECT_LT(body.b, 120) << "window body not drawn";
    EXPECT_LT(body.r + body.g, 120);
    // The button sits under the title bar at the window's left padding.
    int redPixels = 0;
    for (int y = 120; y < 260; y += 4)
        for (int x = 100; x < 340; x += 4) {
            Rgb p = At(x, y);
            if (p.r > 200 && p.g < 80 && p.b < 80) ++redPixels;
        }
    EXPECT_GT(redPixels, 600) << "the red button was not drawn";
    // The title bar carries text (the label's glyphs) in a light colour.
    int textPixels = 0;
    for (int y = 100; y < 120; ++y)
        for (int x = 100; x < 200; ++x) {
            Rgb p = At(x, y);
            if (p.r > 180 && p.g > 180 && p.b > 180) ++textPixels;
        }
    EXPECT_GT(textPixels, 10) << "no title text";
    // Outside the window the scene shows.
    Rgb outside = At(800, 600);
    EXPECT_GT(outside.b, 200);
    EXPECT_LT(outside.r + outside.g, 20);

    // The installed font is the merged one.
    ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
    EXPECT_NE(font->FindGlyphNoFallback(kDiao), nullptr);
    EXPECT_NE(font->FindGlyphNoFallback(kShi), nullptr);
    // Drawn from the GL texture, the atlas keeps neither its pixels nor the font files.
    const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    EXPECT_EQ(atlas.TexPixelsAlpha8, nullptr);
    EXPECT_EQ(atlas.TexPixelsRGBA32, nullptr);
    EXPECT_TRUE(atlas.ConfigData.empty());
}

TEST_F(ImmediateGuiRenderTest, TextureIsDrawnInItsScreenRectangleAndOnlyDuringOnGui) {
    std::vector<uint8_t> red(8 * 8 * 4);
    for (size_t i = 0; i < red.size(); i += 4) red[i] = red[i + 3] = 255;
    auto texture = engine::Texture::FromRGBA(8, 8, red);
    EXPECT_FALSE(engine::ImmediateGui::DrawTexture(texture, {0, 0, 8, 8})) << "outside a frame";
    bool drawn = false;
    probe_->draw = [&] { drawn = engine::ImmediateGui::DrawTexture(texture, {600, 300, 100, 50}); };
    Step(1);
    EXPECT_TRUE(drawn);
    Capture();
    Rgb inside = At(650, 325);
    EXPECT_GT(inside.r, 200);
    EXPECT_LT(inside.b, 40);
    Rgb outside = At(590, 325);
    EXPECT_GT(outside.b, 200) << "the texture spilled out of its rectangle";
    Rgb below = At(650, 355);
    EXPECT_GT(below.b, 200);
}

TEST_F(ImmediateGuiRenderTest, HiddenSystemCursorStaysHiddenAcrossFrames) {
    engine::ImmediateGui::SetSystemCursorVisible(false);
    Step(2);  // ImGui's backend would show the pointer again each frame
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    EXPECT_FALSE(engine::ImmediateGui::SystemCursorVisible());
    engine::ImmediateGui::SetSystemCursorVisible(true);
    Step(1);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(ImmediateGuiRenderTest, PointerOverTheWindowIsClaimed) {
    MoveMouse(300, 300);
    // ImGui's SDL backend reads the pointer only from the window that has the mouse focus, which
    // the offscreen driver never gives.
    if (SDL_GetMouseFocus() != window_->sdlWindow())
        GTEST_SKIP() << "the video driver gives the window no mouse focus";
    Step(2);
    EXPECT_TRUE(engine::ImmediateGui::WantsPointer());
    MoveMouse(900, 600);
    Step(2);
    EXPECT_FALSE(engine::ImmediateGui::WantsPointer());
}

TEST_F(ImmediateGuiRenderTest, InjectedTapsPressAButtonOnlyOverIt) {
    if (SDL_GetMouseFocus() == window_->sdlWindow())
        GTEST_SKIP() << "the system pointer is over the window and drives ImGui";
    int presses = 0;
    probe_->draw = [&] {
        ImGui::SetNextWindowPos(ImVec2(100, 100));
        ImGui::Begin("调试", nullptr, ImGuiWindowFlags_NoDecoration);
        if (ImGui::Button("加钱", ImVec2(200, 100))) ++presses;  // from about (108, 108)
        ImGui::End();
    };
    Step(2);
    testsupport::TapDriver taps;
    // Engine input has its origin at the bottom left: ImGui's (200, 150) is (200, 570).
    ASSERT_TRUE(taps.Tap(engine::Vector2{200, 570}));
    EXPECT_EQ(presses, 1);
    ASSERT_TRUE(taps.Tap(engine::Vector2{600, 570}));
    ASSERT_TRUE(taps.Tap(engine::Vector2{200, 300}));
    EXPECT_EQ(presses, 1) << "taps beside the button press nothing";
}

TEST_F(ImmediateGuiRenderTest, ATapOnAWindowIsNotTheGamesEvenWithoutHoveringFirst) {
    if (SDL_GetMouseFocus() == window_->sdlWindow())
        GTEST_SKIP() << "the system pointer is over the window and drives ImGui";
    // A game button over the whole screen, under the debug window.
    auto* canvas = engine::RectTransform::Create("Canvas");
    canvas->gameObject()->AddComponent<engine::Canvas>();
    auto* cover = engine::RectTransform::Create("Cover", canvas);
    cover->SetAnchorMin({0, 0});
    cover->SetAnchorMax({1, 1});
    cover->SetSizeDelta({0, 0});
    cover->gameObject()->AddComponent<engine::Image>();
    int gameClicks = 0;
    cover->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([&] { ++gameClicks; });
    int windowPresses = 0;
    probe_->draw = [&] {
        ImGui::SetNextWindowPos(ImVec2(100, 100));
        ImGui::Begin("调试", nullptr, ImGuiWindowFlags_NoDecoration);
        if (ImGui::Button("加钱", ImVec2(200, 100))) ++windowPresses;
        ImGui::End();
    };
    Step(2);
    testsupport::TapDriver taps;
    ASSERT_TRUE(taps.Tap(engine::Vector2{200, 570}));  // on the ImGui button
    EXPECT_EQ(windowPresses, 1);
    EXPECT_EQ(gameClicks, 0) << "the press went to the game under the window as well";
    ASSERT_TRUE(taps.Tap(engine::Vector2{900, 200}));  // beside the window
    EXPECT_EQ(gameClicks, 1);
    EXPECT_EQ(windowPresses, 1);
    // Where ImGui's unused default window would lie (from 60, 60): nothing of ImGui is there.
    ASSERT_TRUE(taps.Tap(engine::Vector2{80, 640}));
    EXPECT_EQ(gameClicks, 2);
}

TEST_F(ImmediateGuiRenderTest, GlyphsAskedForWhileInstalledAreInTheFontFromTheNextFrame) {
    constexpr ImWchar kWu = 0x6664;  // 晤, outside the common set
    if (ImGui::GetIO().Fonts->Fonts[0]->FindGlyphNoFallback(kWu))
        GTEST_SKIP() << "an earlier test of this run asked for the glyph already";
    Step(1);
    engine::ImmediateGui::AddGlyphs("开始会晤");
    Step(1);
    EXPECT_NE(ImGui::GetIO().Fonts->Fonts[0]->FindGlyphNoFallback(kWu), nullptr);
    EXPECT_NE(ImGui::GetIO().Fonts->Fonts[0]->FindGlyphNoFallback(kDiao), nullptr);
    EXPECT_EQ(probe_->calls, 2);
    Capture();  // the new atlas texture draws: the red button is still there
    int redPixels = 0;
    for (int y = 120; y < 260; y += 4)
        for (int x = 100; x < 340; x += 4) {
            Rgb p = At(x, y);
            if (p.r > 200 && p.g < 80 && p.b < 80) ++redPixels;
        }
    EXPECT_GT(redPixels, 600);
}

TEST_F(ImmediateGuiRenderTest, UnbalancedOnGuiIsRecoveredAndLogged) {
    engine::LogCapture log;
    probe_->draw = [] { ImGui::Begin("未结束"); };  // no End
    Step(2);
    EXPECT_GE(log.Count(engine::LogLevel::Warning, "unbalanced"), 1);
    probe_->draw = DrawDebugWindow;
    Step(1);
    EXPECT_EQ(probe_->calls, 3);
}

TEST_F(ImmediateGuiRenderTest, UninstallStopsTheOnGuiPass) {
    Step(1);
    engine::ImmediateGui::Uninstall();
    EXPECT_FALSE(engine::ImmediateGui::Installed());
    Step(1);
    EXPECT_EQ(probe_->calls, 1);
    EXPECT_FALSE(engine::ImmediateGui::WantsPointer());
}

}  // namespace

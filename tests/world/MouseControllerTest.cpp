// The video build's drawn pointer: off in the other builds, the system pointer hidden and the
// pressed look while the button is held in the video build, its place on screen, and the system
// pointer given back when it is switched off.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/gui/ImmediateGui.h"
#include "engine/input/Input.h"
#include "engine/platform/Cursor.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"
#include "state/GameConfig.h"
#include "support/EngineFixture.h"
#include "world/MouseController.h"

namespace {

class MouseControllerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Input::Reset();
        engine::Cursor::Reset();
        engine::Camera::SetScreenSize(1280, 720);
    }
    void TearDown() override {
        GameConfig::SetLaunchBuildType(std::nullopt);
        engine::Cursor::Reset();
        engine::Input::Reset();
        EngineTest::TearDown();
    }
    MouseController* Start(std::optional<EBuildType> build) {
        GameConfig::SetLaunchBuildType(build);
        auto* mouse =
            engine::GameObject::Create("MouseController")->AddComponent<MouseController>();
        Step();
        return mouse;
    }
};

TEST_F(MouseControllerTest, OutsideTheVideoBuildItSwitchesItselfOff) {
    for (std::optional<EBuildType> build :
         {std::optional<EBuildType>{}, std::optional{EBuildType::APK},
          std::optional{EBuildType::Test}}) {
        MouseController* mouse = Start(build);
        EXPECT_FALSE(mouse->enabled());
        EXPECT_EQ(mouse->cursor(), nullptr);
        EXPECT_TRUE(engine::Cursor::visible());
    }
}

TEST_F(MouseControllerTest, TheVideoBuildHidesTheSystemPointerAndShowsThePressedLook) {
    MouseController* mouse = Start(EBuildType::Video);
    ASSERT_TRUE(mouse->enabled());
    EXPECT_FALSE(engine::Cursor::visible());
    auto normal = engine::Resources::LoadTexture("cursor_normal");
    auto click = engine::Resources::LoadTexture("cursor_click");
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(mouse->cursor(), normal);
    engine::Input::InjectMouseButton(0, true);
    Step();
    EXPECT_EQ(mouse->cursor(), click);
    engine::Input::InjectMouseButton(0, false);
    Step();
    EXPECT_EQ(mouse->cursor(), normal);

    mouse->SetEnabled(false);
    EXPECT_TRUE(engine::Cursor::visible());
}

// The picture's corner is the pointer less the offset, counted from the top of the screen.
TEST_F(MouseControllerTest, ThePictureSitsAtThePointerLessTheOffset) {
    MouseController* mouse = Start(EBuildType::Video);
    engine::Input::InjectMousePosition({100, 200});
    Step();
    engine::Rect r = mouse->CursorRect();
    EXPECT_FLOAT_EQ(r.x, 100 - 50);
    EXPECT_FLOAT_EQ(r.y, 720 - 200 - 50);
    EXPECT_FLOAT_EQ(r.width, 100);
    EXPECT_FLOAT_EQ(r.height, 100);
}

// In a window the pointer's picture is drawn over the scene where the pointer is.
TEST_F(MouseControllerTest, TheVideoBuildDrawsItsPointerInAWindow) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    std::unique_ptr<engine::Window> window = engine::Window::Open("cursor test", 1280, 720, error);
    if (!window) GTEST_SKIP() << "no OpenGL context: " << error;
    engine::Renderer* renderer = engine::Renderer::Install(window.get());
    if (renderer->IsNull()) GTEST_SKIP() << "the OpenGL renderer did not start";
    ASSERT_TRUE(engine::ImmediateGui::Install(*window));
    auto* cam = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = engine::Color::blue();
    MouseController* mouse = Start(EBuildType::Video);
    engine::Input::InjectMousePosition({300, 400});
    Step(2);
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->ReadPixels(w, h, pixels));
    auto notBlue = [&](int x0, int y0, int size) {
        int n = 0;
        for (int y = y0; y < y0 + size; ++y)
            for (int x = x0; x < x0 + size; ++x) {
                size_t i = (static_cast<size_t>(y) * w + x) * 4;
                if (pixels[i] > 100 || pixels[i + 1] > 100) ++n;
            }
        return n;
    };
    engine::Rect r = mouse->CursorRect();
    EXPECT_GT(notBlue(static_cast<int>(r.x), static_cast<int>(r.y), 100), 500);
    EXPECT_EQ(notBlue(800, 100, 100), 0);
    engine::ImmediateGui::Uninstall();
    engine::Engine::ResetWorld();
    engine::Renderer::Uninstall();
}

}  // namespace

// The video build's drawn pointer: off in the other builds, the system pointer hidden and the
// pressed look while the button is held in the video build, its place on screen, and the system
// pointer given back when it is switched off.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Cursor.h"
#include "engine/render/Camera.h"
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

}  // namespace

// The video build's cursor: which texture is drawn with the button up and down, the system
// pointer hidden while the component lives, and nothing at all in the other builds. Headless:
// the drawing itself is checked with the immediate-mode pass in tests/engine/gui.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/gui/ImmediateGui.h"
#include "engine/input/Input.h"
#include "engine/render/Resources.h"
#include "state/GameConfig.h"
#include "support/EngineFixture.h"
#include "world/MouseController.h"

namespace {

class MouseControllerTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        GameConfig::SetLaunchBuildType(std::nullopt);
        engine::ImmediateGui::SetSystemCursorVisible(true);
        engine::Input::Reset();
        EngineTest::TearDown();
    }
    MouseController* Make() {
        auto* mouse = engine::GameObject::Create("Mouse")->AddComponent<MouseController>();
        Step();
        return mouse;
    }
};

TEST_F(MouseControllerTest, VideoBuildDrawsItsOwnCursorAndSwapsItWhileTheButtonIsHeld) {
    GameConfig::SetLaunchBuildType(EBuildType::Video);
    MouseController* mouse = Make();
    EXPECT_TRUE(mouse->enabled());
    EXPECT_FALSE(engine::ImmediateGui::SystemCursorVisible());
    auto normal = engine::Resources::LoadTexture("cursor_normal");
    auto click = engine::Resources::LoadTexture("cursor_click");
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(mouse->cursor(), normal.get());
    engine::Input::InjectMouseButton(0, true);
    Step();
    EXPECT_EQ(mouse->cursor(), click.get());
    engine::Input::InjectMouseButton(0, false);
    Step();
    EXPECT_EQ(mouse->cursor(), normal.get());
    engine::Object::DestroyImmediate(mouse->gameObject());
    EXPECT_TRUE(engine::ImmediateGui::SystemCursorVisible()) << "the pointer stayed hidden";
}

TEST_F(MouseControllerTest, OtherBuildsSwitchItOffAndKeepTheSystemPointer) {
    for (EBuildType build : {EBuildType::APK, EBuildType::Test}) {
        GameConfig::SetLaunchBuildType(build);
        MouseController* mouse = Make();
        EXPECT_FALSE(mouse->enabled());
        EXPECT_EQ(mouse->cursor(), nullptr);
        EXPECT_TRUE(engine::ImmediateGui::SystemCursorVisible());
    }
}

}  // namespace

// The frame-rate overlay: its rate is the mean of the real-time frame rates of each second
// (game pauses do not touch it), its label is the whole number in the red, 50-pixel markup, and
// in an offscreen window the immediate-mode pass draws it red and that tall in the bottom right.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gui/ImmediateGui.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "support/EngineFixture.h"
#include "ui/FpsText.h"

namespace {

// For 60 this gives "<color=#ff0000><size=50>60</size></color>", compared character by character
// with the overlay's label.
std::string Markup(int fps) {
    return "<color=#ff0000><size=50>" + std::to_string(fps) + "</size></color>";
}

class FpsTextTest : public testsupport::EngineTest {
protected:
    // The object belongs to the world, so the pointer holds until the next ResetWorld.
    FpsText* MakeOverlay() {
        return engine::GameObject::Create("GameConfig")->AddComponent<FpsText>();
    }
};

TEST_F(FpsTextTest, ShowsTheMeanRealFrameRateOfEachSecond) {
    struct Case {
        const char* name;
        float dt;
        bool paused;
        int shown;
    };
    const Case cases[] = {
        {"sixty frames a second", 1.0f / 60, false, 60},
        {"thirty frames a second", 1.0f / 30, false, 30},
        {"a paused game still counts its frames", 1.0f / 30, true, 30},
        {"twenty-four frames a second", 1.0f / 24, false, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world gives each case a new overlay, which starts again at 60 with no samples
        // from the case before.
        engine::Engine::ResetWorld();
        // The hold ends when the object leaves its scope, so a paused case does not pause the next
        // one.
        engine::TimePause pause;
        if (c.paused) pause.Hold();
        FpsText* overlay = MakeOverlay();
        Step(1, c.dt);
        EXPECT_EQ(overlay->LabelText(), Markup(60)) << "60 until a second has been sampled";
        // Slightly over a second, so that the first sampling period is complete after rounding to
        // whole frames: at 1/24 s, 25.2 frames become 25, or about 1.04 s.
        StepSeconds(1.05f, c.dt);
        EXPECT_NEAR(overlay->curFps, static_cast<float>(c.shown), 0.01f);
        EXPECT_EQ(overlay->LabelText(), Markup(c.shown));
    }
}

TEST_F(FpsTextTest, AFrameAtTheSameRealMomentAddsNoInfiniteRate) {
    FpsText* overlay = MakeOverlay();
    Step(1, 1.0f / 30);
    // A frame of zero length would have the rate 1 / 0, and one infinite sample would make the
    // mean of its second infinite. Forty pairs last 40 / 30 = 1.33 s, enough to finish a sampling
    // period that contains such frames.
    for (int i = 0; i < 40; ++i) {
        Step(1, 1.0f / 30);
        Step(1, 0.0f);
    }
    EXPECT_NEAR(overlay->curFps, 30, 0.01f);
    EXPECT_EQ(overlay->LabelText(), Markup(30));
}

class FpsTextDrawTest : public testsupport::EngineTest {
protected:
    static constexpr int kW = 1280, kH = 720;
    void SetUp() override {
        EngineTest::SetUp();
        // The last argument 0 keeps a driver already chosen in the environment. It has to be set
        // before the window opens, when SDL picks its driver.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        window_ = engine::Window::Open("overlay test", kW, kH, error);
        // GoogleTest still calls TearDown after a skip here, so TearDown also runs with a null
        // window.
        if (!window_) GTEST_SKIP() << "no OpenGL context: " << error;
        renderer_ = engine::Renderer::Install(window_.get());
        if (renderer_->IsNull()) GTEST_SKIP() << "the OpenGL renderer did not start";
        ASSERT_TRUE(engine::ImmediateGui::Install(*window_));
        // A camera clearing to black leaves the label as the sole source of coloured pixels.
        auto* cam = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        cam->clearFlags = engine::CameraClearFlags::SolidColor;
        cam->backgroundColor = engine::Color::black();
    }
    // Goes against the order of SetUp: the window is released last, after the renderer and the
    // immediate-mode pass that were installed on it.
    void TearDown() override {
        engine::ImmediateGui::Uninstall();
        EngineTest::TearDown();
        engine::Renderer::Uninstall();
        window_.reset();
    }
    std::unique_ptr<engine::Window> window_;
    engine::Renderer* renderer_ = nullptr;
};

TEST_F(FpsTextDrawTest, TheLabelIsRedAndFiftyPixelsHighInTheBottomRightCorner) {
    engine::GameObject::Create("GameConfig")->AddComponent<FpsText>();
    // Two frames are far less than a second, so the label still reads its starting 60; the width
    // check below relies on two digits.
    Step(2);
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    ASSERT_TRUE(renderer_->ReadPixels(w, h, px));
    ASSERT_EQ(w, kW);
    ASSERT_EQ(h, kH);
    // Rows from the top, as the label's rectangle is given.
    int red = 0, other = 0, top = kH, bottom = -1, left = kW;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // Four bytes a pixel, row after row: the last pixel, x 1279 and y 719, starts at (719
            // * 1280 + 1279) * 4 = 3686396.
            const uint8_t* p = &px[(static_cast<size_t>(y) * kW + x) * 4];
            if (p[0] > 150 && p[1] < 60 && p[2] < 60) {
                ++red;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
            } else if (p[1] > 60 || p[2] > 60) {  // edges of the red glyphs are darker red
                ++other;
            }
        }
    ASSERT_GT(red, 100) << "no red label";
    EXPECT_EQ(other, 0) << "nothing but the red label is drawn";
    // Rows count downwards, so the topmost red pixel must be at 660 or lower on the screen. A
    // height of 30 rows is out of reach for digits of size 20, and the left limit is 1280 - 120 =
    // 1160.
    EXPECT_GE(top, kH - 60) << "the label starts at the top of its rectangle";
    EXPECT_GE(bottom - top, 30) << "the digits are drawn at the markup's 50, not the style's 20";
    EXPECT_GT(left, kW - 120) << "two digits aligned to the right edge";
}

}  // namespace

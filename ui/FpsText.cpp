// FpsText: sampling the frame rate on real time and drawing its marked-up label.
#include "ui/FpsText.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

void FpsText::Reflect(engine::Fields<FpsText>& f) {
    f("updateInterval", &FpsText::updateInterval);
    f("curFps", &FpsText::curFps);
}

void FpsText::Start() {
    timeRemaining = updateInterval;
    lastSample = engine::Time::realtimeSinceStartup();
    SetLabel();
}

void FpsText::Update() {
    const float now = engine::Time::realtimeSinceStartup();
    const float dt = now - lastSample;
    // Two frames at the same real moment would add an infinite rate; such a frame is skipped.
    if (dt <= 0) return;
    ++frames;
    lastSample = now;
    timeRemaining -= dt;
    accumulated += 1.0f / dt;
    if (timeRemaining > 0) return;
    curFps = accumulated / frames;
    timeRemaining = updateInterval;
    accumulated = 0;
    frames = 0;
    SetLabel();
}

// Aligned to the upper right of its rectangle, so the number grows to the left; bold is drawn
// as a second pass one pixel to the right.
void FpsText::OnGUI() {
    ImFont* font = ImGui::GetFont();
    const engine::Vector2Int screen = engine::Camera::ScreenSize();
    const float right = static_cast<float>(screen.x) - kLabelLeftFromRight + kLabelWidth;
    const float top = static_cast<float>(screen.y) - kLabelTopFromBottom;
    float textWidth = 0;
    for (const engine::RichTextRun& run : runs_)
        textWidth +=
            font->CalcTextSizeA(static_cast<float>(run.size), FLT_MAX, 0, run.text.c_str()).x;
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    float left = right - textWidth;
    for (const engine::RichTextRun& run : runs_) {
        const auto size = static_cast<float>(run.size);
        const ImU32 color = ImGui::ColorConvertFloat4ToU32(
            ImVec4(run.color.r, run.color.g, run.color.b, run.color.a));
        for (float bold : {0.0f, 1.0f})
            draw->AddText(font, size, ImVec2(left + bold, top), color, run.text.c_str());
        left += font->CalcTextSizeA(size, FLT_MAX, 0, run.text.c_str()).x;
    }
}

void FpsText::SetLabel() {
    // A rate that is not finite shows as 0.
    constexpr float kMostShown = 1e6f;
    const int whole = std::isfinite(curFps)
                          ? static_cast<int>(std::lround(std::clamp(curFps, 0.0f, kMostShown)))
                          : 0;
    if (whole == shownFps_) return;
    shownFps_ = whole;
    label_ = fmt::format(fmt::runtime(kLabelMarkup), whole);
    runs_ = engine::RichText::Parse(label_, engine::Color::white(), kLabelFontSize);
}

ENGINE_REGISTER_COMPONENT(FpsText)

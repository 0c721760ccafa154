// GameDebugger: the build check, the row layout, the ImGui drawing and the rows' actions.
#include "ui/GameDebugger.h"

#include <imgui.h>

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/gui/ImmediateGui.h"
#include "engine/render/Camera.h"
#include "framework/common/Format.h"
#include "state/GameData.h"
#include "state/Money.h"
#include "ui/UI_Document.h"
#include "ui/View_MainUI.h"
#include "ui/View_OfflineEarningsPopup.h"
#include "ui/View_TopUI.h"
#include "world/CurrentBuildType.h"
#include "world/ExpManager.h"
#include "world/PerspectiveCameraControl.h"
#include "world/StationEntity.h"
#include "world/StationManager.h"

namespace {

// One row of the open panel: its place in the column, the name of its ImGui window, its label
// and what a press does.
struct DebugRow {
    // Counted in steps of y from the top of the screen. Row 0 would touch the top edge.
    int row;
    const char* window;
    const char* label;
    // A pointer to a member function, so it runs only through an object, as DrawOpenPanel does
    // with this->*.
    void (GameDebugger::*action)();
};

// Both the drawing and the glyph loading walk this table, so a new button needs only a new line
// here. Row 6 is left out, which shows as a gap between the camera button and the grants. Each
// window name must differ from the others, since ImGui tells windows apart by name and two equal
// ones would be merged into one.
constexpr DebugRow kRows[] = {
    {4, "##GameDebugger.language", "切换语言", &GameDebugger::ToggleLanguage},
    {5, "##GameDebugger.camera", "重置相机位置", &GameDebugger::ResetCameraPosition},
    {7, "##GameDebugger.money", "金钱 x100", &GameDebugger::MultiplyMoney},
    {8, "##GameDebugger.gems", "钻石 +10", &GameDebugger::AddGems},
    {9, "##GameDebugger.offline", "离线收益5分钟", &GameDebugger::FakeFiveMinutesAway},
    {10, "##GameDebugger.document", "已处理文件 +1", &GameDebugger::SignOneDocument},
    {11, "##GameDebugger.reception", "开始会晤", &GameDebugger::StartReception},
    {12, "##GameDebugger.exp", "经验 +20", &GameDebugger::AddExperience},
};
constexpr int kToggleRow = 3;
// The same height as the language button, but no overlap: SpeedButtonRect starts at the left edge
// of the screen and the column at 0.7 of its width.
constexpr int kSpeedRow = 4;

// A button alone in a borderless window of its own rectangle, so that the pointer is the
// panel's only over its buttons. `id` names the window; the label may change under it.
bool DrawButton(const char* id, std::string_view label, engine::Rect r, float fontSize) {
    // Position and size apply to the next Begin only, so both have to be set before it on each
    // pass.
    ImGui::SetNextWindowPos(ImVec2(r.x, r.y));
    ImGui::SetNextWindowSize(ImVec2(r.width, r.height));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    // ImGui's default minimum window size is 32 by 32 pixels, which would stretch a low row: on a
    // screen 800 pixels high a button is 24 pixels high.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1, 1));
    constexpr ImGuiWindowFlags kFlags =
        ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
        ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoNav;
    bool pressed = false;
    if (ImGui::Begin(id, nullptr, kFlags)) {
        // A size of 0 (a screen under 67 pixels high) is the font's own size, as in a style.
        if (fontSize > 0) ImGui::SetWindowFontScale(fontSize / ImGui::GetFont()->FontSize);
        // ImGui reads the label as a C string, so the view must end at a null character, as the
        // literals and speedLabel_ do.
        pressed = ImGui::Button(label.data(), ImVec2(r.width, r.height));
    }
    // ImGui wants End after each Begin, even one that returned false, so it stands outside the if.
    ImGui::End();
    // The count must match the three pushes above, or the style leaks into the windows drawn next.
    ImGui::PopStyleVar(3);
    return pressed;
}

}  // namespace

void GameDebugger::Reflect(engine::Fields<GameDebugger>& f) {
    f("OpenGM", &GameDebugger::OpenGM);
    f("debugLanguage", &GameDebugger::debugLanguage);
    f("gameSpeed", &GameDebugger::gameSpeed);
}

int GameDebugger::ButtonFontSize(float screenHeight) {
    // Rounded down: a height of 1334 gives 20, 1920 gives 28 (from 28.78) and 66 gives 0, the case
    // DrawButton treats apart.
    return static_cast<int>(std::floor(screenHeight / kReferenceHeight * kBaseFontSize));
}

engine::Rect GameDebugger::Row(int row) const {
    // On a screen of 1000 x 2000 the unit y is 80 and the height 60, so row 5 is (700, 400, 300,
    // 60) and leaves 20 pixels free above row 6.
    return {x, y * static_cast<float>(row), width, height};
}

engine::Rect GameDebugger::SpeedButtonRect() const {
    // Half as wide as a column button: (0, 320, 150, 60) on a screen of 1000 x 2000.
    return {0, y * kSpeedRow, width * 0.5f, height};
}

void GameDebugger::ToggleLanguage() {
    debugLanguage =
        debugLanguage == DebugLanguage::English ? DebugLanguage::Chinese : DebugLanguage::English;
}

void GameDebugger::ResetCameraPosition() {
    engine::Camera* camera = engine::Camera::main();
    // The control is sought on the main camera's own object, and a scene without a main camera
    // ends in the same warning as one without the control.
    auto* control = camera ? camera->GetComponent<PerspectiveCameraControl>() : nullptr;
    StationEntity* station =
        StationManager::IsInitialized() ? StationManager::Instance()->GetStation(0) : nullptr;
    if (!control || !station) {
        engine::Log::Warning(
            "GameDebugger: no camera control on the main camera or no station 0; the camera "
            "stays where it is");
        return;
    }
    control->MoveCameraToBuilding(station->transform());
}

// Adding 99 times the balance, so the change goes through the ordinary announcement.
void GameDebugger::MultiplyMoney() {
    // A balance of 500 gets 49500 more and ends at 50000; a balance of 0 stays 0.
    GameData::MoneyIncrease(GameData::Money() * 99.0f);
}

void GameDebugger::AddGems() {
    GameData::GemIncrease(10);
}

void GameDebugger::FakeFiveMinutesAway() {
    // Saved before the panel is looked up, so the stored time moves back 300 seconds even when the
    // panel is absent: at second 10000 it becomes 9700. Init must come after this, so that the
    // panel is set up with the earlier time already stored.
    GameData::SaveOfflineTimestamp(Kelvo::Common::Format::GetCurrentTimestampInSeconds() -
                                   kAbsenceSeconds);
    ::View_OfflineEarningsPopup* panel =
        View_MainUI::IsInitialized() ? View_MainUI::Instance()->View_OfflineEarningsPopup.get()
                                     : nullptr;
    if (!panel) {
        engine::Log::Warning(
            "GameDebugger: View_MainUI has no View_OfflineEarningsPopup; the time is saved "
            "and nothing is offered");
        return;
    }
    panel->Init();
}

void GameDebugger::SignOneDocument() {
    ::UI_Document* counter =
        View_TopUI::IsInitialized() ? View_TopUI::Instance()->UI_Document.get() : nullptr;
    if (!counter) {
        engine::Log::Warning("GameDebugger: the top bar has no document counter; nothing signed");
        return;
    }
    // Goes through the counter's ordinary entry, so the count is clamped and saved, and the press
    // that fills it also offers the receive button.
    counter->OnFileSigned(1);
}

void GameDebugger::StartReception() {
    ::UI_Document* counter =
        View_TopUI::IsInitialized() ? View_TopUI::Instance()->UI_Document.get() : nullptr;
    if (!counter) {
        engine::Log::Warning("GameDebugger: the top bar has no document counter; no reception");
        return;
    }
    // Skips only the check for a full counter that UI_Document::StartReception makes. A running
    // reception or a missing event group still refuses the start.
    counter->StartReceptionEarly();
}

void GameDebugger::AddExperience() {
    if (!ExpManager::IsInitialized()) {
        engine::Log::Warning("GameDebugger: the scene has no ExpManager; no experience added");
        return;
    }
    ExpManager::Instance()->AddExp(20);
}

void GameDebugger::ChangeGameSpeed() {
    gameSpeed = gameSpeed == 1 ? 2 : gameSpeed == 2 ? 5 : 1;
    engine::Time::SetDebugFactor(static_cast<float>(gameSpeed));
    // Must follow the change of gameSpeed, from which the label is built.
    UpdateSpeedLabel();
}

void GameDebugger::Start() {
    // Leaves before the glyphs are loaded and the layout is set, so outside the test build the
    // rectangle stays all zero.
    if (CurrentBuildType() != EBuildType::Test) {
        SetEnabled(false);
        return;
    }
    // Some of the labels' characters are outside the font's common Chinese set.
    std::string labels = "打开GM界面关闭GM界面游戏速度";
    // Row labels are gathered from the table, but the text of the two toggle labels and the speed
    // label is repeated by hand in the string above; a change to one of those has to be made there
    // too.
    for (const DebugRow& r : kRows) labels += r.label;
    engine::ImmediateGui::AddGlyphs(labels);
    const engine::Vector2Int screen = engine::Camera::ScreenSize();
    // x and width add up to the whole screen width, so the column ends at the right edge. Height
    // is less than the unit y, which keeps neighbouring rows apart.
    x = 0.7f * static_cast<float>(screen.x);
    y = 0.04f * static_cast<float>(screen.y);
    width = 0.3f * static_cast<float>(screen.x);
    height = 0.03f * static_cast<float>(screen.y);
    UpdateSpeedLabel();
}

void GameDebugger::OnGUI() {
    // Worked out on each pass, while the rectangles keep the values from Start.
    const auto fontSize =
        static_cast<float>(ButtonFontSize(static_cast<float>(engine::Camera::ScreenSize().y)));
    // While closed, only the toggle is drawn. It has the same window name and row in both states,
    // so the button stays in place and just its label changes; the other rows appear on the pass
    // after the press.
    if (!OpenGM) {
        if (DrawButton("##GameDebugger.toggle", Localization("打开GM界面"), Row(kToggleRow),
                       fontSize))
            OpenGM = true;
        return;
    }
    DrawOpenPanel(fontSize);
}

// The speed it set is the panel's own; it does not outlive the scene.
void GameDebugger::OnDestroy() {
    // At speed 1 this panel has either not touched the factor or already put it back to 1, so
    // there is nothing to undo.
    if (gameSpeed != 1) engine::Time::SetDebugFactor(1);
}

void GameDebugger::DrawOpenPanel(float fontSize) {
    if (DrawButton("##GameDebugger.toggle", Localization("关闭GM界面"), Row(kToggleRow),
                   fontSize)) {
        // Returning here keeps the other rows from being drawn or pressed in the pass that closes
        // the panel.
        OpenGM = false;
        return;
    }
    // An action runs in the middle of the pass, but after DrawButton has ended its window and
    // popped its styles, so it finds no ImGui state of this panel left open.
    for (const DebugRow& r : kRows)
        if (DrawButton(r.window, Localization(r.label), Row(r.row), fontSize)) (this->*r.action)();
    // Kept out of kRows because its label changes and its rectangle is not a Row. The fixed window
    // name keeps it the same window when the label changes.
    if (DrawButton("##GameDebugger.speed", speedLabel_, SpeedButtonRect(), fontSize))
        ChangeGameSpeed();
}

void GameDebugger::UpdateSpeedLabel() {
    speedLabel_ = fmt::format("游戏速度 {}", gameSpeed);
}

ENGINE_REGISTER_COMPONENT(GameDebugger)

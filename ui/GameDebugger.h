// GameDebugger: the testers' debug panel, a column of Dear ImGui buttons drawn over the game by
// the immediate-mode pass (OnGUI) in the test build only; in the other builds it switches itself
// off when it starts. Its rows grant money, gems and experience, fake five minutes away, sign a
// document, start a reception whether or not the counter is full, fly the camera back to station
// 0 and step the game speed (1, 2, 5) through the time scale's debug factor.
//
// Row n is the rectangle (x, y * n, width, height) in screen pixels from the top left; x, y,
// width and height are taken from the screen when the panel starts. The buttons' font size is
// the whole part of screen height / 1334 * 20.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
template <class T>
class Fields;
}

enum class DebugLanguage : std::int32_t { Chinese = 0, English = 1 };

class GameDebugger : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<GameDebugger>& f);

    bool OpenGM = true;                                    // the panel is open
    DebugLanguage debugLanguage = DebugLanguage::Chinese;  // flipped by a row; labels stay
    float x = 0, y = 0, width = 0, height = 0;  // column left, row unit, button size (px)
    std::int32_t gameSpeed = 1;                 // the speed chosen here: 1, 2 or 5

    static constexpr float kReferenceHeight = 1334;  // screen height of the font's base size
    static constexpr float kBaseFontSize = 20;
    static constexpr std::int32_t kAbsenceSeconds = 300;

    // The labels are Chinese in either language setting.
    static std::string_view Localization(std::string_view CNStr) { return CNStr; }
    static int ButtonFontSize(float screenHeight);
    // (x, y * row, width, height).
    engine::Rect Row(int row) const;
    engine::Rect SpeedButtonRect() const;

    // The rows' actions, one per button.
    void ToggleLanguage();
    void ResetCameraPosition();
    void MultiplyMoney();
    void AddGems();
    void FakeFiveMinutesAway();
    void SignOneDocument();
    void StartReception();
    void AddExperience();
    // 1 -> 2 -> 5 -> 1 (any other value -> 1), applied as the time scale's debug factor.
    void ChangeGameSpeed();

protected:
    void Start() override;
    void OnGUI() override;
    void OnDestroy() override;

private:
    void DrawOpenPanel(float fontSize);
    void UpdateSpeedLabel();

    std::string speedLabel_;  // "游戏速度 {gameSpeed}", formatted when the speed changes
};

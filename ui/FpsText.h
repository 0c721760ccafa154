// FpsText: the frame-rate overlay, on the object of GameConfig (which switches it off when it
// starts outside the test build; the hidden SettingFPSClickHandler button turns it on and off).
// Every frame it samples the real time since the last one; each updateInterval real seconds it
// shows the mean of the sampled rates, drawn by the immediate-mode pass in the bottom right
// corner as the markup kLabelMarkup says: red, 50 pixels.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/RichText.h"

namespace engine {
template <class T>
class Fields;
}

class FpsText : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<FpsText>& f);

    float updateInterval = 1;  // real seconds between two shown rates
    float accumulated = 0;     // sum of the sampled rates since the last shown one
    float frames = 0;          // samples in that sum
    float timeRemaining = 0;   // real seconds until the next shown rate
    float curFps = 60;         // the rate shown
    float lastSample = 0;      // real seconds since the start at the last sample

    static constexpr const char* kLabelMarkup = "<color=#ff0000><size=50>{}</size></color>";
    static constexpr int kLabelFontSize = 20;  // the style's size, which the markup overrides
    // The label's rectangle: (screen width - 50, screen height - 60, 50, 20) in pixels from the
    // top left.
    static constexpr float kLabelLeftFromRight = 50, kLabelTopFromBottom = 60, kLabelWidth = 50;

    // The text shown: curFps rounded to a whole number, in the markup.
    const std::string& LabelText() const { return label_; }

protected:
    void Start() override;
    void Update() override;
    void OnGUI() override;

private:
    void SetLabel();

    std::string label_;
    std::vector<engine::RichTextRun> runs_;  // the label's parsed markup
    int shownFps_ = -1;                      // the whole number in label_
};

// The kinds of build: what the player sees and which debugging aids are available.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

enum class EBuildType : std::int32_t {
    APK = 0,    // the ordinary build for players
    Video = 1,  // drawn cursor; no guidance pointers, guide dialogues, skill or gem button
    Test = 2,   // frame-rate overlay, log output and the debug panel
};

// "APK", "Video" or "Test"; nothing for any other text.
inline std::optional<EBuildType> ParseBuildType(std::string_view text) {
    if (text == "APK") return EBuildType::APK;
    if (text == "Video") return EBuildType::Video;
    if (text == "Test") return EBuildType::Test;
    return std::nullopt;
}

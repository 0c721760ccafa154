// Haptics: vibration presets behind one global switch. Desktops have no motor, so a played
// preset is written to the log (debug level) instead.
#pragma once

#include <string_view>

namespace engine {

enum class HapticPreset { LightImpact };

class Haptics {
public:
    // The global switch; on at start.
    static void SetHapticsActive(bool active);
    static bool HapticsActive();

    // Plays the preset when the switch is on; otherwise nothing happens.
    static void Play(HapticPreset preset);

    // How many presets were played since the last Reset (what a device would have felt).
    static int PlayedCount();
    static void Reset();

    static std::string_view PresetName(HapticPreset preset);
};

}  // namespace engine

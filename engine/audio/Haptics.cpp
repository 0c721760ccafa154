// Haptics on a desktop: the switch is kept and each played preset is logged at debug level.
#include "engine/audio/Haptics.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool g_active = true;
int g_played = 0;

}  // namespace

void Haptics::SetHapticsActive(bool active) {
    g_active = active;
}

bool Haptics::HapticsActive() {
    return g_active;
}

void Haptics::Play(HapticPreset preset) {
    if (!g_active) return;
    ++g_played;
    Log::Debug(fmt::format("Haptics: {} (no vibration motor on this device)", PresetName(preset)));
}

int Haptics::PlayedCount() {
    return g_played;
}

void Haptics::Reset() {
    g_active = true;
    g_played = 0;
}

std::string_view Haptics::PresetName(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::LightImpact:
            return "light impact";
    }
    return "unknown";
}

}  // namespace engine

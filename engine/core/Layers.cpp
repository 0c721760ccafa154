/*
 * Keeps one table of 32 layer names for the whole program, which name look-ups, masks and renames
 * share, and counts the look-ups by name, those made by GetMask included.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, 32>& Table() {
    // The project's layers; the game looks up "UI" and "UI_3D" and the police mode's layers.
    static std::array<std::string, 32> table = [] {
        std::array<std::string, 32> t;
        // Slots not set here, such as 3, keep an empty name.
        t[0] = "Default";
        t[1] = "TransparentFX";
        t[2] = "IgnoreRaycast";
        t[4] = "Water";
        t[5] = "UI";
        t[6] = "UI_3D";
        t[7] = "Police";
        t[8] = "Criminal";
        return t;
    }();
    return table;
}
int g_lookups = 0;
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    ++g_lookups;
    // Without this an empty name would match the first unnamed slot.
    if (name.empty()) return -1;
    auto& t = Table();
    for (int i = 0; i < 32; ++i)
        if (t[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return {};
    return Table()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        // Unknown names add no bit. "Water" and "UI" give 1 << 4 | 1 << 5 = 48.
        if (l >= 0) mask |= 1 << l;
    }
    return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) Table()[layer] = std::move(name);
}

int LayerMask::lookupCount() { return g_lookups; }

}  // namespace engine

/*
 * Turns layer names into layer numbers, each accessor handing its own static slot and name to one
 * shared helper.
 */
#include "framework/common/TagLayer.h"

#include "engine/core/Layers.h"

namespace Kelvo::Common {
namespace {
// Takes the slot by reference so that the number found outlives the call. Only -1 triggers a
// lookup, so layer 0 counts as found.
int Cached(int& cache, const char* name) {
    if (cache == -1) cache = engine::LayerMask::NameToLayer(name);
    return cache;
}
}  // namespace

int TagLayer::layer_Default() { return Cached(_layer_Default, "Default"); }
int TagLayer::layer_TransparentFX() { return Cached(_layer_TransparentFX, "TransparentFX"); }
int TagLayer::layer_IgnoreRaycast() { return Cached(_layer_IgnoreRaycast, "IgnoreRaycast"); }
int TagLayer::layer_Water() { return Cached(_layer_Water, "Water"); }
int TagLayer::layer_UI() { return Cached(_layer_UI, "UI"); }
int TagLayer::layer_UI_3D() { return Cached(_layer_UI_3D, "UI_3D"); }
int TagLayer::layer_Police() { return Cached(_layer_Police, "Police"); }
int TagLayer::layer_Criminal() { return Cached(_layer_Criminal, "Criminal"); }

}  // namespace Kelvo::Common

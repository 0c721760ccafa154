/*
 * Holds one UI raycaster for the whole program, empty (and throwing when called) until one is set.
 */
#include "engine/input/PointerEvents.h"

namespace engine {
namespace {
UiRaycaster& Raycaster() {
    static UiRaycaster raycaster;
    return raycaster;
}
}  // namespace
void SetUiRaycaster(UiRaycaster raycaster) { Raycaster() = std::move(raycaster); }
const UiRaycaster& GetUiRaycaster() { return Raycaster(); }
}  // namespace engine

// Cursor: the system pointer through SDL, when the video subsystem runs.
#include "engine/platform/Cursor.h"

#include <SDL.h>

namespace engine {

void Cursor::SetVisible(bool visible) {
    visible_ = visible;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace engine

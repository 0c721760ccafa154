// The game's main loop: start-up, the windowed or headless loop, and shut-down.
#pragma once

#include "app/CommandLine.h"

namespace app {

// Runs the game with the parsed options; returns the process exit status.
int RunGame(const Options& options);

}  // namespace app

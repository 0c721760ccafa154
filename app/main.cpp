// Entry point of desk-of-state: parse the command line and run the game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"

#if defined(__SANITIZE_ADDRESS__)
// With no session bus to reach, libdbus loses the address text of its failed autolaunch when SDL
// asks it for the bus (a run under xvfb-run, for one). That allocation is the library's own.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseCommandLine(args);
    if (!parsed.ok) {
        std::fprintf(stderr, "desk-of-state: %s\n\n%s", parsed.error.c_str(),
                     app::UsageText().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::printf("%s", app::UsageText().c_str());
        return 0;
    }
    return app::RunGame(parsed.options);
}

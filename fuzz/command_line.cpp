// Fuzz target: the command line of desk-of-state.
//
// An input is the arguments, each ended by a zero byte (the last one may run to the end). A
// refused command line says why; an accepted one holds only values the game can run with.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/Time.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    std::string_view rest = fuzz::Text(data, size);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\0');
        args.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    const app::ParseResult parsed = app::ParseCommandLine(args);
    if (!parsed.ok) {
        fuzz::Check(!parsed.error.empty(), "a refused command line says why");
        return 0;
    }
    const app::Options& o = parsed.options;
    fuzz::Check(o.dt > 0 && o.dt <= engine::Time::maximumDeltaTime, "the step is one the engine takes");
    fuzz::Check(!o.frames || *o.frames >= 0, "a frame count is not negative");
    fuzz::Check(!o.seconds || (std::isfinite(*o.seconds) && *o.seconds >= 0),
                "a run length is a finite number of seconds");
    fuzz::Check(o.buildType == "APK" || o.buildType == "Video" || o.buildType == "Test",
                "the build type is one the game knows");
    fuzz::Check(!o.saveDir || !o.saveDir->empty(), "a save folder is named");
    fuzz::Check(!o.script || !o.script->empty(), "a script file is named");
    fuzz::Check(!o.screenshot || !o.screenshot->empty(), "a screenshot file is named");
    return 0;
}

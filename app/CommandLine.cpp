#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace app {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    if constexpr (std::is_floating_point_v<T>) {
        try {
            size_t used = 0;
            double v = std::stod(text, &used);
            if (used != text.size() || !std::isfinite(v)) return false;
            out = static_cast<T>(v);
            return true;
        } catch (...) {
            return false;
        }
    } else {
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && ptr == text.data() + text.size();
    }
}

}  // namespace

std::string UsageText() {
    return "Usage: desk-of-state [options]\n"
           "\n"
           "  --headless             run without a visible window, on a fixed time step\n"
           "  --frames N             stop after N frames\n"
           "  --seconds S            stop after S seconds of game time\n"
           "  --dt SECONDS           the fixed step of the headless mode (default 0.016667)\n"
           "  --seed N               seed the random source\n"
           "  --save-dir DIR         keep the save in DIR (default $XDG_DATA_HOME/desk-of-state)\n"
           "  --build-type TYPE      APK (default), Video or Test (Test shows the debug panel)\n"
           "  --check-data           check the data files, print \"data ok\" or the problems\n"
           "  --screenshot FILE      write the last frame as a PNG (with --headless it is drawn in an\n"
           "                         offscreen window: still a fixed step, nothing shown)\n"
           "  --script FILE          play the taps, holds, drags, wheel and keys of FILE, timed\n"
           "                         in game seconds from the start of the main scene\n"
           "  --help                 show this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    auto fail = [&](std::string msg) {
        r.ok = false;
        r.error = std::move(msg);
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The next argument, unless it is missing or is itself a flag.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            int64_t n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 0)
                return fail("--frames needs a whole number of frames, 0 or more");
            o.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v) || !ParseNumber(v, s) || s < 0)
                return fail("--seconds needs a number of seconds, 0 or more");
            o.seconds = s;
        } else if (a == "--dt") {
            float dt = 0;
            if (!value(v) || !ParseNumber(v, dt) || dt <= 0 || dt > 1)
                return fail("--dt needs a step in seconds, above 0 and at most 1");
            o.dt = dt;
        } else if (a == "--seed") {
            uint32_t s = 0;
            if (!value(v) || !ParseNumber(v, s)) return fail("--seed needs a whole number from 0 to 4294967295");
            o.seed = s;
        } else if (a == "--save-dir") {
            if (!value(v) || v.empty()) return fail("--save-dir needs a folder");
            o.saveDir = v;
        } else if (a == "--check-data") {
            o.checkData = true;
        } else if (a == "--build-type") {
            if (!value(v) || (v != "APK" && v != "Video" && v != "Test"))
                return fail("--build-type needs APK, Video or Test");
            o.buildType = v;
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return fail("--screenshot needs a PNG file name");
            o.screenshot = v;
        } else if (a == "--script") {
            if (!value(v) || v.empty()) return fail("--script needs an input script file");
            o.script = v;
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    return r;
}

}  // namespace app

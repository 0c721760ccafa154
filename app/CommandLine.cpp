/*
 * Turns the argument list into an Options value, or into an error for the first argument it
 * refuses. ParseCommandLine walks the list once from left to right; a flag that needs a value
 * pulls the next argument through a local helper, and numeric flags pass it on to ParseDecimal,
 * which checks the spelling before converting. Flags that are absent leave the defaults of Options
 * in place, and a repeated flag overwrites its earlier value. The rule that ties two flags
 * together is tested after the loop, so their order does not matter.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "app/DataCheck.h"
#include "engine/core/Time.h"

namespace app {
namespace {

bool IsDigit(char c) {
    // A plain range test ignores the locale and is defined for negative chars, unlike
    // std::isdigit.
    return c >= '0' && c <= '9';
}

// Skips a run of digits from `at`; tells whether there was one.
bool SkipDigits(std::string_view text, std::size_t& at) {
    std::size_t start = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    return at > start;
}

// Whether `text` is written as a decimal number: an optional '-', digits, and for a real number
// an optional fraction and exponent ("12", "-3", "0.5", ".5", "2e-3"). No '+', no spaces, no
// hexadecimal, no inf or nan.
bool IsDecimal(std::string_view text, bool real) {
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-') ++at;
    bool whole = SkipDigits(text, at);
    // Whole numbers stop here, so "1e3" and "2.0" are refused for --frames though --seconds takes
    // both.
    if (!real) return whole && at == text.size();
    bool fraction = false;
    if (at < text.size() && text[at] == '.') {
        ++at;
        fraction = SkipDigits(text, at);
    }
    // Digits on one side of the point are enough: "5." and ".5" pass, "." and "-." do not.
    if (!whole && !fraction) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
        // An exponent mark must be followed by digits, so "2e" and "2e-" are refused.
        if (!SkipDigits(text, at)) return false;
    }
    return at == text.size();
}

// The one number reader of every numeric flag: a decimal number that fits in T.
template <class T>
bool ParseDecimal(std::string_view text, T& out) {
    // The spelling is tested first because from_chars by itself would accept "inf" and "nan" for a
    // real number.
    if (!IsDecimal(text, std::is_floating_point_v<T>)) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // A value too large for T comes back as an error code, as 4294967296 does for uint32_t. "-1"
    // passes IsDecimal, but from_chars takes no minus sign for an unsigned type, so it fails here
    // too.
    if (ec != std::errc() || ptr != text.data() + text.size()) return false;
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
    return true;
}

}  // namespace

// The defaults and scene names in this text are written by hand: 0.016667 repeats Options::dt
// (1/60), and the scenes repeat DataCheck::kPlayScenes, so they must be changed together.
std::string UsageText() {
    return "Usage: desk-of-state [options]\n"
           "\n"
           "  --headless             run without a visible window, on a fixed time step\n"
           "  --frames N             stop after N frames\n"
           "  --seconds S            stop after S seconds of game time (a pause counts real\n"
           "                         time)\n"
           "  --dt SECONDS           the fixed step of the headless mode, above 0 and at most\n"
           "                         1/3 (default 0.016667)\n"
           "  --seed N               seed the random source\n"
           "  --save-dir DIR         keep the save in DIR (default $XDG_DATA_HOME/desk-of-state)\n"
           "  --build-type TYPE      APK (default), Video or Test (Test shows the debug panel)\n"
           "  --check-data           check the data files, print \"data ok\" or the problems\n"
           "  --screenshot FILE      write the last frame as a PNG (with --headless it is drawn\n"
           "                         in an offscreen window: still a fixed step, nothing shown)\n"
           "  --script FILE          play the taps, holds, drags, wheel and keys of FILE, timed\n"
           "                         in game seconds from the start of the main scene (a pause\n"
           "                         counts real time)\n"
           "  --save-journal FILE    with --build-type Test: write each commit of the save to\n"
           "                         FILE as it is made, for crash tests\n"
           "  --scene NAME           open NAME after the loading scene: \"Map1 Area\" (default)\n"
           "                         or \"Map1 Area Patrol\" (police cars chase criminals)\n"
           "  --help                 show this text\n"
           "Numbers are written in decimal: 600, 2.5, 1e-2.\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    // Returns a copy of r, so the options read before the error are still filled in beside ok ==
    // false.
    auto fail = [&](std::string msg) {
        r.ok = false;
        r.error = std::move(msg);
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The next argument, unless it is missing or is itself a flag.
        auto value = [&](std::string& out) {
            // The prefix test looks for two dashes only, so "-5" is taken as a value and the error
            // can quote it. A flag found here is not consumed.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
            // Advancing i makes the loop step over the value instead of reading it as a flag.
            out = args[++i];
            return true;
        };
        // Fresh for each argument: when value() fails it stays empty, and the message then ends
        // without the "not ..." part.
        std::string v;
        // The value that was refused, when there was one.
        auto got = [&] { return v.empty() ? std::string() : ", not '" + v + "'"; };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after --help, so "--help --bogus" still ends as an unknown option.
            o.help = true;
        } else if (a == "--frames") {
            int64_t n = 0;
            // The sign needs its own test, as "-5" is a valid int64_t. 0 is accepted and ends the
            // run before its first frame.
            if (!value(v) || !ParseDecimal(v, n) || n < 0)
                return fail(a + " needs a whole number of frames, 0 or more" + got());
            o.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v) || !ParseDecimal(v, s) || s < 0)
                return fail(a + " needs a decimal number of seconds, 0 or more" + got());
            o.seconds = s;
        } else if (a == "--dt") {
            // A step the engine would cap, or one too small to be a normal float, is not the
            // step asked for.
            float dt = 0;
            // isnormal refuses zero but is true for -0.5, hence the separate sign test.
            if (!value(v) || !ParseDecimal(v, dt) || !std::isnormal(dt) || dt <= 0 ||
                dt > engine::Time::maximumDeltaTime)
                return fail(a + " needs a step in seconds, above 0 and at most 1/3 (" +
                            fmt::format("{:.6f}", engine::Time::maximumDeltaTime) + ")" + got());
            o.dt = dt;
        } else if (a == "--seed") {
            uint32_t s = 0;
            // No sign test is needed, since ParseDecimal refuses a minus for an unsigned type.
            if (!value(v) || !ParseDecimal(v, s))
                return fail(a + " needs a whole number from 0 to 4294967295" + got());
            o.seed = s;
        } else if (a == "--save-dir") {
            // An empty argument ("") counts as a value for the helper, so it is refused
            // separately.
            if (!value(v) || v.empty()) return fail("--save-dir needs a folder");
            o.saveDir = v;
        } else if (a == "--check-data") {
            o.checkData = true;
        } else if (a == "--build-type") {
            // The match is exact, case included: "test" is refused.
            if (!value(v) || (v != "APK" && v != "Video" && v != "Test"))
                return fail("--build-type needs APK, Video or Test");
            o.buildType = v;
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return fail("--screenshot needs a PNG file name");
            o.screenshot = v;
        } else if (a == "--scene") {
            // Accepted names come from kPlayScenes, but the message spells them out, so a new
            // scene must be added to both. v is a std::string, so == compares the text and not
            // pointers.
            if (!value(v) ||
                !std::any_of(std::begin(DataCheck::kPlayScenes), std::end(DataCheck::kPlayScenes),
                             [&](const char* name) { return v == name; }))
                return fail("--scene needs \"Map1 Area\" or \"Map1 Area Patrol\"" + got());
            o.scene = v;
        } else if (a == "--save-journal") {
            if (!value(v) || v.empty()) return fail("--save-journal needs a file name");
            o.saveJournal = v;
        } else if (a == "--script") {
            if (!value(v) || v.empty()) return fail("--script needs an input script file");
            o.script = v;
        } else {
            // Stray words land here, and so does "--frames=10", as a value must be an argument of
            // its own.
            return fail("unknown option '" + a + "'");
        }
    }
    // A player's build never writes a journal beside the save.
    if (o.saveJournal && o.buildType != "Test")
        return fail("--save-journal needs --build-type Test");
    return r;
}

}  // namespace app

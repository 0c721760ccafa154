// Input scripts: splitting a line into words, reading times, targets and keys, and the order
// checks between lines.
#include "engine/input/InputScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <fmt/format.h>

namespace engine {
namespace {

// A line's words up to its comment; a word in double quotes may hold spaces and "#". False on
// an unclosed quote.
struct Word {
    std::string text;
    bool quoted = false;
};

bool SplitWords(std::string_view line, std::vector<Word>& out) {
    out.clear();
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        // Outside quotes a "#" also ends a word it touches: tap#note gives the word tap and the
        // rest is a comment.
        if (c == '#') break;
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '"') {
            size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) return false;
            // The quotes are removed but remembered in the flag, and an empty pair gives an empty
            // word.
            out.push_back({std::string(line.substr(i + 1, close - i - 1)), true});
            i = close + 1;
        } else {
            // A word also stops at a quote, so a quoted word may follow without a space.
            size_t end = line.find_first_of(" \t\r\"#", i);
            if (end == std::string_view::npos) end = line.size();
            out.push_back({std::string(line.substr(i, end - i)), false});
            i = end;
        }
    }
    return true;
}

// A whole decimal number, finite ("2", "0.5", "-3"); nothing else in the word.
bool ReadNumber(std::string_view word, double& out) {
    if (word.empty()) return false;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    // Requiring ptr to reach the end rejects trailing text such as "2s", and isfinite rejects
    // "inf" and "nan", which from_chars accepts.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// The same for a value kept as a float (pixels, wheel notches): it must fit one, 1e40 would be
// an infinite number of pixels.
bool ReadFloat(std::string_view word, float& out) {
    double value = 0;
    // The range is checked while the value is still a double, before the narrowing cast.
    if (!ReadNumber(word, value) || std::fabs(value) > std::numeric_limits<float>::max())
        return false;
    out = static_cast<float>(value);
    return true;
}

bool ReadTarget(const Word& word, InputTarget& out) {
    out = {};
    // Quoting forces a path, so an object whose name holds a comma can still be named. Unquoted,
    // 400,300 becomes the point (400,300) and leaves the path empty.
    if (word.quoted || word.text.find(',') == std::string::npos) {
        out.path = word.text;
        return !out.path.empty();
    }
    size_t comma = word.text.find(',');
    // Splits at the first comma; in 1,2,3 the second part is "2,3", which is not a number, so the
    // word is refused.
    return ReadFloat(std::string_view(word.text).substr(0, comma), out.point.x) &&
           ReadFloat(std::string_view(word.text).substr(comma + 1), out.point.y);
}

// The action of one line's words after the time; an empty text when it is well formed, else
// what is wrong.
std::string ReadAction(const std::vector<Word>& w, InputAction& a) {
    const std::string& verb = w[1].text;
    // The caller has made sure of a time and an action, so this cannot wrap below zero. The
    // branches test args before they read w[2] and beyond.
    const size_t args = w.size() - 2;
    auto targetAt = [&](size_t i, InputTarget& t) { return ReadTarget(w[i], t); };
    if (verb == "tap") {
        a.kind = InputAction::Kind::Tap;
        if (args != 1 || !targetAt(2, a.target))
            return "tap needs one target: an object path or x,y pixels";
    } else if (verb == "hold") {
        a.kind = InputAction::Kind::Hold;
        if (args != 2 || !targetAt(2, a.target) || !ReadNumber(w[3].text, a.seconds) ||
            a.seconds <= 0)
            return "hold needs a target and the seconds to hold, above 0 (hold /Path 2.0)";
    } else if (verb == "drag") {
        a.kind = InputAction::Kind::Drag;
        if (args != 3 || !targetAt(2, a.target) || !targetAt(3, a.dragTo) ||
            !ReadNumber(w[4].text, a.seconds) || a.seconds < 0)
            return "drag needs a start, an end and the seconds it takes, 0 or more "
                   "(drag 400,300 700,300 0.5)";
    } else if (verb == "wheel") {
        a.kind = InputAction::Kind::Wheel;
        if (args != 1 || !ReadFloat(w[2].text, a.notches) || a.notches == 0)
            return "wheel needs a number of notches other than 0 (wheel -3)";
    } else if (verb == "key") {
        a.kind = InputAction::Kind::Key;
        // The name is looked up only when there is exactly one argument, so a missing word and an
        // unknown name end in the same message.
        std::optional<KeyCode> key = args == 1 ? KeyCodeFromName(w[2].text) : std::nullopt;
        if (!key) return "key needs one key name, such as Escape, Space, A or F1";
        a.key = *key;
    } else {
        return fmt::format("unknown action '{}' (tap, hold, drag, wheel or key)", verb);
    }
    return {};
}

}  // namespace

// Stops at the first bad line and returns its message without a script. Text with only blank lines
// and comments gives a script with no actions.
InputScriptParse ParseInputScript(std::string_view text, std::string_view source) {
    InputScript script;
    script.source = std::string(source);
    double lastTime = 0;
    std::optional<InputAction> lastLongPress;  // the latest hold or drag
    std::vector<Word> words;
    int lineNumber = 0;
    size_t start = 0;
    // Captures lineNumber by reference, so the message names the line being read at the time of
    // the failure.
    auto fail = [&](const std::string& what) {
        return InputScriptParse{std::nullopt, fmt::format("{}:{}: {}", source, lineNumber, what)};
    };
    // After the last line start is size + 1, which ends the loop; "<=" lets the empty piece after
    // a final newline pass through as a blank line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!SplitWords(line, words)) return fail("a double quote is not closed");
        if (words.empty()) continue;
        InputAction a;
        a.line = lineNumber;
        if (!ReadNumber(words[0].text, a.time) || a.time < 0)
            return fail(fmt::format("'{}' is not a time in seconds, 0 or more", words[0].text));
        if (words.size() < 2) return fail("a time needs an action after it");
        if (std::string what = ReadAction(words, a); !what.empty()) return fail(what);
        // Equal times are allowed, and actions stay in file order.
        if (a.time < lastTime)
            return fail(
                fmt::format("the time {} is before the previous action's {}", a.time, lastTime));
        // A hold at 1 lasting 2 seconds keeps the pointer down until 3: a tap at 2.5 is refused,
        // one at 3 is accepted.
        if (a.isPointer() && lastLongPress && a.time < lastLongPress->time + lastLongPress->seconds)
            return fail(fmt::format(
                "this press at {} starts while the one of line {} is down "
                "until {}",
                a.time, lastLongPress->line, lastLongPress->time + lastLongPress->seconds));
        lastTime = a.time;
        // Copied before the move below, which may leave the action's strings empty. Taps are not
        // remembered, as they have no length.
        if (a.kind == InputAction::Kind::Hold || a.kind == InputAction::Kind::Drag)
            lastLongPress = a;
        script.actions.push_back(std::move(a));
    }
    return {std::move(script), {}};
}

InputScriptParse LoadInputScript(const std::filesystem::path& file) {
    std::error_code ec;
    // Binary mode keeps carriage returns in the text; SplitWords treats them as blanks, so both
    // line ending styles parse alike.
    std::ifstream in(file, std::ios::binary);
    // Opening alone is not proof enough, since a directory can open as a stream on some systems.
    // The error_code form reports failure without throwing.
    if (!std::filesystem::is_regular_file(file, ec) || !in)
        return {std::nullopt, fmt::format("{}: cannot be read", file.string())};
    std::ostringstream text;
    text << in.rdbuf();
    return ParseInputScript(text.str(), file.string());
}

}  // namespace engine

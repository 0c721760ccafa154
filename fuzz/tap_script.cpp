// Fuzz target: a tap script (the --script file) read by the input script parser.
//
// An input is the file's text. A script that does not parse names the file and the line; one
// that parses has its actions in time order, each with the arguments its verb needs.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/input/InputScript.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Kind = engine::InputAction::Kind;
    const engine::InputScriptParse parsed =
        engine::ParseInputScript(fuzz::Text(data, size), "fuzz.txt");
    if (!parsed.script) {
        fuzz::Check(std::string_view(parsed.error).starts_with("fuzz.txt:"),
                    "a refused script names the file and the line");
        return 0;
    }
    double lastTime = 0;
    int lastLine = 0;
    for (const engine::InputAction& a : parsed.script->actions) {
        fuzz::Check(a.line > lastLine, "actions keep the order of their lines");
        fuzz::Check(std::isfinite(a.time) && a.time >= lastTime, "times never go down");
        if (a.isPointer()) fuzz::Check(a.target.isPath() || std::isfinite(a.target.point.x),
                                       "a pointer action has a target");
        if (a.kind == Kind::Hold) fuzz::Check(a.seconds > 0, "a hold lasts");
        if (a.kind == Kind::Key) fuzz::Check(a.key != engine::KeyCode::None, "a key is named");
        lastTime = a.time;
        lastLine = a.line;
    }
    return 0;
}

// InputScript: a timed list of pointer and keyboard actions read from text, one action a line,
// for replaying a session and for driving the game without a person (InputScriptPlayer plays
// it). A line is a time in game seconds, a verb and its arguments; `#` outside double quotes
// starts a comment:
//
//     2.0  tap   /AreaNodes/Area_0/Rooms/Station_0     an object path
//     3.0  tap   640,360                               screen pixels, origin bottom left, y up
//     4.0  hold  "Panel/Fill Area" 2.0                 press, hold 2 s, release
//     6.0  drag  400,300 700,300 0.5                   press, move over 0.5 s, release
//     7.0  wheel -3                                    notches, positive away from the user
//     8.0  key   Escape                                a KeyCode name
//
// A target is "x,y" pixels (any unquoted word with a comma) or an object path: from a scene root
// when it starts with "/", else from the first object anywhere in the scene that bears its first
// name. A path with spaces is written in double quotes. Times never go down, and a press never
// starts while an earlier hold or drag is still down; actions due at one time run in file order.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

// Where a pointer action acts: an object path, or screen pixels when the path is empty.
struct InputTarget {
    std::string path;
    Vector2 point;

    bool isPath() const { return !path.empty(); }
    bool operator==(const InputTarget&) const = default;
};

struct InputAction {
    enum class Kind { Tap, Hold, Drag, Wheel, Key };

    int line = 0;     // in the script's text, from 1
    double time = 0;  // game seconds from the start of the script
    Kind kind = Kind::Tap;
    InputTarget target;  // tap, hold, and the start of a drag
    InputTarget dragTo;  // the end of a drag
    double seconds = 0;  // how long a hold lasts or a drag moves
    float notches = 0;   // wheel
    KeyCode key = KeyCode::None;

    bool isPointer() const { return kind == Kind::Tap || kind == Kind::Hold || kind == Kind::Drag; }
    bool operator==(const InputAction&) const = default;
};

struct InputScript {
    std::string source;  // the file name, for messages
    std::vector<InputAction> actions;
};

struct InputScriptParse {
    std::optional<InputScript> script;  // none when the text is malformed
    std::string error;                  // "file:line: what is wrong"
};

// Reads the whole text; the first malformed line stops the parse and is reported.
InputScriptParse ParseInputScript(std::string_view text, std::string_view source);
// Reads a file; a file that cannot be read is reported as "file: cannot be read".
InputScriptParse LoadInputScript(const std::filesystem::path& file);

}  // namespace engine

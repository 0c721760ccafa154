// Input scripts as text: a table of well-formed lines and what they read as, a table of malformed
// ones and the file:line each is reported at, and a file that cannot be read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/save/SaveTestFolder.h"

using namespace engine;
using ::testing::HasSubstr;

namespace {

// The kind stays at InputAction's default, so a plain tap in the table passes only while that
// default is the kind the parser gives a tap. The line is left for the test to fill in.
InputAction Tap(double time, InputTarget target) {
    InputAction a;
    a.time = time;
    a.target = std::move(target);
    return a;
}
// The pixel pair stays zero here, as the path is what names the target.
InputTarget Path(std::string p) {
    return {std::move(p), {}};
}
// The empty path tells a pixel target from an object target, which is why a script may not name an
// object with an empty string.
InputTarget Pixels(float x, float y) {
    return {"", {x, y}};
}

struct GoodCase {
    const char* name;
    const char* text;
    InputAction expected;  // its line is the text's last
};

// Takes the action by value and returns the changed copy, so a table entry can set extra fields
// inside the initializer of a const array.
InputAction With(InputAction a, auto change) {
    change(a);
    return a;
}

// Each text holds exactly one action. A hash inside quotes belongs to the path, while one right
// after the closing quote starts a comment even without a space before it.
const GoodCase kGood[] = {
    {"a rooted object path", "2.0  tap  /AreaNodes/Area_0/Rooms/Station_0",
     Tap(2, Path("/AreaNodes/Area_0/Rooms/Station_0"))},
    {"a path from anywhere, with a comment after it",
     "2.5 tap View_TopUI/SafeArea/DocumentGroup/DocumenReceive   # the receive button",
     Tap(2.5, Path("View_TopUI/SafeArea/DocumentGroup/DocumenReceive"))},
    {"screen pixels, a whole-number time", "3 tap 640,360", Tap(3, Pixels(640, 360))},
    {"fractional pixels", "3 tap 10.5,-0", Tap(3, Pixels(10.5f, 0))},
    {"a quoted path with a space and a comma", "1 tap \"Bar/Fill Area, left\"",
     Tap(1, Path("Bar/Fill Area, left"))},
    {"a quoted path with a hash, then a comment", "1 tap \"Tabs/#2\"#second tab",
     Tap(1, Path("Tabs/#2"))},
    {"a hold", "4.0 hold /AreaNodes/Area_0/Rooms/Station_2 2.0",
     With(Tap(4, Path("/AreaNodes/Area_0/Rooms/Station_2")),
          [](InputAction& a) {
              a.kind = InputAction::Kind::Hold;
              a.seconds = 2;
          })},
    {"a drag", "6.0 drag 400,300 700,300 0.5",
     With(Tap(6, Pixels(400, 300)),
          [](InputAction& a) {
              // A drag's start is its ordinary target, and only its end has a field of its own.
              a.kind = InputAction::Kind::Drag;
              a.dragTo = Pixels(700, 300);
              a.seconds = 0.5;
          })},
    {"a drag of no time, from an object", "6 drag Map 700,300 0",
     With(Tap(6, Path("Map")),
          [](InputAction& a) {
              // The seconds are not set, so the written 0 has to equal the field's default.
              a.kind = InputAction::Kind::Drag;
              a.dragTo = Pixels(700, 300);
          })},
    {"a wheel", "7.0\twheel -3",
     With(InputAction{},
          [](InputAction& a) {
              // Wheel and key actions start from an empty InputAction, since they have no target.
              a.time = 7;
              a.kind = InputAction::Kind::Wheel;
              a.notches = -3;
          })},
    {"a key, after blank and comment lines", "\n# keys\n   \n8.0 key Escape\r",
     With(InputAction{},
          [](InputAction& a) {
              // Three newlines come before the key's line, so the expected line is 4. The trailing
              // carriage return must not become part of the key name.
              a.time = 8;
              a.kind = InputAction::Kind::Key;
              a.key = KeyCode::Escape;
          })},
    {"the last key name", "8 key KeypadEnter",
     With(InputAction{},
          [](InputAction& a) {
              a.time = 8;
              a.kind = InputAction::Kind::Key;
              a.key = KeyCode::KeypadEnter;
          })},
};

TEST(InputScriptParse, WellFormedLinesReadAsTheirActions) {
    for (const GoodCase& c : kGood) {
        InputScriptParse r = ParseInputScript(c.text, "s.txt");
        // Stops the test on failure, because the lines below dereference the script.
        ASSERT_TRUE(r.script) << c.name << ": " << r.error;
        ASSERT_EQ(r.script->actions.size(), 1u) << c.name;
        InputAction expected = c.expected;
        // Counts the newlines before the action and adds one. This holds only while no text in the
        // table ends in a newline, which would make the count one too high.
        expected.line = static_cast<int>(std::count(c.text, c.text + strlen(c.text), '\n')) + 1;
        EXPECT_EQ(r.script->actions[0], expected) << c.name;
        EXPECT_EQ(r.script->source, "s.txt");
    }
}

// Equal times are accepted, and a press may start at the very moment the last one ends: the hold
// runs from 2 for 1.5 seconds, and the next tap is at 3.5.
TEST(InputScriptParse, ActionsKeepTheirOrderAndPressesMayFollowOneAnother) {
    // Two taps at one time, and a tap right when a hold ends.
    InputScriptParse r = ParseInputScript(
        "1 tap A\n1 tap B\n1 key Space\n2 hold C 1.5\n3.5 tap D\n3.5 wheel 1\n", "s.txt");
    ASSERT_TRUE(r.script) << r.error;
    std::vector<int> lines;
    for (const InputAction& a : r.script->actions) lines.push_back(a.line);
    EXPECT_EQ(lines, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // An empty text is a valid script, so a missing script means an error and not merely nothing
    // to do.
    EXPECT_TRUE(ParseInputScript("", "empty.txt").script);
}

struct BadCase {
    const char* text;
    const char* where;     // "file:line:"
    const char* fragment;  // of the reason
};

// Numbers beyond a float's range, about 3.4e38, are refused: 6e40 as a pixel and -1e39 as notches.
// Blank lines count towards the line reported. A press blocks later presses until it ends, so a
// hold at 4 for 2 seconds rejects a tap at 5, but a key during a drag is accepted.
const BadCase kBad[] = {
    {"x tap 1,2", "s.txt:1:", "'x' is not a time"},
    {"-1 tap 1,2", "s.txt:1:", "not a time"},
    {"nan tap A", "s.txt:1:", "not a time"},
    {"1,5 tap A", "s.txt:1:", "not a time"},
    {"# start\n2.0", "s.txt:2:", "needs an action"},
    {"2.0 click A", "s.txt:1:", "unknown action 'click'"},
    {"2.0 tap", "s.txt:1:", "tap needs one target"},
    {"2.0 tap A B", "s.txt:1:", "tap needs one target"},
    {"2.0 tap 640,abc", "s.txt:1:", "tap needs one target"},
    {"2.0 tap 640,", "s.txt:1:", "tap needs one target"},
    {"2.0 tap 6e40,360", "s.txt:1:", "tap needs one target"},
    {"2.0 tap \"\"", "s.txt:1:", "tap needs one target"},
    {"2.0 tap \"Fill Area", "s.txt:1:", "double quote is not closed"},
    {"2.0 hold A", "s.txt:1:", "hold needs a target and the seconds"},
    {"2.0 hold A 0", "s.txt:1:", "above 0"},
    {"2.0 drag 1,1 2,2", "s.txt:1:", "drag needs a start, an end"},
    {"2.0 drag 1,1 2,2 -1", "s.txt:1:", "drag needs"},
    {"2.0 wheel 0", "s.txt:1:", "wheel needs a number of notches"},
    {"2.0 wheel up", "s.txt:1:", "wheel needs"},
    {"2.0 wheel -1e39", "s.txt:1:", "wheel needs"},
    {"2.0 key Esc", "s.txt:1:", "key needs one key name"},
    {"2.0 key None", "s.txt:1:", "key needs one key name"},
    {"2.0 key escape", "s.txt:1:", "key needs one key name"},
    {"1 tap A\n\n3 tap B\n2 tap C", "s.txt:4:", "the time 2 is before the previous action's 3"},
    {"4 hold A 2\n5 tap B", "s.txt:2:", "starts while the one of line 1 is down until 6"},
    {"4 drag 1,1 2,2 1\n4.5 key A\n4.9 drag 1,1 2,2 1", "s.txt:3:", "while the one of line 1"},
};

TEST(InputScriptParse, AMalformedLineIsReportedAtItsFileAndLine) {
    for (const BadCase& c : kBad) {
        InputScriptParse r = ParseInputScript(c.text, "s.txt");
        EXPECT_FALSE(r.script) << c.text;
        EXPECT_THAT(r.error, HasSubstr(c.where)) << c.text;
        EXPECT_THAT(r.error, HasSubstr(c.fragment)) << c.text;
    }
}

TEST(InputScriptParse, AFileIsReadOrReportedAsUnreadable) {
    test::SaveTestFolder folder;
    const auto file = folder.Path() / "taps.txt";
    // The second line is malformed on purpose: its error shows both that the contents were read
    // and that the file's path serves as the source name.
    test::SaveTestFolder::WriteBytes(file, "1 tap 10,10\n2 tap nowhere 3\n");
    InputScriptParse r = LoadInputScript(file);
    EXPECT_FALSE(r.script);
    EXPECT_EQ(r.error, file.string() + ":2: tap needs one target: an object path or x,y pixels");

    r = LoadInputScript(folder.Path() / "missing.txt");
    EXPECT_THAT(r.error, HasSubstr("missing.txt: cannot be read"));
    // A folder exists and can even be opened as a file on some platforms, failing only at the
    // read, so it is tried apart from the missing file.
    r = LoadInputScript(folder.Path());
    EXPECT_THAT(r.error, HasSubstr("cannot be read"));
}

}  // namespace

// Class names in log lines: namespaces joined by ".", nested classes by "+".
#include "framework/common/TypeName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/event/EventSystem.h"

namespace typenametest {
struct Plain {};
struct Outer {
    struct Inner {
        struct Deepest {};
    };
};
// A nested class of a template: the template argument lies inside the name and has nested classes
// of its own.
template <class T>
struct Box {
    struct Lid {};
};
}  // namespace typenametest

// Declared outside any namespace, so the name has to start with the class itself and the first
// separator is already a plus.
struct TypeNameTestRoom {
    struct LineUp {};
};

namespace {
struct Hidden {};
}  // namespace

namespace {

using Kelvo::Common::TypeName;

TEST(TypeName, JoinsNamespacesWithADotAndNestedClassesWithAPlus) {
    struct Case {
        std::string name;
        std::string expected;
    };
    // In the last case the plus is used only for the class's own nesting. Inside the angle
    // brackets Outer and Inner are joined by a dot, although Inner is nested there too.
    const std::vector<Case> cases = {
        {TypeName::Of<Kelvo::Event::EventSystem>(), "Kelvo.Event.EventSystem"},
        {TypeName::Of<typenametest::Plain>(), "typenametest.Plain"},
        {TypeName::Of<typenametest::Outer::Inner>(), "typenametest.Outer+Inner"},
        {TypeName::Of<typenametest::Outer::Inner::Deepest>(), "typenametest.Outer+Inner+Deepest"},
        {TypeName::Of<TypeNameTestRoom::LineUp>(), "TypeNameTestRoom+LineUp"},
        {TypeName::Of<Hidden>(), "(anonymous namespace).Hidden"},
        {TypeName::Of<typenametest::Box<typenametest::Outer::Inner>::Lid>(),
         "typenametest.Box<typenametest.Outer.Inner>+Lid"},
    };
    // Both strings are in the failure message, which is enough to tell the cases apart.
    for (const Case& c : cases) EXPECT_EQ(c.name, c.expected);
}

}  // namespace

// Tests of the event bus: matching, listener identity, walks that change the list, and the dump.
#include "framework/event/EventSystem.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace eventtest {

using Kelvo::Event::EventSystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes every call it receives to a shared journal.
class Widget {
public:
    // The journal is held by reference and must outlive the widget. Sharing one between widgets
    // records the order of calls across them.
    Widget(std::string name, std::vector<std::string>& journal)
        : name_(std::move(name)), journal_(journal) {}
    virtual ~Widget() = default;

    void NoParam() { journal_.push_back(name_); }
    void OneInt(int v) { journal_.push_back(fmt::format("{} int {}", name_, v)); }
    void IntText(int v, std::string_view s) {
        journal_.push_back(fmt::format("{} int {} text {}", name_, v, s));
    }
    void IntString(int v, const std::string& s) {
        journal_.push_back(fmt::format("{} int {} string {}", name_, v, s));
    }
    // A whole float is printed without a decimal point, so 3.0 appears as "float 3" in the
    // expected texts.
    void OneFloat(float v) { journal_.push_back(fmt::format("{} float {}", name_, v)); }
    void TwoInts(int a, int b) { journal_.push_back(fmt::format("{} ints {} {}", name_, a, b)); }
    void OneBool(bool v) { journal_.push_back(fmt::format("{} bool {}", name_, v)); }

private:
    std::string name_;
    std::vector<std::string>& journal_;
};

// A listener owner that is not the first base of its class: its address differs by base.
class Mixin {
public:
    virtual ~Mixin() = default;
    int padding = 0;
};
class MixedWidget : public Mixin, public Widget {
public:
    using Widget::Widget;
};

enum class Color { Red };
struct Payload {
    int value;
};
// Has the same layout as Payload but is a different type, to show that matching goes by type and
// not by content.
struct OtherPayload {
    int value;
};

// The bus is static, so it is emptied on both sides of a test. Emptying it afterwards matters as
// much: the entries point at widgets local to the test and at the fixture, which are about to go
// away.
class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override { EventSystem::RemoveAllListener(); }
    void TearDown() override { EventSystem::RemoveAllListener(); }

    std::vector<std::string> journal;
    engine::LogCapture log;
};

TEST_F(EventSystemTest, TestEventCallsOnlyTheListenerOfTheMatchingParameterList) {
    Widget w("w", journal);
    EventSystem::AddListener<&Widget::NoParam>("OnTestEvent", &w);
    EventSystem::AddListener<&Widget::OneInt>("OnTestEvent", &w);
    EventSystem::AddListener<&Widget::IntText>("OnTestEvent", &w);

    EventSystem::Dispatch("OnTestEvent");
    EXPECT_THAT(journal, ElementsAre("w"));
    journal.clear();
    EventSystem::Dispatch("OnTestEvent", 2);
    EXPECT_THAT(journal, ElementsAre("w int 2"));
    journal.clear();
    EventSystem::Dispatch("OnTestEvent", 3, "value");
    EXPECT_THAT(journal, ElementsAre("w int 3 text value"));
    // Two of the three listeners didn't match each publication, and that is passed over without a
    // log entry.
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(EventSystemTest, NumbersReachFloatListenersWhateverTheLiteral) {
    Widget w("w", journal);
    EventSystem::AddListener<&Widget::OneFloat>("OnApprovalChanged", &w);
    // One float listener takes an int, a double, a float, an unsigned and a long long, so the
    // publisher needn't write the suffix.
    EventSystem::Dispatch("OnApprovalChanged", 3);
    EventSystem::Dispatch("OnApprovalChanged", 3.5);
    EventSystem::Dispatch("OnApprovalChanged", 2.25f);
    EventSystem::Dispatch("OnApprovalChanged", 4u);
    EventSystem::Dispatch("OnApprovalChanged", -5LL);
    EXPECT_THAT(journal,
                ElementsAre("w float 3", "w float 3.5", "w float 2.25", "w float 4", "w float -5"));
}

TEST_F(EventSystemTest, IntegerParametersTakeIntegersOnly) {
    Widget w("w", journal);
    EventSystem::AddListener<&Widget::OneInt>("k", &w);
    EventSystem::Dispatch("k", 7L);
    EventSystem::Dispatch("k", 8u);
    EventSystem::Dispatch("k", static_cast<short>(9));
    // No silent truncation, and flags, enums and texts are not numbers.
    EventSystem::Dispatch("k", 3.7);
    EventSystem::Dispatch("k", true);
    EventSystem::Dispatch("k", Color::Red);
    EventSystem::Dispatch("k", "3");
    // Too many arguments is a mismatch as well; the extra one isn't dropped to make the call fit.
    EventSystem::Dispatch("k", 1, 2);
    EventSystem::Dispatch("k", 1, "x");
    EXPECT_THAT(journal, ElementsAre("w int 7", "w int 8", "w int 9"));
}

TEST_F(EventSystemTest, OtherParameterTypesMatchExactly) {
    Widget w("w", journal);
    EventSystem::AddListener<&Widget::OneBool>("k", &w);
    EventSystem::AddListener("k", &w, "payload", [this](const Payload& p) {
        journal.push_back(fmt::format("payload {}", p.value));
    });
    // 1 doesn't count as a bool, and OtherPayload isn't taken for Payload, so the first two
    // publications reach nobody.
    EventSystem::Dispatch("k", 1);
    EventSystem::Dispatch("k", OtherPayload{4});
    EventSystem::Dispatch("k", false);
    EventSystem::Dispatch("k", Payload{5});
    EXPECT_THAT(journal, ElementsAre("w bool false", "payload 5"));
}

TEST_F(EventSystemTest, EveryKindOfTextReachesStringAndStringViewParameters) {
    Widget w("w", journal);
    // Both listeners fit an integer with a text, so each publication runs both, in the order they
    // were added.
    EventSystem::AddListener<&Widget::IntText>("k", &w);
    EventSystem::AddListener<&Widget::IntString>("k", &w);
    const std::string owned = "b";
    const char* cString = "c";
    EventSystem::Dispatch("k", 1, "a");
    EventSystem::Dispatch("k", 2, owned);
    EventSystem::Dispatch("k", 3, cString);
    EventSystem::Dispatch("k", 4, std::string_view("d"));
    EXPECT_THAT(journal, ElementsAre("w int 1 text a", "w int 1 string a", "w int 2 text b",
                                     "w int 2 string b", "w int 3 text c", "w int 3 string c",
                                     "w int 4 text d", "w int 4 string d"));
}

TEST_F(EventSystemTest, FiveArgumentsReachAFiveParameterCallable) {
    Widget w("w", journal);
    EventSystem::AddListener(
        "k", &w, "five", [this](int a, float b, std::string_view c, bool d, Payload e) {
            journal.push_back(fmt::format("{} {} {} {} {}", a, b, c, d, e.value));
        });
    // The integer 2 arrives as the float b and the literal as a string view: conversion is decided
    // for each argument separately.
    EventSystem::Dispatch("k", 1, 2, "three", true, Payload{5});
    EXPECT_THAT(journal, ElementsAre("1 2 three true 5"));
}

TEST_F(EventSystemTest, ListenersRunInOrderAndADuplicateRunsTwiceUntilRemovedOnce) {
    Widget a("a", journal), b("b", journal);
    EventSystem::AddListener<&Widget::NoParam>("k", &a);
    EventSystem::AddListener<&Widget::NoParam>("k", &b);
    // The bus, unlike the button handlers in Tools, keeps a repeated listener, so every extra add
    // needs its own removal.
    EventSystem::AddListener<&Widget::NoParam>("k", &a);
    EventSystem::Dispatch("k");
    EXPECT_THAT(journal, ElementsAre("a", "b", "a"));

    journal.clear();
    // Takes out one copy, the first: a, b, a becomes b, a. Removing the later copy would leave a,
    // b.
    EventSystem::RemoveListener<&Widget::NoParam>("k", &a);
    EventSystem::Dispatch("k");
    EXPECT_THAT(journal, ElementsAre("b", "a"));
}

TEST_F(EventSystemTest, ListenersMadeSeparatelyFromTheSameOwnerAndHandlerAreEqual) {
    Widget a("a", journal), b("b", journal);
    EventSystem::AddListener<&Widget::NoParam>("k", &a);
    EventSystem::AddListener<&Widget::NoParam>("k", &b);
    EventSystem::AddListener<&Widget::OneInt>("k", &a);

    // Another owner, another handler: nothing removed, nothing logged.
    Widget c("c", journal);
    EventSystem::RemoveListener<&Widget::NoParam>("k", &c);
    EventSystem::RemoveListener<&Widget::TwoInts>("k", &a);
    // A callable named "NoParam" isn't the member function of that name, so this doesn't remove
    // the entry made from the member pointer.
    EventSystem::RemoveListener("k", &a, "NoParam");
    EventSystem::Dispatch("k");
    EXPECT_THAT(journal, ElementsAre("a", "b"));

    // The named form is the same listener as the plain one.
    journal.clear();
    EventSystem::RemoveListener<&Widget::NoParam>("k", &a);
    EventSystem::Dispatch("k");
    // The OneInt entry of the same owner survives the removal of NoParam.
    EventSystem::Dispatch("k", 1);
    EXPECT_THAT(journal, ElementsAre("b", "a int 1"));
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(EventSystemTest, CallableListenersAreIdentifiedByOwnerAndName) {
    Widget a("a", journal);
    int calls = 0;
    EventSystem::AddListener("k", &a, "Count", [&calls] { ++calls; });
    EventSystem::AddListener("k", &a, "Other", [&calls] { calls += 10; });
    EventSystem::RemoveListener("k", &a, "Count");
    EventSystem::Dispatch("k");
    // The two callables differ only in name. 10 means that "Other" ran once and "Count" not at
    // all; with the wrong one removed it would be 1.
    EXPECT_EQ(calls, 10);
}

TEST_F(EventSystemTest, OwnerIsTheWholeObjectWhicheverBaseNamesIt) {
    MixedWidget m("m", journal);
    EventSystem::AddListener<&Widget::NoParam>("k", &m);
    // The same object through its second base. This pointer, the one above and the Mixin pointer
    // below don't all hold the same address, yet all three must mean one owner.
    EventSystem::AddListener<&Widget::OneInt>("k", static_cast<Widget*>(&m));
    EventSystem::RemoveAllListenersOf(static_cast<const Mixin*>(&m));
    EventSystem::Dispatch("k");
    EventSystem::Dispatch("k", 1);
    EXPECT_THAT(journal, IsEmpty());
    // Nothing is left under the key after the removal, so this call serves to show, by its error,
    // that the key itself has gone.
    EventSystem::RemoveListener<&Widget::NoParam>("k", &m);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Can't find events with key k"), 1);
}

TEST_F(EventSystemTest, RemoveListenerUnderAKeyWithoutListenersLogsTheKey) {
    Widget a("a", journal);
    EventSystem::RemoveListener<&Widget::NoParam>("OnGemChanged", &a);
    EXPECT_THAT(log.Texts(engine::LogLevel::Error),
                ElementsAre("Can't find events with key OnGemChanged"));

    // The last removal takes the key away.
    EventSystem::AddListener<&Widget::NoParam>("k", &a);
    EventSystem::RemoveListener<&Widget::NoParam>("k", &a);
    // The second removal finds no key any more and logs, while the first one logged nothing; hence
    // a count of 1.
    EventSystem::RemoveListener<&Widget::NoParam>("k", &a);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Can't find events with key k"), 1);

    // Publishing under a missing key is silent.
    log.Clear();
    // Publishers needn't know whether anybody listens, so only removal complains about a missing
    // key.
    EventSystem::Dispatch("k");
    EventSystem::Dispatch("nothing", 1, 2);
    EXPECT_EQ(log.Entries().size(), 0u);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(EventSystemTest, ListenerWithoutOwnerIsRefusedInEveryForm) {
    Widget* none = nullptr;
    int calls = 0;
    EventSystem::AddListener<&Widget::NoParam>("k", none);
    EventSystem::AddListener("k", none, "Count", [&calls] { ++calls; });
    EXPECT_THAT(log.Texts(engine::LogLevel::Error),
                ElementsAre("Can't add a listener without an owner under key k",
                            "Can't add a listener without an owner under key k"));
    EventSystem::Dispatch("k");  // would crash if the member entry had been kept
    EXPECT_EQ(calls, 0);
    // The dump writes one Info entry for each key, so none at all means the refused calls didn't
    // leave an empty key behind.
    EventSystem::Log();
    EXPECT_EQ(log.Count(engine::LogLevel::Info), 0) << "no key was entered";
}

TEST_F(EventSystemTest, CallableWithoutHandlerNameIsRefused) {
    Widget a("a", journal);
    int calls = 0;
    EventSystem::AddListener("k", &a, "", [&calls] { ++calls; });
    EXPECT_THAT(log.Texts(engine::LogLevel::Error),
                ElementsAre("Can't add a callable listener without a handler name under key k"));
    EventSystem::Dispatch("k");
    EXPECT_EQ(calls, 0);
}

// Listeners A, B, C under "k"; each test gives A a different action.
class EventWalkTest : public EventSystemTest {
protected:
    void AddAll() {
        EventSystem::AddListener("k", this, "A", [this] {
            journal.push_back("A");
            // The journal is written before the action, so A is on record even when the action
            // throws. The action is looked up at call time, and an empty one is skipped because
            // calling it would throw.
            if (actionOfA) actionOfA();
        });
        EventSystem::AddListener("k", this, "B", [this] { journal.push_back("B"); });
        EventSystem::AddListener("k", this, "C", [this] { journal.push_back("C"); });
    }
    std::function<void()> actionOfA;
};

TEST_F(EventWalkTest, AListenerRemovingItselfMakesNoLaterListenerMissThePublication) {
    // Removing A at position 0 moves B there. A walk that simply went on to position 1 would skip
    // B.
    actionOfA = [this] { EventSystem::RemoveListener("k", this, "A"); };
    AddAll();
    EventSystem::Dispatch("k");
    EXPECT_THAT(journal, ElementsAre("A", "B", "C"));
    journal.clear();
    EventSystem::Dispatch("k");
    EXPECT_THAT(journal, ElementsAre("B", "C"));
}

TEST_F(EventWalkTest, RemovingAnEarlierListenerMakesNoLaterListenerMissThePublication) {
    AddAll();
    // D runs at position 3 and removes two entries before it, so E moves from position 4 to 2. The
    // walk has to step back by both removals to reach it.
    EventSystem::AddListener("k", this, "D", [this] {
        journal.push_back("D");
        EventSystem::RemoveListener("k", this, "A");
        EventSystem::RemoveListener("k", this, "B");
    });
    EventSystem::AddListener("k", this, "E", [this] { journal.push_back("E"); });
    EventSystem::Dispatch("k");
    EXPECT_THAT(journal, ElementsAre("A", "B", "C", "D", "E"));
    journal.clear();
    EventSystem::Dispatch("k");
    EXPECT_THAT(journal, ElementsAre("C", "D", "E"));
}

TEST_F(EventWalkTest, ListenerRemovedFurtherDownIsNotCalledAndOneAddedIsCalled) {
    // Changes ahead of the walk take effect at once: B is gone before its turn, and "late" is
    // appended and reached within the same publication.
    actionOfA = [this] {
        EventSystem::RemoveListener("k", this, "B");
        EventSystem::AddListener("k", this, "late", [this] { journal.push_back("late"); });
    };
    AddAll();
    EventSystem::Dispatch("k");
    EXPECT_THAT(journal, ElementsAre("A", "C", "late"));
}

TEST_F(EventWalkTest, RemovingTheLastListenerEndsTheWalkAndTheKey) {
    actionOfA = [this] {
        // The fixture owns all three listeners, so this empties the list, A's own entry included,
        // while A is still running.
        EventSystem::RemoveAllListenersOf(this);
        // The key has gone: this is a fresh list, not part of the publication under way.
        EventSystem::AddListener("k", this, "fresh", [this] { journal.push_back("fresh"); });
    };
    AddAll();
    EventSystem::Dispatch("k");
    EXPECT_THAT(journal, ElementsAre("A"));
    journal.clear();
    EventSystem::Dispatch("k");
    EXPECT_THAT(journal, ElementsAre("fresh"));
}

TEST_F(EventWalkTest, RemoveAllListenerDuringAWalkEndsItSafely) {
    actionOfA = [] { EventSystem::RemoveAllListener(); };
    AddAll();
    EventSystem::Dispatch("k");
    EXPECT_THAT(journal, ElementsAre("A"));
    // The key went with the rest, so this removal logs the error, which proves that the
    // interrupted walk didn't bring it back.
    EventSystem::RemoveListener("k", this, "B");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Can't find events with key k"), 1);
}

TEST_F(EventWalkTest, HandlersMayPublishAgainUnderTheSameOrAnotherKey) {
    int depth = 0;
    actionOfA = [&depth] {
        // Only the first call of A publishes "k" again; without the depth check it would do so
        // without end.
        if (++depth == 1) EventSystem::Dispatch("k");
        EventSystem::Dispatch("other");
    };
    // The inner walk removes C from the outer one: neither walk calls it afterwards.
    EventSystem::AddListener("other", this, "other", [this] {
        journal.push_back("other");
        EventSystem::RemoveListener("k", this, "C");
    });
    AddAll();
    EventSystem::Dispatch("k");
    // Outer A starts the inner walk: A, then "other", which removes C, then B. Back in outer A,
    // "other" is published again, and the outer walk ends with its own B.
    EXPECT_THAT(journal, ElementsAre("A", "A", "other", "B", "other", "B"));
    journal.clear();
    EventSystem::Dispatch("k");
    EXPECT_THAT(journal, ElementsAre("A", "other", "B"));
}

TEST_F(EventWalkTest, AFailingHandlerEndsThePublicationAndLeavesTheBusSound) {
    actionOfA = [this] {
        // The removal comes before the throw, so the walk is left with a changed list and no
        // normal end. The next publication must still start properly and reach B and C.
        EventSystem::RemoveListener("k", this, "A");
        throw std::runtime_error("handler failed");
    };
    AddAll();
    EXPECT_THROW(EventSystem::Dispatch("k"), std::runtime_error);
    EXPECT_THAT(journal, ElementsAre("A"));
    journal.clear();
    EventSystem::Dispatch("k");
    EXPECT_THAT(journal, ElementsAre("B", "C"));
}

TEST_F(EventWalkTest, DestroyedOwnerIsNotCalledLaterInThePublication) {
    // The victim writes to a journal of its own, so any call to it shows there and not among A, B
    // and C.
    std::vector<std::string> other;
    auto victim = std::make_unique<Widget>("victim", other);
    actionOfA = [&victim] {
        // The listeners are removed first, while the pointer still names a living object; only
        // then is it destroyed.
        EventSystem::RemoveAllListenersOf(victim.get());
        victim.reset();
    };
    AddAll();
    EventSystem::AddListener<&Widget::NoParam>("k", victim.get());
    EventSystem::AddListener<&Widget::NoParam>("OnMoneyChanged", victim.get());
    EventSystem::Dispatch("k");
    EXPECT_THAT(journal, ElementsAre("A", "B", "C"));
    EXPECT_THAT(other, IsEmpty());
    // No listener "x" was ever added. The call is there for its error, which shows that the
    // victim's entry under this second key, not being published at the time, went too.
    EventSystem::RemoveListener("OnMoneyChanged", this, "x");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Can't find events with key OnMoneyChanged"), 1);
}

TEST_F(EventSystemTest, RemoveAllListenerEmptiesTheBus) {
    Widget a("a", journal);
    EventSystem::AddListener<&Widget::NoParam>("k", &a);
    EventSystem::AddListener<&Widget::OneInt>("j", &a);
    EventSystem::RemoveAllListener();
    EventSystem::Dispatch("k");
    EventSystem::Dispatch("j", 1);
    EXPECT_THAT(journal, IsEmpty());
    // An empty bus writes nothing, not even the heading line.
    EventSystem::Log();
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(EventSystemTest, LogWritesOneGrowingEntryPerKey) {
    Widget a("a", journal);
    EventSystem::AddListener<&Widget::NoParam>("OnMoneyChanged", &a);
    // The braces in the name must come out unchanged in the dump, so a name can't be used as a
    // format string.
    EventSystem::AddListener("OnMoneyChanged", &a, "Refresh{0}", [] {});
    EventSystem::AddListener<&Widget::TwoInts>("OnStationLevelUp", &a);
    EventSystem::Log();

    const std::string first =
        "----------输出所有注册事件------------\n"
        "key = OnMoneyChanged\n"
        "event = 2\n"
        "cs : eventtest.Widget, event name : NoParam\n"
        "cs : eventtest.Widget, event name : Refresh{0}\n"
        "\n---------------------------------------";
    // Each entry repeats all the text before it and adds its own key, so the last entry holds the
    // whole dump and the heading appears once in it.
    const std::string second = first +
                               "key = OnStationLevelUp\n"
                               "event = 1\n"
                               "cs : eventtest.Widget, event name : TwoInts\n"
                               "\n---------------------------------------";
    EXPECT_THAT(log.Texts(engine::LogLevel::Info), ElementsAre(first, second));
}

}  // namespace eventtest

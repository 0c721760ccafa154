// Tests of the state machine: the order of exits, entries and ticks, requests, nesting and names.
#include "framework/common/Fsm.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace fsmtest {

using Kelvo::Common::Fsm;
using Kelvo::Common::FsmStateRequest;
using Kelvo::Common::IFsmAnyState;
using Kelvo::Common::IFsmState;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Journal = std::vector<std::string>;

// Writes its calls to the journal and asks for whatever `request` holds.
class ProbeState : public IFsmState {
public:
    // The journal is kept by reference, so it must outlive the state and any machine that owns the
    // state.
    ProbeState(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {}
    void OnEnter() override { journal_.push_back(name_ + ".enter"); }
    void OnExit() override { journal_.push_back(name_ + ".exit"); }
    void UpdateTick(float) override { journal_.push_back(name_ + ".tick"); }
    // Hands out the same request on each call until the test changes it, so a request left in
    // place is repeated on later ticks.
    FsmStateRequest ShouldExit() override { return request; }

    // Empty by default, which asks for no change.
    FsmStateRequest request;

private:
    std::string name_;
    Journal& journal_;
};

// The machine finds states by class, so each probe needs a type of its own; the letter is just its
// mark in the journal.
struct StateA : ProbeState {
    explicit StateA(Journal& j) : ProbeState("A", j) {}
};
struct StateB : ProbeState {
    explicit StateB(Journal& j) : ProbeState("B", j) {}
};
struct StateC : ProbeState {
    explicit StateC(Journal& j) : ProbeState("C", j) {}
};
// Never put into a machine's list, so requests for it, or starting from it, must fail.
struct Unknown : ProbeState {
    explicit Unknown(Journal& j) : ProbeState("U", j) {}
};

// States inside a namespace that say the name the game shows for them.
struct ShownBare : ProbeState {
    explicit ShownBare(Journal& j) : ProbeState("bare", j) {}
    std::string StateName() const override { return "ShownBare"; }
};
// The plus joins an outer and an inner class name, as for a nested class, without this class being
// nested.
struct ShownJoined : ProbeState {
    explicit ShownJoined(Journal& j) : ProbeState("joined", j) {}
    std::string StateName() const override { return "Room+Inner"; }
};

// Takes part by its request alone and writes nothing to the journal, so the expected journals hold
// entries of ordinary states only.
struct AnyState : IFsmAnyState {
    FsmStateRequest ShouldExit() override { return request; }
    FsmStateRequest request;
};

// A, B, C with A initial, and an any-state.
class TestMachine : public Fsm {
public:
    // Init gets no explicit initial state here, so the first in the list is used; adding A first
    // is what makes it initial.
    explicit TestMachine(Journal& journal) {
        std::vector<std::unique_ptr<IFsmState>> states;
        a = Add<StateA>(states, journal);
        b = Add<StateB>(states, journal);
        c = Add<StateC>(states, journal);
        auto anyState = std::make_unique<AnyState>();
        // The raw pointer is taken before ownership moves to the machine. Moving the unique_ptr
        // leaves the object where it is, so the pointer stays good.
        any = anyState.get();
        Init(std::move(states), std::move(anyState));
    }

    // Creates a state, passes ownership to the list and returns a plain pointer for the test to
    // steer it with. It is public and static because other machines and tests build their lists
    // with it too.
    template <class T>
    static T* Add(std::vector<std::unique_ptr<IFsmState>>& states, Journal& journal) {
        auto state = std::make_unique<T>(journal);
        T* raw = state.get();
        states.push_back(std::move(state));
        return raw;
    }

    // Non-owning pointers: the states belong to the machine, so these must not be deleted or used
    // after it is gone.
    StateA* a;
    StateB* b;
    StateC* c;
    AnyState* any;
};

// Built from a list given by the test.
class ListMachine : public Fsm {
public:
    // Lets a test name the initial state itself, even one missing from the list, and runs without
    // an any-state.
    ListMachine(IFsmState* initial, std::vector<std::unique_ptr<IFsmState>> states) {
        Init(initial, std::move(states), nullptr);
    }
};

class FsmTest : public ::testing::Test {
protected:
    // Declaration order matters. The machine comes last, so the journal exists when its states
    // take a reference to it and is destroyed after them, and the log capture is already running
    // during Init.
    Journal journal;
    engine::LogCapture log;
    TestMachine fsm{journal};
};

TEST_F(FsmTest, EntersTheInitialStateAndTicksIt) {
    fsm.OnEnter();
    fsm.UpdateTick(0.1f);
    EXPECT_THAT(journal, ElementsAre("A.enter", "A.tick"));
    EXPECT_EQ(fsm.CurrentState(), fsm.a);
    // The any-state is not counted.
    EXPECT_EQ(fsm.StateCount(), 3);
}

TEST_F(FsmTest, ARequestOnTheFirstTickChangesBeforeTheTick) {
    fsm.OnEnter();
    fsm.a->request = IFsmState::StateType<StateB>();
    // Drops the A.enter entry so that the journal shows this tick alone.
    journal.clear();
    fsm.UpdateTick(0.1f);
    EXPECT_THAT(journal, ElementsAre("A.exit", "B.enter", "B.tick"));
    EXPECT_EQ(fsm.CurrentState(), fsm.b);
}

// The any-state is asked first and moves A to B; then B is asked and moves on to C. The
// any-state's request for B still stands but is not asked again within the tick, and C alone is
// ticked.
TEST_F(FsmTest, AnyStateAndNewStateEachChangeOnceInOneTick) {
    fsm.OnEnter();
    fsm.any->request = IFsmAnyState::StateType<StateB>();
    fsm.b->request = IFsmState::StateType<StateC>();
    journal.clear();
    fsm.UpdateTick(0.1f);
    EXPECT_THAT(journal, ElementsAre("A.exit", "B.enter", "B.exit", "C.enter", "C.tick"));
    EXPECT_EQ(fsm.CurrentState(), fsm.c);
}

TEST_F(FsmTest, RequestsForTheCurrentStateOrTheAnyStateChangeNothingQuietly) {
    // Each pair holds the any-state's request and the current state's request. The middle case
    // names the any-state's own class, which is no valid target yet must not be logged like an
    // unknown state.
    const std::vector<std::pair<FsmStateRequest, FsmStateRequest>> cases = {
        {IFsmAnyState::StateType<StateA>(), std::nullopt},
        {IFsmAnyState::StateType<AnyState>(), std::nullopt},
        {std::nullopt, IFsmState::StateType<StateA>()},
    };
    fsm.OnEnter();
    for (const auto& [anyRequest, stateRequest] : cases) {
        fsm.any->request = anyRequest;
        fsm.a->request = stateRequest;
        journal.clear();
        fsm.UpdateTick(0.1f);
        EXPECT_THAT(journal, ElementsAre("A.tick"));
    }
    EXPECT_EQ(log.Entries().size(), 0u);
}

// An unmet request does not block the tick: A stays current and is still ticked, while the error
// comes back each time because the request stays in place.
TEST_F(FsmTest, RequestForAStateNotInTheMachineIsLoggedOnEveryTick) {
    fsm.OnEnter();
    fsm.a->request = IFsmState::StateType<Unknown>();
    journal.clear();
    fsm.UpdateTick(0.1f);
    fsm.UpdateTick(0.1f);
    EXPECT_THAT(journal, ElementsAre("A.tick", "A.tick"));
    const std::string error =
        "State fsmtest.Unknown is not in state list of Fsm fsmtest.TestMachine";
    EXPECT_THAT(log.Texts(engine::LogLevel::Error), ElementsAre(error, error));

    // The same request through the any-state gives the same message: two errors from before plus
    // this one make 3.
    fsm.a->request.reset();
    fsm.any->request = IFsmAnyState::StateType<Unknown>();
    fsm.UpdateTick(0.1f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, error), 3);
    EXPECT_EQ(fsm.CurrentState(), fsm.a);
}

// OnEnter goes to the current state if there is one and to the initial state otherwise. Leaving
// the machine therefore keeps its place: after the move to B, OnExit and OnEnter run on B and not
// on A.
TEST_F(FsmTest, EnteringAgainResumesTheCurrentState) {
    fsm.OnEnter();
    fsm.OnEnter();
    EXPECT_THAT(journal, ElementsAre("A.enter", "A.enter"));

    fsm.a->request = IFsmState::StateType<StateB>();
    fsm.UpdateTick(0.1f);
    journal.clear();
    fsm.OnExit();
    fsm.OnEnter();
    EXPECT_THAT(journal, ElementsAre("B.exit", "B.enter"));
}

TEST_F(FsmTest, ResetLeavesNothingAndTheNextEntryStartsFromTheInitialState) {
    fsm.OnEnter();
    fsm.a->request = IFsmState::StateType<StateB>();
    fsm.UpdateTick(0.1f);
    journal.clear();

    // Forgets the current state without calling its OnExit, which is why the journal stays empty,
    // and the OnExit that follows has nothing to leave.
    fsm.ResetCurrentState();
    fsm.OnExit();
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(fsm.CurrentState(), nullptr);

    fsm.a->request.reset();
    fsm.OnEnter();
    EXPECT_THAT(journal, ElementsAre("A.enter"));
}

// OnEnter is not called here, so there is no current state; even a valid any-state request must
// not start the machine, and the name is empty text.
TEST_F(FsmTest, TickWithoutACurrentStateDoesNothing) {
    fsm.any->request = IFsmAnyState::StateType<StateB>();
    fsm.UpdateTick(0.1f);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(fsm.CurrentState(), nullptr);
    EXPECT_EQ(fsm.CurrentStateName(), "");
    EXPECT_EQ(log.Entries().size(), 0u);
}

// StateA is in the list but is not used as a fallback: the error is logged once, and later calls
// find no state to enter or tick.
TEST(FsmInitTest, InitialStateOutsideTheListEntersNothing) {
    Journal journal;
    engine::LogCapture log;
    // Lives on the stack and is passed as a plain pointer; the machine does not take ownership of
    // it.
    Unknown outside(journal);
    std::vector<std::unique_ptr<IFsmState>> states;
    states.push_back(std::make_unique<StateA>(journal));
    ListMachine fsm(&outside, std::move(states));

    fsm.OnEnter();
    fsm.UpdateTick(0.1f);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(fsm.CurrentState(), nullptr);
    EXPECT_THAT(
        log.Texts(engine::LogLevel::Error),
        ElementsAre("State fsmtest.Unknown is not in state list of Fsm fsmtest.ListMachine"));
}

TEST(FsmInitTest, DuplicateStateClassIsLoggedAndTheFirstIsKept) {
    Journal journal;
    engine::LogCapture log;
    std::vector<std::unique_ptr<IFsmState>> states;
    states.push_back(std::make_unique<StateA>(journal));
    StateB* firstB = TestMachine::Add<StateB>(states, journal);
    auto duplicate = std::make_unique<StateB>(journal);
    // Kept for comparing addresses only and never dereferenced, as the test makes no assumption
    // about how long the rejected object lives.
    StateB* second = duplicate.get();
    states.push_back(std::move(duplicate));
    // Read before the list is moved into the machine, because afterwards the vector can no longer
    // be relied on to hold it.
    IFsmState* first = states[0].get();
    ListMachine fsm(first, std::move(states));

    EXPECT_THAT(log.Texts(engine::LogLevel::Error),
                ElementsAre("State fsmtest.StateB is already in state list of Fsm "
                            "fsmtest.ListMachine"));
    // Three states were given and the second StateB was refused, which leaves 2.
    EXPECT_EQ(fsm.StateCount(), 2);
    fsm.OnEnter();
    // The cast holds because the first entry was created as a StateA above. Its request then shows
    // which of the two StateB objects the machine looks up.
    static_cast<StateA*>(first)->request = IFsmState::StateType<StateB>();
    fsm.UpdateTick(0.1f);
    EXPECT_EQ(fsm.CurrentState(), firstB);
    EXPECT_NE(fsm.CurrentState(), second);
}

// A machine used as a state of another one.
class InnerMachine : public Fsm {
public:
    explicit InnerMachine(Journal& journal) {
        std::vector<std::unique_ptr<IFsmState>> states;
        a = TestMachine::Add<StateA>(states, journal);
        b = TestMachine::Add<StateB>(states, journal);
        Init(std::move(states), nullptr);
    }
    StateA* a;
    StateB* b;
};

class OuterMachine : public Fsm {
public:
    // The inner machine is added first and is thus the initial state, so entering the outer
    // machine enters the inner one as well.
    explicit OuterMachine(Journal& journal) {
        std::vector<std::unique_ptr<IFsmState>> states;
        auto innerMachine = std::make_unique<InnerMachine>(journal);
        inner = innerMachine.get();
        states.push_back(std::move(innerMachine));
        c = TestMachine::Add<StateC>(states, journal);
        Init(std::move(states), nullptr);
    }
    InnerMachine* inner;
    StateC* c;
};

// The inner machine writes nothing itself; the journal shows that entry, ticks and exit reach its
// states. The change from A to B happens inside it while the outer machine stays in the same
// state.
TEST(FsmNestingTest, OuterMachineEntersTicksAndLeavesTheInnerOne) {
    Journal journal;
    OuterMachine outer(journal);
    outer.OnEnter();
    outer.UpdateTick(0.1f);
    outer.inner->a->request = IFsmState::StateType<StateB>();
    outer.UpdateTick(0.1f);
    EXPECT_THAT(journal, ElementsAre("A.enter", "A.tick", "A.exit", "B.enter", "B.tick"));
    // The name comes from the innermost current state, not from the inner machine.
    EXPECT_EQ(outer.CurrentStateName(), ".StateB");

    journal.clear();
    // Leaving the outer machine passes down to the state that is current inside, so B is left and
    // A is not.
    outer.OnExit();
    EXPECT_THAT(journal, ElementsAre("B.exit"));
}

}  // namespace fsmtest

// Names are checked on classes at global scope, as the game's states are.
class FsmNameTestPlain : public fsmtest::ProbeState {
public:
    explicit FsmNameTestPlain(fsmtest::Journal& j) : ProbeState("plain", j) {}
};

class FsmNameTestRoom {
public:
    // Nested in a class, so its full name contains a plus, which the short name shows as a dot.
    class LineUp : public fsmtest::ProbeState {
    public:
        explicit LineUp(fsmtest::Journal& j) : ProbeState("lineup", j) {}
    };
    class Visit : public Kelvo::Common::Fsm {
    public:
        explicit Visit(fsmtest::Journal& j) {
            // IFsmState needs no namespace here because the name is inherited through Fsm, which
            // is itself a state.
            std::vector<std::unique_ptr<IFsmState>> states;
            states.push_back(std::make_unique<LineUp>(j));
            Init(std::move(states), nullptr);
        }
    };
};

class FsmNameTestMachine : public Kelvo::Common::Fsm {
public:
    // Wraps a single state, which becomes the initial one, so that its name can be read through a
    // machine.
    explicit FsmNameTestMachine(std::unique_ptr<IFsmState> state) {
        std::vector<std::unique_ptr<IFsmState>> states;
        states.push_back(std::move(state));
        Init(std::move(states), nullptr);
    }
};

TEST(FsmNameTest, CurrentStateNameKeepsTheTextFromTheFirstDot) {
    fsmtest::Journal journal;
    struct Case {
        std::unique_ptr<Kelvo::Common::IFsmState> state;
        std::string expected;
    };
    // Filled with push_back because an initializer list copies its elements and a unique_ptr
    // cannot be copied.
    std::vector<Case> cases;
    cases.push_back({std::make_unique<FsmNameTestPlain>(journal), "FsmNameTestPlain"});
    cases.push_back({std::make_unique<FsmNameTestRoom::LineUp>(journal), ".LineUp"});
    cases.push_back({std::make_unique<fsmtest::ShownBare>(journal), "ShownBare"});
    cases.push_back({std::make_unique<fsmtest::ShownJoined>(journal), ".Inner"});
    // The room's machine is itself the state here, and the name passes through it to its own
    // current state.
    cases.push_back({std::make_unique<FsmNameTestRoom::Visit>(journal), ".LineUp"});
    cases.push_back({std::make_unique<fsmtest::StateA>(journal), ".StateA"});
    for (auto& c : cases) {
        // Moving the state out of the table is why the loop takes a non-const reference; each case
        // gets a fresh machine.
        FsmNameTestMachine fsm(std::move(c.state));
        fsm.OnEnter();
        EXPECT_EQ(fsm.CurrentStateName(), c.expected);
    }
}

// A lobby machine whose one state asks for the room's line-up, which the lobby does not hold.
class FsmNameTestLobby {
public:
    class Wait : public fsmtest::ProbeState {
    public:
        explicit Wait(fsmtest::Journal& j) : ProbeState("wait", j) {}
        // Asks on every tick without regard to the inherited request field, so one tick is enough
        // to bring up the error.
        Kelvo::Common::FsmStateRequest ShouldExit() override {
            return StateType<FsmNameTestRoom::LineUp>();
        }
    };
    class Machine : public Kelvo::Common::Fsm {
    public:
        explicit Machine(fsmtest::Journal& j) {
            std::vector<std::unique_ptr<IFsmState>> states;
            // The list holds this state alone, so the requested class cannot be found and the
            // lobby stays where it is.
            states.push_back(std::make_unique<Wait>(j));
            Init(std::move(states), nullptr);
        }
    };
};

// Error lines give the full name, FsmNameTestRoom+LineUp, whereas CurrentStateName cuts the outer
// class off and leaves .Wait.
TEST(FsmNameTest, ErrorLinesJoinNestedClassesWithAPlus) {
    fsmtest::Journal journal;
    engine::LogCapture log;
    FsmNameTestLobby::Machine lobby(journal);
    lobby.OnEnter();
    lobby.UpdateTick(0.1f);
    EXPECT_THAT(log.Texts(engine::LogLevel::Error),
                ::testing::ElementsAre("State FsmNameTestRoom+LineUp is not in state list of Fsm "
                                       "FsmNameTestLobby+Machine"));
    EXPECT_EQ(lobby.CurrentStateName(), ".Wait");
}

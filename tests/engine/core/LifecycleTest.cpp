// The order of lifecycle hooks: creation, enabling, Start, Update, LateUpdate, disabling and
// destruction, for objects created active or inactive, activated later, components added during
// a frame and objects destroyed during an update.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Reflect.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Shared by every Recorder and kept from one test to the next, so a test that compares it clears
// it first.
std::vector<std::string> g_log;

// Each hook logs its line before it calls its callback, so whatever the callback sets off appears
// after the hook that caused it. The callbacks are empty unless a test sets them.
class Recorder : public Behaviour {
public:
    std::string id = "R";
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onAwake;
    std::function<void(Recorder&)> onStart;
    // The Instantiate scenario depends on this field being listed: its copy must log as "T" and
    // not under the default "R".
    static void Reflect(Fields<Recorder>& f) { f("id", &Recorder::id); }

protected:
    void Awake() override {
        g_log.push_back(id + ".Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
    void Start() override {
        g_log.push_back(id + ".Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        g_log.push_back(id + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
};

}  // namespace

// The unnamed namespace is closed before this line and reopened after it, so the macro expands at
// global scope.
ENGINE_REGISTER_COMPONENT(Recorder)

namespace {

// On an active object in the scene, AddComponent runs Awake and OnEnable before it returns, so
// those two lines carry the default "R" and only later hooks show the id. That is why expected
// lists mix "R.Awake" with "A.Start".
Recorder* AddRecorder(GameObject* go, const std::string& id) {
    // Inactive hosts receive the id before any hook could run.
    auto* r = go->AddComponent<Recorder>();
    r->id = id;
    return r;
}

// run builds and drives a scene, and the whole log must then equal expected, so a surplus hook
// fails the test just as a missing one does.
struct Scenario {
    const char* name;
    std::function<void()> run;
    std::vector<std::string> expected;
};

class LifecycleTest : public testsupport::EngineTest, public ::testing::WithParamInterface<Scenario> {};

TEST_P(LifecycleTest, HooksRunInOrder) {
    g_log.clear();
    GetParam().run();
    EXPECT_EQ(g_log, GetParam().expected);
}

using V = std::vector<std::string>;

// The lambdas have no fixture object at hand; they call Step through the class name. A "--" pushed
// into the log divides what happened before a change from what happened after it.
const Scenario kScenarios[] = {
    {"AddedToActiveObject",
     [] {
         auto* go = GameObject::Create("A");
         auto* r = go->AddComponent<Recorder>();
         (void)r;
         // Two frames show that Start comes once while Update and LateUpdate repeat.
         testsupport::EngineTest::Step(2);
     },
     V{"R.Awake", "R.OnEnable", "R.Start", "R.Update", "R.LateUpdate", "R.Update", "R.LateUpdate"}},
    {"CreatedInactiveThenActivated",
     [] {
         auto* go = GameObject::Create("A");
         // Deactivated before the component is added, so Awake is held back too: nothing stands
         // before the "--", although a frame runs in between.
         go->SetActive(false);
         AddRecorder(go, "X");
         testsupport::EngineTest::Step(1);
         g_log.push_back("--");
         go->SetActive(true);
         testsupport::EngineTest::Step(1);
     },
     V{"--", "X.Awake", "X.OnEnable", "X.Start", "X.Update", "X.LateUpdate"}},
    {"DisabledComponentAwakesButDoesNotStart",
     [] {
         // Built detached so that the component can be disabled before any hook has a chance to
         // run. On an object already in the scene, AddComponent would have logged OnEnable at
         // once.
         auto go = GameObject::CreateDetached("A");
         auto* r = go->AddComponent<Recorder>();
         r->SetEnabled(false);
         // Ownership moves to the scene but the object stays where it is, so r can still be used
         // below. Awake runs here even though the component is disabled.
         SceneManager::GetActiveScene()->AddRoot(std::move(go));
         testsupport::EngineTest::Step(1);
         g_log.push_back("--");
         // Awake is not repeated; OnEnable runs at once and Start waits for the next frame.
         r->SetEnabled(true);
         testsupport::EngineTest::Step(1);
     },
     V{"R.Awake", "--", "R.OnEnable", "R.Start", "R.Update", "R.LateUpdate"}},
    {"AddedDuringUpdateStartsNextFrame",
     [] {
         auto* go = GameObject::Create("A");
         auto* r = AddRecorder(go, "A");
         bool added = false;
         // Without the flag every Update would add another Recorder. It is captured by reference,
         // which works because both frames run before this lambda returns.
         r->onUpdate = [&added](Recorder& self) {
             if (added) return;
             added = true;
             // B is enabled at once but gets neither Update nor LateUpdate in this frame. In the
             // next one B.Start comes before A.Update, since pending Starts run ahead of the
             // updates.
             AddRecorder(self.gameObject(), "B");  // runs Awake with the default id first
         };
         testsupport::EngineTest::Step(2);
     },
     V{"R.Awake", "R.OnEnable", "A.Start", "A.Update", "R.Awake", "R.OnEnable", "A.LateUpdate",
       "B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}},
    {"DestroyDuringUpdateRunsAtFrameEnd",
     [] {
         auto* a = AddRecorder(GameObject::Create("A"), "A");
         auto* b = AddRecorder(GameObject::Create("B"), "B");
         // A's callback runs again in the second frame, when B is gone. The Ref then reads null,
         // where a raw pointer would dangle.
         Ref<Recorder> bref(b);
         a->onUpdate = [bref](Recorder&) {
             // Destroy only schedules the end: B still gets its Update and LateUpdate, and its
             // OnDisable and OnDestroy follow the frame's last LateUpdate.
             if (bref) Object::Destroy(bref->gameObject());
         };
         testsupport::EngineTest::Step(2);
     },
     V{"R.Awake", "R.OnEnable", "R.Awake", "R.OnEnable", "A.Start", "B.Start", "A.Update",
       "B.Update", "A.LateUpdate", "B.LateUpdate", "B.OnDisable", "B.OnDestroy", "A.Update",
       "A.LateUpdate"}},
    {"DestroyImmediateDuringUpdateSkipsLaterUpdates",
     [] {
         auto* a = AddRecorder(GameObject::Create("A"), "A");
         auto* b = AddRecorder(GameObject::Create("B"), "B");
         Ref<Recorder> bref(b);
         a->onStart = [](Recorder&) {};
         a->onUpdate = [bref](Recorder&) {
             // Here B's OnDisable and OnDestroy run inside A's Update. B's own turn has not come
             // yet, so the log has no B.Update at all.
             if (bref) Object::DestroyImmediate(bref->gameObject());
         };
         testsupport::EngineTest::Step(1);
     },
     V{"R.Awake", "R.OnEnable", "R.Awake", "R.OnEnable", "A.Start", "B.Start", "A.Update",
       "B.OnDisable", "B.OnDestroy", "A.LateUpdate"}},
    {"DeactivateParentDisablesChildren",
     [] {
         auto* p = GameObject::Create("P");
         auto* c = GameObject::Create("C", p->transform());
         AddRecorder(p, "P");
         AddRecorder(c, "C");
         // Drops the creation hooks, logged as "R", so that only the effect of the two switches is
         // compared.
         g_log.clear();
         // Parent goes before child both when disabling and when enabling; the order is not
         // reversed on the way down.
         p->SetActive(false);
         p->SetActive(true);
     },
     V{"P.OnDisable", "C.OnDisable", "P.OnEnable", "C.OnEnable"}},
    {"InstantiateRunsHooksAtOnceForActiveCopies",
     [] {
         // The templates never enter the scene, so they log nothing themselves, not even when they
         // are released at the end of the lambda. Each line seen comes from a copy.
         auto tpl = GameObject::CreateDetached("T");
         AddRecorder(tpl.get(), "T");
         auto inactive = GameObject::CreateDetached("I");
         AddRecorder(inactive.get(), "I");
         inactive->SetActive(false);
         Instantiate(tpl.get());
         // The copy takes over the inactive state, so no line with "I" appears, not even after the
         // frame.
         Instantiate(inactive.get());
         g_log.push_back("--");
         testsupport::EngineTest::Step(1);
     },
     V{"T.Awake", "T.OnEnable", "--", "T.Start", "T.Update", "T.LateUpdate"}},
};

// The scenario's name becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Engine, LifecycleTest, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

class LifecycleMisc : public testsupport::EngineTest {};

TEST_F(LifecycleMisc, AComponentEnabledByAnEarlierHookAwakesBeforeItsEnable) {
    g_log.clear();
    auto go = GameObject::CreateDetached("A");
    auto* first = go->AddComponent<Recorder>();
    first->id = "First";
    auto* second = go->AddComponent<Recorder>();
    second->id = "Second";
    second->SetEnabled(false);
    // Runs in the middle of the activation started by AddRoot, before that has reached second.
    // Enabling it must wake it first, and both its hooks finish inside First's Awake, hence ahead
    // of First.OnEnable. The activation must not wake it again when it gets there.
    first->onAwake = [second](Recorder&) { second->SetEnabled(true); };
    SceneManager::GetActiveScene()->AddRoot(std::move(go));
    EXPECT_EQ(g_log, (V{"First.Awake", "Second.Awake", "Second.OnEnable", "First.OnEnable"}));
}

TEST_F(LifecycleMisc, RefReadsNullAfterDestroyAtFrameEnd) {
    g_log.clear();
    auto* go = GameObject::Create("A");
    Ref<GameObject> ref(go);
    // A reference to a component must go null along with its object, not just a reference to the
    // object itself.
    Ref<Transform> tref(go->transform());
    Object::Destroy(go);
    EXPECT_TRUE(ref);  // still there until the frame ends
    Step(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(tref);
}

TEST_F(LifecycleMisc, DelayedDestroyWaitsForGameTime) {
    auto* go = GameObject::Create("A");
    Ref<GameObject> ref(go);
    Object::Destroy(go, 0.5f);
    Step(20);  // 0.33 s
    EXPECT_TRUE(ref);
    // 35 frames make 0.58 s, past the 0.5 s asked for; the delay would end at about frame 30.
    Step(15);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleMisc, ApplicationFocusAndQuitReachActiveBehaviours) {
    // The hooks write through out without a check, so it must be set before any event is sent.
    struct Focus : Behaviour {
        std::vector<std::string>* out = nullptr;
        void OnApplicationFocus(bool f) override { out->push_back(f ? "focus" : "blur"); }
        void OnApplicationQuit() override { out->push_back("quit"); }
    };
    std::vector<std::string> seen;
    auto* a = GameObject::Create("A")->AddComponent<Focus>();
    a->out = &seen;
    auto* off = GameObject::Create("B");
    off->AddComponent<Focus>()->out = &seen;
    // Were the inactive object reached as well, each event would appear twice in the list.
    off->SetActive(false);
    Engine::SendApplicationFocus(false);
    Engine::SendApplicationFocus(true);
    Engine::SendApplicationQuit();
    EXPECT_EQ(seen, (V{"blur", "focus", "quit"}));
}

// Behaviours without an Update or a LateUpdate of their own leave that loop after their first
// frame; those with one are called every frame, in scene order, whatever the others do.
TEST_F(LifecycleMisc, OnlyBehavioursWithTheirOwnUpdateOrLateUpdateAreCalledEachFrame) {
    // Logs under the object's name, so instances of one class can be told apart.
    struct OnlyLate : Behaviour {
        std::vector<std::string>* out = nullptr;
        void LateUpdate() override { out->push_back(name() + ".LateUpdate"); }
    };
    struct OnlyUpdate : Behaviour {
        std::vector<std::string>* out = nullptr;
        void Update() override { out->push_back(name() + ".Update"); }
    };
    // Has neither hook. It stands first in the scene, so its leaving the loops must not disturb
    // those behind it.
    struct Plain : Behaviour {};
    std::vector<std::string> seen;
    GameObject::Create("Plain")->AddComponent<Plain>();
    GameObject::Create("Late")->AddComponent<OnlyLate>()->out = &seen;
    auto* updater = GameObject::Create("Early")->AddComponent<OnlyUpdate>();
    updater->out = &seen;
    Step(1);
    // Comes after Early in the scene. When Early is enabled again it has to return to its place
    // ahead of Later and not join at the end.
    GameObject::Create("Later")->AddComponent<OnlyUpdate>()->out = &seen;
    GameObject* asleep = GameObject::Create("Asleep");
    asleep->SetActive(false);
    asleep->AddComponent<OnlyLate>()->out = &seen;  // of a class already seen to lack Update
    updater->SetEnabled(false);
    Step(1);
    updater->SetEnabled(true);
    asleep->SetActive(true);
    Step(1);
    // All Updates run before the first LateUpdate, so Early.Update precedes Late.LateUpdate
    // although Late stands earlier in the scene.
    EXPECT_EQ(seen, (V{"Early.Update", "Late.LateUpdate",                  // first frame
                       "Later.Update", "Late.LateUpdate",                  // Early switched off
                       "Early.Update", "Later.Update", "Late.LateUpdate",  // and on again,
                       "Asleep.LateUpdate"}));                             // with Asleep woken
}

TEST_F(LifecycleMisc, SceneLoadRunsEveryCreationHookBeforeAnyStart) {
    g_log.clear();
    auto a = GameObject::CreateDetached("A");
    AddRecorder(a.get(), "A");
    auto b = GameObject::CreateDetached("B");
    AddRecorder(b.get(), "B");
    // A was created first but hangs under B, so the expected order shows that the tree decides and
    // not the order of creation.
    b->AddChild(std::move(a));
    SceneManager::GetActiveScene()->AddRoot(std::move(b));
    Step(1);
    // Stops the test if the log is too short, since the range built below would otherwise run past
    // its end.
    ASSERT_GE(g_log.size(), 6u);
    EXPECT_EQ(V(g_log.begin(), g_log.begin() + 6),
              (V{"B.Awake", "B.OnEnable", "A.Awake", "A.OnEnable", "B.Start", "A.Start"}));
}

}  // namespace

namespace {

// Looks around in its creation and enable hooks, as managers wiring themselves up do.
class Seeker : public Behaviour {
public:
    // Both flags start false, so a hook that never ran fails the test just like one that found
    // nothing.
    bool awakeFoundChild = false;
    bool enableFoundChild = false;

protected:
    void Awake() override { awakeFoundChild = GetComponentInChildren<Recorder>() != nullptr; }
    void OnEnable() override { enableFoundChild = GetComponentInChildren<Recorder>() != nullptr; }
};

class LifecycleTree : public testsupport::EngineTest {};

// The child wakes after its parent, yet the parent's hooks must already find it. The whole active
// subtree therefore has to count as active before the first Awake runs. Seeker does not log, so
// only the child's lines are expected.
TEST_F(LifecycleTree, CreationHooksSeeTheWholeActiveSubtree) {
    g_log.clear();
    auto root = GameObject::CreateDetached("Root");
    auto* seeker = root->AddComponent<Seeker>();
    auto child = GameObject::CreateDetached("Child");
    AddRecorder(child.get(), "C");
    auto hidden = GameObject::CreateDetached("Hidden");
    hidden->SetActive(false);
    root->AddChild(std::move(child));
    root->AddChild(std::move(hidden));
    SceneManager::GetActiveScene()->AddRoot(std::move(root));
    EXPECT_TRUE(seeker->awakeFoundChild);
    EXPECT_TRUE(seeker->enableFoundChild);
    // The child's own hooks still run once, after its parent's.
    EXPECT_EQ(g_log, (V{"C.Awake", "C.OnEnable"}));
    // Find reaches inactive children too; waking the root must leave this one as it was.
    GameObject* h = seeker->transform()->Find("Hidden")->gameObject();
    EXPECT_FALSE(h->activeInHierarchy());
}

TEST_F(LifecycleTree, ParentHookThatDeactivatesAChildKeepsItAsleep) {
    struct Hider : Behaviour {
        // Changes the tree while AddRoot is still waking it: the child is switched off after its
        // parent's Awake began and before its own turn.
        void Awake() override { transform()->GetChild(0)->gameObject()->SetActive(false); }
    };
    g_log.clear();
    auto root = GameObject::CreateDetached("Root");
    root->AddComponent<Hider>();
    auto child = GameObject::CreateDetached("Child");
    AddRecorder(child.get(), "C");
    root->AddChild(std::move(child));
    GameObject* live = SceneManager::GetActiveScene()->AddRoot(std::move(root));
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty log.
    EXPECT_TRUE(g_log.empty()) << g_log.front();
    EXPECT_FALSE(live->transform()->GetChild(0)->gameObject()->activeInHierarchy());
    // The hooks that were held back are not lost; the first real activation delivers them once.
    live->transform()->GetChild(0)->gameObject()->SetActive(true);
    EXPECT_EQ(g_log, (V{"C.Awake", "C.OnEnable"}));
}

}  // namespace

namespace {

// The update loops follow the scene's depth-first order through every kind of change of the
// tree, those made between frames and those made by an Update.
class UpdateOrder : public testsupport::EngineTest {
protected:
    struct Tick : Behaviour {
        UpdateOrder* t = nullptr;
        std::function<void()> during;
        void Update() override {
            t->updates.push_back(name());
            // Emptied before the call, so the action runs in one frame only. The callable is then
            // a temporary and no longer the member, so it does not depend on the member while it
            // changes the scene.
            if (during) std::exchange(during, nullptr)();
        }
        void LateUpdate() override { t->lates.push_back(name()); }
    };
    // The "~" tells its calls from those of a Tick on the same object: "A" and then "A~".
    struct LateOnly : Behaviour {
        UpdateOrder* t = nullptr;
        void LateUpdate() override { t->lates.push_back(name() + "~"); }
    };
    // Quiet is a behaviour without update hooks and Data is no behaviour at all. Neither may
    // appear in the lists or shift the others.
    struct Quiet : Behaviour {};
    struct Data : Component {};

    GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
        GameObject* g = GameObject::Create(name, parent ? parent->transform() : nullptr);
        return Hooks(g);
    }
    GameObject* Hooks(GameObject* g) {
        g->AddComponent<Quiet>();
        g->AddComponent<Tick>()->t = this;
        // Varies the mix of components by the length of the name: "A" gets a LateOnly, "R1" does
        // not. Renaming an object in the test can therefore change its calls.
        if (g->name.size() % 2) g->AddComponent<LateOnly>()->t = this;
        return g;
    }
    using Calls = std::vector<std::pair<std::string, Ref<Behaviour>>>;
    // What the loops should call, walking the tree as it stands before the frame.
    static void Expected(Calls& upd, Calls& late) {
        // Reads the order from the tree itself, objects depth first and components in the order
        // they are held, so it is independent of whatever lists the loops keep.
        SceneManager::GetActiveScene()->ForEachObject(
            [&](GameObject& g) {
                for (auto& c : g.components()) {
                    if (!c->IsAlive() || !c->enabled()) continue;
                    if (auto* t = dynamic_cast<Tick*>(c.get())) {
                        // The Ref beside the name lets Alive tell after the frame whether the
                        // component survived it.
                        upd.emplace_back(g.name, t);
                        late.emplace_back(g.name, t);
                    } else if (auto* l = dynamic_cast<LateOnly*>(c.get())) {
                        late.emplace_back(g.name + "~", l);
                    }
                }
            },
            false);
    }
    // Those destroyed during the frame (after their turn had passed) are not called; those made
    // during it start the next frame.
    static V Alive(const Calls& calls) {
        // Must be called after the frame. A component destroyed before its turn leaves a null Ref
        // and drops out, matching the loops. One destroyed after its turn would drop out here but
        // still be in updates, so an Update in these steps may destroy only what comes later in
        // the order.
        V out;
        for (const auto& [name, b] : calls)
            if (b) out.push_back(name);
        return out;
    }
    void ExpectFrameInOrder(const std::string& step) {
        updates.clear();
        lates.clear();
        Calls upd, late;
        // Taken before Step, since objects an Update adds are not called until the next frame and
        // must not be expected in this one.
        Expected(upd, late);
        Step();
        EXPECT_EQ(updates, Alive(upd)) << step;
        EXPECT_EQ(lates, Alive(late)) << step;
    }

    V updates, lates;
};

TEST_F(UpdateOrder, TheLoopsKeepSceneOrderThroughEveryChange) {
    GameObject* r1 = Make("R1");
    GameObject* a = Make("A", r1);
    GameObject* b = Make("Bb", r1);
    Make("B1", b);
    GameObject* r2 = Make("R2");
    GameObject* c = Make("Cc", r2);
    // These two are filled in by one step and used by a later one, which works because the lambdas
    // capture by reference.
    GameObject* doomed = nullptr;
    GameObject* w = nullptr;
    // The steps build on each other, each starting from the tree the one before left behind, so
    // removing or reordering one can break those after it.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"start", [] {}},
        {"a child added last in the middle", [&] { Make("A2", r1); }},
        {"a root added", [&] { Make("R3"); }},
        {"a built subtree added under the first child",
         [&] {
             // Hooks are added while both objects are detached, so the whole subtree reaches the
             // scene in a single AddChild.
             auto top = GameObject::CreateDetached("T");
             auto kid = GameObject::CreateDetached("Tk");
             Hooks(kid.get());
             Hooks(top.get())->AddChild(std::move(kid));
             a->AddChild(std::move(top));
         }},
        {"hooks added to an object with children",
         [&] {
             // R1 already has a Tick from Make, so from here on it has two: "R1" appears twice
             // among the updates, and the late calls read "R1", "R1~", "R1".
             r1->AddComponent<LateOnly>()->t = this;
             r1->AddComponent<Tick>()->t = this;
         }},
        {"a middle subtree destroyed", [&] { Object::DestroyImmediate(b); }},
        {"several added at once, one under another added just before",
         [&] {
             GameObject* x = Make("X", a);
             Make("Y", a);
             // Made after Y but placed under X, so the order must be X, Z, Y: appending in order
             // of creation would get it wrong.
             Make("Z", x);
             w = Make("W", r2);
             x->AddComponent<Tick>()->t = this;
         }},
        {"added and destroyed before the frame", [&] { Object::DestroyImmediate(Make("Gone", r1)); }},
        {"added under an object destroyed since",
         [&] {
             GameObject* dying = Make("Dying", r2);
             Object::DestroyImmediate(dying);
             GameObject::Create("Orphan", dying->transform())->AddComponent<Tick>()->t = this;
         }},
        {"a plain component added and a transform replaced",
         [&] {
             c->AddComponent<Data>();
             c->ReplaceTransform(std::make_unique<Transform>());
         }},
        {"moved under another", [&] { a->transform()->SetParent(c->transform()); }},
        {"put first", [&] { w->transform()->SetAsFirstSibling(); }},
        {"a hook removed", [&] { Object::DestroyImmediate(r1->GetComponent<Tick>()); }},
        {"changes made by an Update",
         [&] {
             // Fires during R2's turn. New lands under R1, whose turn is over, and Doomed under
             // R2, still ahead, yet both wait for the next frame. "A" was moved under Cc earlier,
             // so it comes after R2 and dies before its turn. The empty step that follows checks
             // the order this leaves.
             r2->GetComponent<Tick>()->during = [&] {
                 Make("New", r1);
                 doomed = Make("Doomed", r2);
                 Object::DestroyImmediate(c->transform()->Find("A")->gameObject());
             };
         }},
        {"and after them", [] {}},
        {"a destroy by an Update",
         [&] {
             r2->GetComponent<Tick>()->during = [&] {
                 // Doomed stands below R2, so it is destroyed before its own Update in this frame.
                 Object::DestroyImmediate(doomed);
                 Make("R4");
             };
         }},
        {"and after it", [] {}},
    };
    for (const auto& [name, change] : steps) {
        change();
        ExpectFrameInOrder(name);
    }
}

}  // namespace

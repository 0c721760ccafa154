// Scene and template files: building trees, references by path, template instances with
// overrides, cloning, and the error messages for bad files.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Reflect.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Feeds JSON texts and fixture files to the scene loader, then checks the object trees, the
// targets of references and the error strings. The probe components offer the loader fields of
// many shapes to fill: numbers, text, an enum, a colour, references, lists and a nested struct.
// Load returns roots that are not yet in the active scene, so their Awake waits until a test adds
// them, while LoadSceneNow goes through the active scene. Templates and the data folder are shared
// by the whole process, so TearDown clears the one and restores the other.
enum class Kind { A = 0, B = 1 };

// Has its own Reflect, so a vector of these tests a reference that sits inside a struct inside a
// list, such as spots[0].marker.
struct Spot {
    Vector3 at;
    Ref<GameObject> marker;
    static void Reflect(Fields<Spot>& f) { f("at", &Spot::at)("marker", &Spot::marker); }
};

class Probe : public Behaviour {
public:
    int count = 0;
    float speed = 1;
    std::string label;
    Kind kind = Kind::A;
    Color tint;
    Ref<Transform> target;
    Ref<Probe> peer;
    std::vector<Ref<GameObject>> list;
    std::vector<Spot> spots;
    // Left out of Reflect, so no file can set it: it is true only if target already pointed
    // somewhere when Awake ran.
    bool awakeSawTarget = false;
    static void Reflect(Fields<Probe>& f) {
        f("count", &Probe::count)("speed", &Probe::speed)("label", &Probe::label);
        f("kind", &Probe::kind)("tint", &Probe::tint)("target", &Probe::target);
        f("peer", &Probe::peer)("list", &Probe::list)("spots", &Probe::spots);
    }

protected:
    void Awake() override { awakeSawTarget = static_cast<bool>(target); }
};

// ReflectBase adds the fields of Probe, which is why a FastProbe block in JSON may set count as
// well as boost. Being a Probe, it can also be the target of a Ref<Probe>.
class FastProbe : public Probe {
public:
    int boost = 0;
    static void Reflect(Fields<FastProbe>& f) {
        ReflectBase<Probe>(f);
        f("boost", &FastProbe::boost);
    }
};

}  // namespace

// Registration is what lets a "components" key name these types; a name that is not registered
// fails as an unknown component type.
ENGINE_REGISTER_COMPONENT(Probe)
ENGINE_REGISTER_COMPONENT(FastProbe)

namespace {

class SceneLoaderTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        savedDataDir_ = Paths::DataDir();
        Paths::SetDataDir(std::string(DOS_TEST_FIXTURES) + "/engine");
    }
    // Clearing the templates keeps a "desk" or "pair" put by one test out of the next. Restoring
    // the folder here also covers a test that calls SetDataDir itself.
    void TearDown() override {
        Templates::Clear();
        EngineTest::TearDown();
        Paths::SetDataDir(savedDataDir_);
    }
    std::string savedDataDir_;
    // errorOut also states what the caller expects: without it the load must succeed, with it the
    // load must fail, and a mismatch fails the test. "test.json" is no real file, just the name
    // the loader puts in its messages. The text is parsed before the loader sees it, so it must be
    // valid JSON even in the error cases.
    static LoadedScene Load(const char* text, std::string* errorOut = nullptr) {
        LoadedScene scene;
        std::string error;
        bool ok = SceneLoader::LoadSceneJson(Json::parse(text), "test.json", scene, error);
        if (errorOut) *errorOut = error;
        EXPECT_EQ(ok, errorOut == nullptr) << error;
        return scene;
    }
};

TEST_F(SceneLoaderTest, BuildsObjectsFieldsAndReferences) {
    auto scene = Load(R"({ "name": "S", "objects": [
      { "name": "Root", "layer": "UI", "tag": "Player", "position": [1, 2, 3],
        "components": { "Probe": { "count": 3, "speed": 2.5, "label": "hi", "kind": 1,
                                   "tint": "#ff000080", "target": "/Root/Child",
                                   "peer": "Child", "list": ["/Root", null],
                                   "spots": [ { "at": [1, 0, 0], "marker": "/Root/Child" } ] } },
        "children": [ { "name": "Child", "active": false,
                        "components": { "FastProbe": { "boost": 7, "count": 1 } } } ] } ] })");
    ASSERT_EQ(scene.roots.size(), 1u);
    // A raw pointer, because roots[0] owns the tree. It stays good after the move into AddRoot
    // below, since only the ownership changes hands.
    GameObject* root = scene.roots[0].get();
    auto* probe = root->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    // The file gives the layer by name, and "UI" is layer 5.
    EXPECT_EQ(root->layer, 5);
    EXPECT_EQ(root->tag, "Player");
    EXPECT_EQ(root->transform()->localPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(probe->count, 3);
    EXPECT_FLOAT_EQ(probe->speed, 2.5f);
    EXPECT_EQ(probe->kind, Kind::B);
    // The last two hex digits of #ff000080 are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(probe->tint.a, 128 / 255.0f, 1e-6);
    GameObject* child = root->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(probe->target.get(), child->transform());
    // "Child" has no leading slash, yet reaches the child of the object that holds the Probe. That
    // child has only a FastProbe, which is accepted where a Probe is wanted.
    EXPECT_EQ(probe->peer.get(), child->GetComponent<FastProbe>());
    EXPECT_EQ(probe->list[0].get(), root);
    // A null in the list keeps its place as an empty reference; it is neither dropped nor an
    // error.
    EXPECT_FALSE(probe->list[1]);
    EXPECT_EQ(probe->spots[0].marker.get(), child);
    EXPECT_FALSE(child->activeSelf());
    EXPECT_EQ(child->GetComponent<FastProbe>()->boost, 7);

    // References are resolved before the tree goes live.
    SceneManager::GetActiveScene()->AddRoot(std::move(scene.roots[0]));
    // AddRoot makes Awake run, and Awake is where this flag is set.
    EXPECT_TRUE(probe->awakeSawTarget);
    // Inspect goes the other way and turns the resolved reference back into its path.
    Json dump = Inspect(*probe);
    EXPECT_EQ(dump["target"], "/Root/Child");
    EXPECT_EQ(dump["count"], 3);
}

// name becomes the suffix of the test's name, so it may hold only letters, digits and underscores.
// fragment is searched for anywhere in the message.
struct ErrorCase {
    const char* name;
    const char* json;
    const char* fragment;
};

// Uses WithParamInterface and not TestWithParam, because the fixture already brings in the
// ::testing::Test base and a second one would be ambiguous.
class SceneLoaderErrors : public SceneLoaderTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(SceneLoaderErrors, NameFileObjectAndField) {
    std::string error;
    // Passing &error makes Load itself check that the text is refused.
    Load(GetParam().json, &error);
    EXPECT_NE(error.find("test.json: "), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().fragment), std::string::npos) << error;
}

// The two large numbers are chosen to catch silent cutting to 32 bits. 4294967297 is 2^32 + 1 and
// would turn into a count of 1; 4294967301 is 2^32 + 5 and would turn into 5, a valid layer. Both
// must be refused instead.
INSTANTIATE_TEST_SUITE_P(
    Engine, SceneLoaderErrors,
    ::testing::Values(
        ErrorCase{"UnknownType", R"({"objects":[{"name":"A","components":{"Nope":{}}}]})",
                  "/A: unknown component type 'Nope'"},
        ErrorCase{"UnknownField",
                  R"({"objects":[{"name":"A","children":[{"name":"B","components":{"Probe":{"cnt":1}}}]}]})",
                  "/A/B: Probe: unknown field 'cnt'"},
        ErrorCase{"BadValue", R"({"objects":[{"name":"A","components":{"Probe":{"count":"x"}}}]})",
                  "/A: Probe.count: expected a whole number"},
        ErrorCase{"BadPath", R"({"objects":[{"name":"A","components":{"Probe":{"target":"/A/Q"}}}]})",
                  "/A: Probe.target: no object at path '/A/Q'"},
        ErrorCase{"WrongComponent",
                  R"({"objects":[{"name":"A","components":{"Probe":{"peer":"/B"}}},{"name":"B"}]})",
                  "/A: Probe.peer: '/B': the object has no"},
        ErrorCase{"UnknownKey", R"({"objects":[{"name":"A","colour":1}]})", "/A: unknown key 'colour'"},
        ErrorCase{"WholeNumberOutOfRange",
                  R"({"objects":[{"name":"A","components":{"Probe":{"count":4294967297}}}]})",
                  "/A: Probe.count: the whole number 4294967297 is out of range"},
        ErrorCase{"LayerOutOfRange", R"({"objects":[{"name":"A","layer":4294967301}]})",
                  "layer must be 0 to 31"},
        ErrorCase{"UnknownLayer", R"({"objects":[{"name":"A","layer":"Nope"}]})", "unknown layer 'Nope'"},
        ErrorCase{"MissingTemplate", R"({"objects":[{"template":"no_such","name":"T"}]})",
                  "template 'no_such' cannot be loaded"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneLoaderTest, TemplateInstancesTakeOverridesAndPatchChildren) {
    std::string error;
    // In a template a leading slash starts at the template's own root, so "/Seat" is the child
    // Seat and the name Desk is not part of the path. In a scene the path begins with a root's
    // name, as in "/Root/Child".
    auto tpl = SceneLoader::LoadTemplateJson(Json::parse(R"({ "name": "Desk",
        "components": { "Probe": { "count": 1, "target": "/Seat" } },
        "children": [ { "name": "Seat", "components": { "Probe": { "label": "seat" } } } ] })"),
                                             "desk.json", error);
    ASSERT_TRUE(tpl) << error;
    Templates::Put("desk", std::move(tpl));
    // Overrides are matched to what the template has. The Probe block changes the existing Probe,
    // and "Seat" patches the child of that name. "Extra" matches nothing and is added, which makes
    // two children and not three.
    auto scene = Load(R"({ "objects": [ { "template": "desk", "name": "Desk_1", "position": [5, 0, 0],
        "components": { "Probe": { "count": 9 } },
        "children": [ { "name": "Seat", "components": { "Probe": { "label": "patched" } } },
                      { "name": "Extra" } ] } ] })");
    GameObject* desk = scene.roots[0].get();
    EXPECT_EQ(desk->name, "Desk_1");
    // A second Probe here would mean that the override was added next to the template's one.
    EXPECT_EQ(desk->GetComponents<Probe>().size(), 1u);
    EXPECT_EQ(desk->GetComponent<Probe>()->count, 9);
    ASSERT_EQ(desk->transform()->childCount(), 2);
    GameObject* seat = desk->transform()->Find("Seat")->gameObject();
    EXPECT_EQ(seat->GetComponent<Probe>()->label, "patched");
    // The template's own reference points into the copy, not into the template.
    EXPECT_EQ(desk->GetComponent<Probe>()->target.get(), seat->transform());
}

TEST_F(SceneLoaderTest, PatchingTheTransformOfARectKeepsItsLayout) {
    std::string error;
    auto tpl = SceneLoader::LoadTemplateJson(Json::parse(R"({ "name": "Badge",
        "components": { "RectTransform": { "anchorMin": [0, 1], "anchorMax": [0, 1] } } })"),
                                             "badge.json", error);
    ASSERT_TRUE(tpl) << error;
    Templates::Put("badge", std::move(tpl));
    // The block says "Transform", but the object's transform is a RectTransform. The patch must
    // land on that one: putting a plain Transform in its place would make the cast below null and
    // lose the anchors.
    auto scene = Load(R"({ "objects": [ { "template": "badge", "name": "B",
        "components": { "Transform": { "localScale": [2, 2, 2] } } } ] })");
    auto* rt = dynamic_cast<RectTransform*>(scene.roots[0]->transform());
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->anchorMin(), (Vector2{0, 1}));
    EXPECT_EQ(rt->localScale(), (Vector3{2, 2, 2}));
}

TEST_F(SceneLoaderTest, InstantiateCopiesFieldsAndRemapsInnerReferences) {
    auto* outside = GameObject::Create("Outside");
    auto* src = GameObject::Create("Src");
    auto* child = GameObject::Create("Child", src->transform());
    auto* p = src->AddComponent<Probe>();
    p->count = 4;
    p->target = child->transform();
    // One target outside the copied tree and one inside it: the copy must keep the first as it is
    // and point the second at its own Child.
    p->list = {Ref<GameObject>(outside), Ref<GameObject>(child)};
    auto* copy = Instantiate(src);
    auto* cp = copy->GetComponent<Probe>();
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(cp->count, 4);
    Transform* copyChild = copy->transform()->Find("Child");
    EXPECT_EQ(cp->target.get(), copyChild);
    EXPECT_EQ(cp->list[0].get(), outside);
    EXPECT_EQ(cp->list[1].get(), copyChild->gameObject());
    Probe* viaComponent = Instantiate(p);
    EXPECT_NE(viaComponent, p);
    EXPECT_EQ(viaComponent->count, 4);
}

TEST_F(SceneLoaderTest, TryGetIsQuietOnlyAboutMissingTemplates) {
    namespace fs = std::filesystem;
    // The process id keeps test programs that run at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("dos-templates-" + std::to_string(::getpid()));
    fs::create_directories(dir / "templates");
    // The unnamed stream closes at the end of the statement, so the file is complete before a
    // template is read.
    std::ofstream(dir / "templates/Chair.json") << R"({ "name": "Chair" })";
    std::ofstream(dir / "templates/Broken.json") << "{ not json";
    Paths::SetDataDir(dir.string());

    LogCapture capture;
    EXPECT_EQ(Templates::TryGet("Nowhere"), nullptr);
    EXPECT_EQ(capture.Entries().size(), 0u);
    // Same missing name, but Get logs one error where TryGet logged nothing.
    EXPECT_EQ(Templates::Get("Nowhere"), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error, "Nowhere"), 1);

    // A file that is there but cannot be read is a fault worth a line, either way.
    capture.Clear();
    EXPECT_EQ(Templates::TryGet("Broken"), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error, "Broken.json"), 1);

    const GameObject* chair = Templates::TryGet("Chair");
    ASSERT_NE(chair, nullptr);
    EXPECT_EQ(chair->name, "Chair");
    EXPECT_EQ(Templates::Get("Chair"), chair);  // the same cached tree

    auto put = GameObject::CreateDetached("Made");
    // Taken before the move, which leaves put empty; the comparison below shows that the cache
    // holds this very tree.
    const GameObject* made = put.get();
    Templates::Put("Made", std::move(put));
    EXPECT_EQ(Templates::TryGet("Made"), made);
    // Still the one error from Broken: finding Chair and Made added none since Clear.
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    fs::remove_all(dir);
}

TEST_F(SceneLoaderTest, LoadSceneReplacesTheCurrentSceneAndKeepsItOnFailure) {
    LogCapture capture;
    GameObject::Create("Old");
    EXPECT_TRUE(SceneManager::LoadSceneNow("First"));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First");
    EXPECT_EQ(SceneManager::GetActiveScene()->FindRoot("Old"), nullptr);
    EXPECT_NE(SceneManager::GetActiveScene()->FindRoot("FirstRoot"), nullptr);
    // The failed load must leave First active and log a single error that names the scene.
    EXPECT_FALSE(SceneManager::LoadSceneNow("No Such Scene"));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First");
    EXPECT_EQ(capture.Count(LogLevel::Error, "No Such Scene"), 1);
}

TEST_F(SceneLoaderTest, LoadDuringAFrameWaitsForTheFrameEnd) {
    struct Loader : Behaviour {
        // Asks for the scene in the middle of a frame, while the object running this code belongs
        // to the scene to be replaced.
        void Update() override { SceneManager::LoadScene("Second"); }
    };
    GameObject::Create("L")->AddComponent<Loader>();
    Step(1);  // Start runs, Update asks
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Second");
}

}  // namespace

namespace {

// Not registered: Instantiate leaves it out of the copy.
class Unlisted : public Behaviour {};

// Looks for an object of a later root while the scene is loading.
class RootSeeker : public Behaviour {
public:
    // Both flags are written in Awake, so they show what could be found at that moment and not
    // after the load.
    bool awakeFoundDesk = false;
    bool awakeFoundProbe = false;
    // The loader creates the component, so the test has no pointer to it and reads it from here.
    // Set it to null before a load, or an earlier object's pointer could pass for the new one.
    static inline RootSeeker* last = nullptr;

protected:
    void Awake() override {
        last = this;
        awakeFoundDesk = GameObject::Find("Desk") != nullptr;
        awakeFoundProbe = FindObjectOfType<Probe>() != nullptr;
    }
};

}  // namespace

ENGINE_REGISTER_COMPONENT(RootSeeker)

namespace {

// The scene's error names the object that places the template, the template's own file and
// what is wrong with it.
TEST_F(SceneLoaderTest, ATemplateThatCannotLoadIsReportedWithItsFile) {
    struct Case {
        const char* name;
        const char* file;
        const char* reason;
    };
    // Three ways to fail, each with its own reason: a template that contains itself, a file that
    // is not valid JSON, and a file that does not exist.
    for (const Case& c : {Case{"Loop", "templates/Loop.json", "template 'Loop' contains itself"},
                          Case{"Garbled", "templates/Garbled.json", "JSON"},
                          Case{"Nowhere", "templates/Nowhere.json", "cannot open"}}) {
        SCOPED_TRACE(c.name);
        std::string error;
        // Doubled braces come out of fmt as single ones. The formatted string is a temporary, but
        // it lives until the Load call ends, so c_str() stays valid.
        Load(fmt::format(R"({{ "objects": [ {{ "template": "{}", "name": "T" }} ] }})", c.name)
                 .c_str(),
             &error);
        EXPECT_THAT(error, ::testing::StartsWith("test.json: /T: template '" + std::string(c.name) +
                                                 "' cannot be loaded: "));
        EXPECT_THAT(error, ::testing::HasSubstr(c.file));
        EXPECT_THAT(error, ::testing::HasSubstr(c.reason));
    }
}

TEST_F(SceneLoaderTest, PatchingAChildTwiceKeepsTheLastReferences) {
    std::string error;
    auto tpl = SceneLoader::LoadTemplateJson(Json::parse(R"({ "name": "Pair",
        "children": [ { "name": "S1", "components": { "Probe": {} } },
                      { "name": "S2", "components": { "Probe": {} } } ] })"),
                                             "pair.json", error);
    ASSERT_TRUE(tpl) << error;
    Templates::Put("pair", std::move(tpl));
    // S1: the second patch clears the reference; S2: the second patch grows the list (the
    // first patch's pending references pointed into the storage it replaced).
    auto scene = Load(R"({ "objects": [ { "name": "A" }, { "name": "B" },
      { "template": "pair", "name": "P", "children": [
        { "name": "S1", "components": { "Probe": { "list": ["/A"] } } },
        { "name": "S1", "components": { "Probe": { "list": [null] } } },
        { "name": "S2", "components": { "Probe": { "list": ["/A"] } } },
        { "name": "S2", "components": { "Probe": { "list": ["/B", "/B", "/B"] } } } ] } ] })");
    ASSERT_EQ(scene.roots.size(), 3u);
    Transform* p = scene.roots[2]->transform();
    auto* s1 = p->Find("S1")->gameObject()->GetComponent<Probe>();
    // A patch replaces the whole list and does not append to it: S1 ends with one empty entry, S2
    // with three entries and not four.
    ASSERT_EQ(s1->list.size(), 1u);
    EXPECT_FALSE(s1->list[0]);
    auto* s2 = p->Find("S2")->gameObject()->GetComponent<Probe>();
    ASSERT_EQ(s2->list.size(), 3u);
    // roots[1] is B, so no entry may still lead to A from the first patch.
    for (auto& r : s2->list) EXPECT_EQ(r.get(), scene.roots[1].get());
}

TEST_F(SceneLoaderTest, InstantiateOfAComponentReturnsItsOwnCopy) {
    LogCapture capture;
    auto* src = GameObject::Create("Src");
    // Comes first on purpose of the check below: the copy lacks it, so the later components move
    // up by one. Picking the copy by position would give the FastProbe, with count 8, in place of
    // the Probe with count 5.
    src->AddComponent<Unlisted>();
    auto* probe = src->AddComponent<Probe>();
    probe->count = 5;
    auto* fast = src->AddComponent<FastProbe>();
    fast->count = 8;
    Probe* copy = Instantiate(probe);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->gameObject(), src);
    // A FastProbe would also fit a Probe pointer, so the exact type is compared.
    EXPECT_EQ(typeid(*copy), typeid(Probe));
    EXPECT_EQ(copy->count, 5);
    // Null in gives null out. The cast is needed because a bare nullptr has no component type to
    // deduce.
    EXPECT_EQ(Instantiate(static_cast<Probe*>(nullptr)), nullptr);
}

TEST_F(SceneLoaderTest, SceneLoadPutsEveryRootInPlaceBeforeCreationHooks) {
    RootSeeker::last = nullptr;
    ASSERT_TRUE(SceneManager::LoadSceneNow("Wiring"));
    ASSERT_NE(RootSeeker::last, nullptr);
    EXPECT_TRUE(RootSeeker::last->awakeFoundDesk);
    EXPECT_TRUE(RootSeeker::last->awakeFoundProbe);
}

}  // namespace

// The head-up display templates: they load, every object their classes' fields will be wired to
// exists, and at a landscape and a portrait screen the bar widgets stay on screen and apart, each
// panel fits the screen with its texts inside their rects, and each panel is drawn where it is
// laid out (the PNGs are kept in a temp folder for a look).
#include <gtest/gtest.h>

#include "engine/core/Instantiate.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCast.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;

struct ScreenSize {
    int w, h;
};
// One landscape and one portrait shape; the layout and drawing tests go through both.
const ScreenSize kScreens[] = {{1280, 720}, {1080, 1920}};

// The panels that the views switch on and off, under the main canvas.
const char* const kPanels[] = {
    "View_PoliceStationLevelUpPopup",
    "View_PoliceStationUnlockPopup",
    "View_UpgradePopup",
    "View_SkillUpgradePopup",
    "View_OfflineEarningsPopup",
    "View_SettingPopup",
    "View_ApprovalPopup",
    "View_ReceptionPopup",
    "View_ReceptionSummaryPopup",
    "View_NewCarPopup",
    "View_GuideTalkPanel",
};

// Widgets that share the top of the screen (the last three appear only at times).
const char* const kBarWidgets[] = {
    "View_TopUI/SafeArea/UI_Level",
    "View_TopUI/SafeArea/Money",
    "View_TopUI/SafeArea/Gem",
    "View_TopUI/SafeArea/DocumentGroup/UI_Document",
    "View_TopUI/SafeArea/DocumentGroup/DocumenReceive",
    "View_MainUI/SafeArea/setting_obj",
    "View_MainUI/SafeArea/approval_obj",
    "View_MainUI/SafeArea/buttonGem_obj",
    "View_MainUI/SafeArea/buttonGem_obj/countdown_obj",
    "View_MainUI/SafeArea/skillUpgrade_obj",
    "View_MainUI/SafeArea/UI_ChapterAndTask",
    "View_MainUI/SafeArea/UI_RecrptionButton",
};

// Does not throw: a missing file gives a null value and a malformed one a discarded value. Neither
// is an object, so the caller's is_object check catches both.
engine::Json ReadNodes() {
    std::ifstream in(engine::Paths::Data("templates/HUD.nodes.json"));
    if (!in) return {};
    return engine::Json::parse(in, nullptr, false);
}

// Flattens whatever nesting a field has, appending to out: {"a": "X/b", "rows": ["X/c", "X/d"]}
// adds X/b, X/c and X/d. Object keys, numbers and nulls add nothing.
void CollectPaths(const engine::Json& j, std::vector<std::string>& out) {
    if (j.is_string()) {
        out.push_back(j.get<std::string>());
    } else if (j.is_array()) {
        for (auto& v : j) CollectPaths(v, out);
    } else if (j.is_object()) {
        for (auto& [k, v] : j.items()) CollectPaths(v, out);
    }
}

// Finds "Root/a/b" under a tree whose root is named Root.
GameObject* FindPath(const GameObject* root, const std::string& path) {
    size_t slash = path.find('/');
    // Without a slash the position is npos and substr returns the whole path, so a bare root name
    // is compared by the same line.
    if (path.substr(0, slash) != root->name) return nullptr;
    // The root is const so that cached templates can be searched too. The result is not, because
    // the spawned trees are switched on and off through it; a result from a template must not be
    // changed.
    if (slash == std::string::npos) return const_cast<GameObject*>(root);
    engine::Transform* t = root->transform()->Find(path.substr(slash + 1));
    return t ? t->gameObject() : nullptr;
}

bool Overlap(const Rect& a, const Rect& b) {
    // Two rects spanning 0 to 100 and 100 to 200 do not overlap, since 100 < 99.5 is false; with
    // the second starting at 99 they do. Both axes have to overlap.
    const float e = 0.5f;  // touching edges do not count
    return a.xMin() < b.xMax() - e && b.xMin() < a.xMax() - e && a.yMin() < b.yMax() - e &&
           b.yMin() < a.yMax() - e;
}

std::string Describe(const Rect& r) {
    // Cuts the numbers to whole pixels, so a rect in a failure message can look as if it just fits
    // when it is off by a fraction.
    return "(" + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " +
           std::to_string(int(r.width)) + "x" + std::to_string(int(r.height)) + ")";
}

std::string PathOf(const GameObject* go) {
    // Climbs from the object to its root and puts each parent's name in front, giving the same
    // form of path that FindPath takes.
    std::string p = go->name;
    for (GameObject* a = go->parent(); a; a = a->parent()) p = a->name + "/" + p;
    return p;
}

class HudLayoutTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::UiSystem::Install();
    }
    // Both canvases, copied from the template cache at the scene root, as the scene places them.
    void SpawnHud() {
        top_ = Spawn("HUD_TopUI");
        main_ = Spawn("HUD_MainUI");
        ASSERT_NE(top_, nullptr);
        ASSERT_NE(main_, nullptr);
    }
    // Uses EXPECT because GoogleTest's ASSERT macros cannot return from a function with a result.
    // A missing template therefore gives null, and SpawnHud stops on that.
    static GameObject* Spawn(const std::string& name) {
        const GameObject* tpl = engine::Templates::Get(name);
        EXPECT_NE(tpl, nullptr) << name;
        return tpl ? engine::Instantiate(tpl) : nullptr;
    }
    // Needs SpawnHud first, as the roots are used unchecked. The two canvases have different root
    // names, so a path can match in one tree at most; null means that neither has it.
    GameObject* Live(const std::string& path) const {
        GameObject* go = FindPath(top_, path);
        return go ? go : FindPath(main_, path);
    }
    // The screen rect (pixels, origin bottom left) from the world corners of the last layout.
    static Rect ScreenRect(const GameObject* go) {
        // Corner 0 is the bottom left and corner 2 the top right: (100, 50) and (300, 90) give a
        // rect at 100, 50 of 200 by 40. An object without a RectTransform gives an empty rect.
        // Call it after a layout, or the corners are out of date.
        auto* rt = engine::UiCast<RectTransform>(go->transform());
        if (!rt) return {};
        engine::Vector3 c[4];
        rt->GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    // Every fault of a shown panel: graphics off screen, texts spilling out of their rects,
    // buttons lying on top of sibling buttons.
    static void CheckPanel(const GameObject* panel, ScreenSize s, std::vector<std::string>& out) {
        Rect screen{0, 0, float(s.w), float(s.h)};
        // Walks the tree with its own stack and adds the faults to out, so one call reports them
        // all instead of stopping at the first.
        std::vector<const GameObject*> stack{panel};
        while (!stack.empty()) {
            const GameObject* go = stack.back();
            stack.pop_back();
            // Children are pushed further down, so skipping a hidden object leaves out its whole
            // branch.
            if (!go->activeInHierarchy()) continue;
            Rect r = ScreenRect(go);
            // Objects without a Graphic draw nothing and may reach past the edge. One pixel of
            // slack absorbs rounding in the layout.
            if (go->GetComponent<engine::Graphic>()) {
                if (r.xMin() < -1 || r.yMin() < -1 || r.xMax() > screen.xMax() + 1 ||
                    r.yMax() > screen.yMax() + 1)
                    out.push_back(PathOf(go) + " leaves the screen " + Describe(r));
            }
            // Sizes are compared in the text's own rect units and not in screen pixels, so the
            // canvas scale does not enter.
            if (auto* text = go->GetComponent<engine::Text>(); text && !text->text().empty()) {
                auto* rt = engine::UiCast<RectTransform>(go->transform());
                float h = rt->rect().height, w = rt->rect().width;
                // Width counts where the text cannot wrap: a single word, or a text set to
                // overflow. Text of several words that may wrap shows its excess as extra height,
                // which the first test catches.
                bool oneWord = text->text().find(' ') == std::string::npos;
                if (text->preferredHeight() > h + 2 ||
                    ((oneWord ||
                      text->horizontalOverflow == engine::Text::HorizontalWrapMode::Overflow) &&
                     text->preferredWidth() > w + 2))
                    out.push_back(PathOf(go) + " text \"" + text->text() + "\" spills out of " +
                                  std::to_string(int(w)) + "x" + std::to_string(int(h)));
            }
            // Buttons are compared with their siblings under one parent; a button inside another
            // one, or in a different branch, is not held against it.
            std::vector<const GameObject*> buttons;
            for (auto& ch : go->children()) {
                stack.push_back(ch.get());
                if (ch->activeInHierarchy() && ch->GetComponent<engine::Button>())
                    buttons.push_back(ch.get());
            }
            // Starting j after i takes each pair once and keeps a button from being compared with
            // itself.
            for (size_t i = 0; i < buttons.size(); ++i)
                for (size_t j = i + 1; j < buttons.size(); ++j)
                    if (Overlap(ScreenRect(buttons[i]), ScreenRect(buttons[j])))
                        out.push_back(PathOf(buttons[i]) + " overlaps " + buttons[j]->name);
        }
    }
    // Switches on the parts that show only at times, so they are checked too.
    void ShowOccasionalParts() {
        // Changes the spawned copies and not the templates, so call it after SpawnHud. Switching
        // on an object shows it only if its parents are on as well.
        for (const char* p : {"View_TopUI/SafeArea/DocumentGroup/DocumenReceive",
                              "View_MainUI/SafeArea/buttonGem_obj/countdown_obj",
                              "View_MainUI/SafeArea/UI_ChapterAndTask",
                              "View_MainUI/SafeArea/UI_RecrptionButton"}) {
            GameObject* go = Live(p);
            ASSERT_NE(go, nullptr) << p;
            go->SetActive(true);
        }
    }

    // Both roots belong to the scene: they are null until SpawnHud and no longer valid once
    // TearDown has reset the world.
    GameObject* top_ = nullptr;
    GameObject* main_ = nullptr;
};

TEST_F(HudLayoutTest, EveryFieldPathNamesAnObjectOfTheTemplates) {
    engine::Json nodes = ReadNodes();
    ASSERT_TRUE(nodes.is_object() && nodes.contains("classes")) << "HUD.nodes.json is unreadable";
    // The first part of a path names the root object, and this map gives the template that holds
    // it: View_TopUI/SafeArea/Money is looked up in HUD_TopUI.
    const std::map<std::string, std::string> templateOf = {{"View_TopUI", "HUD_TopUI"},
                                                           {"View_MainUI", "HUD_MainUI"}};
    // Every class of the display has its objects listed.
    for (const char* cls : {"View_TopUI",
                            "View_MainUI",
                            "UI_Level",
                            "UI_Document",
                            "UI_RecrptionButton",
                            "UI_ApprovalButton",
                            "UI_DoubleSpeedButton",
                            "UI_ChapterAndTask",
                            "UI_TaskItem",
                            "UI_UpgradeItem",
                            "UI_SkillItem",
                            "View_UpgradePopup",
                            "View_PoliceStationLevelUpPopup",
                            "View_PoliceStationUnlockPopup",
                            "View_SkillUpgradePopup",
                            "View_ApprovalPopup",
                            "View_ReceptionPopup",
                            "View_ReceptionSummaryPopup",
                            "View_GuideTalkPanel",
                            "View_OfflineEarningsPopup",
                            "View_SettingPopup",
                            "View_NewCarPopup"})
        EXPECT_TRUE(nodes["classes"].contains(cls)) << cls;
    // A class has one entry for each object that carries it, so the three upgrade rows and the
    // three task rows are counted here.
    EXPECT_EQ(nodes["classes"]["UI_UpgradeItem"].size(), 3u);
    EXPECT_EQ(nodes["classes"]["UI_TaskItem"].size(), 3u);

    int checked = 0;
    for (auto& [cls, entries] : nodes["classes"].items()) {
        for (auto& entry : entries) {
            std::vector<std::string> paths;
            // The object, its fields and the optional templates go into one list, as the same rule
            // holds for them all: the path must lead to an object.
            CollectPaths(entry["object"], paths);
            CollectPaths(entry["fields"], paths);
            if (entry.contains("templates")) CollectPaths(entry["templates"], paths);
            EXPECT_FALSE(entry["fields"].empty()) << cls;
            for (const std::string& p : paths) {
                std::string root = p.substr(0, p.find('/'));
                auto t = templateOf.find(root);
                // An unknown root ends the test, since there is no tree to search. A missing
                // object further down is reported without stopping, so one run lists all of them.
                ASSERT_NE(t, templateOf.end()) << cls << ": " << p;
                const GameObject* tree = engine::Templates::Get(t->second);
                ASSERT_NE(tree, nullptr) << t->second;
                EXPECT_NE(FindPath(tree, p), nullptr) << cls << ": no object at " << p;
                ++checked;
            }
            // Sprites are listed by bare name, and the folder and extension are added here:
            // emoji_0 must exist as sprites/emoji_0.png.
            if (entry.contains("sprites")) {
                for (auto& [field, names] : entry["sprites"].items()) {
                    for (auto& n : names) {
                        EXPECT_TRUE(std::filesystem::exists(
                            engine::Paths::Data("sprites/" + n.get<std::string>() + ".png")))
                            << cls << "." << field << ": " << n;
                    }
                }
            }
        }
    }
    // Guards against passing on nothing: with an emptied list the loops above would check no path
    // and report no fault.
    EXPECT_GT(checked, 200);
}

TEST_F(HudLayoutTest, CanvasesScaleTheirReferenceAndPanelsStartHidden) {
    for (const char* name : {"HUD_TopUI", "HUD_MainUI"}) {
        const GameObject* t = engine::Templates::Get(name);
        ASSERT_NE(t, nullptr) << name;
        auto* canvas = t->GetComponent<engine::Canvas>();
        auto* scaler = t->GetComponent<engine::CanvasScaler>();
        ASSERT_NE(canvas, nullptr);
        ASSERT_NE(scaler, nullptr);
        EXPECT_EQ(canvas->renderMode(), engine::CanvasRenderMode::ScreenSpaceOverlay);
        EXPECT_EQ(scaler->uiScaleMode, engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        // Portrait phones see the reference as it is; 16:9 landscape keeps 1080 units high.
        EXPECT_NEAR(scaler->ComputeScaleFactor({1080, 1920}), 1.0f, 1e-4f);
        // Dividing the screen height by the scale factor gives the height in canvas units: the
        // factor is about 0.667, and 720 / 0.667 is about 1080.
        EXPECT_NEAR(720 / scaler->ComputeScaleFactor({1280, 720}), 1080, 1);
    }
    EXPECT_GT(engine::Templates::Get("HUD_MainUI")->GetComponent<engine::Canvas>()->sortingOrder,
              engine::Templates::Get("HUD_TopUI")->GetComponent<engine::Canvas>()->sortingOrder)
        << "panels must draw over the top bar";

    SpawnHud();
    for (const char* p : kPanels) {
        GameObject* go = Live(std::string("View_MainUI/") + p);
        ASSERT_NE(go, nullptr) << p;
        // activeSelf asks about the panel's own switch; being hidden merely through a parent would
        // not satisfy it.
        EXPECT_FALSE(go->activeSelf()) << p;
    }
    for (const char* p : {"View_MainUI/guideFinger", "View_MainUI/SafeArea/UI_ChapterAndTask",
                          "View_TopUI/money_fly", "View_TopUI/gem_fly", "View_TopUI/exp_Fly",
                          "View_TopUI/SafeArea/DocumentGroup/DocumenReceive"})
        EXPECT_FALSE(Live(p)->activeSelf()) << p;
    // These must really be visible, so activeInHierarchy is used, which also needs their parents
    // to be switched on.
    for (const char* p :
         {"View_TopUI/SafeArea/UI_Level", "View_TopUI/SafeArea/Money", "View_TopUI/SafeArea/Gem",
          "View_TopUI/SafeArea/DocumentGroup/UI_Document", "View_MainUI/SafeArea/setting_obj",
          "View_MainUI/SafeArea/approval_obj", "View_MainUI/SafeArea/buttonGem_obj"})
        EXPECT_TRUE(Live(p)->activeInHierarchy()) << p;
}

TEST_F(HudLayoutTest, BarWidgetsStayOnScreenAndApartAtBothShapes) {
    SpawnHud();
    ShowOccasionalParts();
    for (ScreenSize s : kScreens) {
        // The rects below come from the last layout, so it has to run for this size before they
        // are read.
        engine::UiSystem::Layout(s.w, s.h);
        std::vector<std::pair<std::string, Rect>> rects;
        for (const char* p : kBarWidgets) {
            GameObject* go = Live(p);
            ASSERT_NE(go, nullptr) << p;
            rects.emplace_back(p, ScreenRect(go));
        }
        for (size_t i = 0; i < rects.size(); ++i) {
            const Rect& r = rects[i].second;
            // A widget collapsed to nothing would pass the checks below, being on the screen and
            // overlapping no other, so a least width is asked first.
            EXPECT_GT(r.width, 40) << rects[i].first;
            EXPECT_TRUE(r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= s.w && r.yMax() <= s.h)
                << rects[i].first << " at " << s.w << "x" << s.h << ": " << Describe(r);
            // The skip works by prefix: buttonGem_obj/countdown_obj starts with buttonGem_obj/.
            // The slash keeps a sibling with a longer name from matching. Since j runs after i, a
            // widget must stand before its own parts in kBarWidgets.
            for (size_t j = i + 1; j < rects.size(); ++j) {
                // A widget and its own part (the countdown under its button) may touch.
                if (rects[j].first.rfind(rects[i].first + "/", 0) == 0) continue;
                EXPECT_FALSE(Overlap(r, rects[j].second))
                    << rects[i].first << " " << Describe(r) << " overlaps " << rects[j].first << " "
                    << Describe(rects[j].second) << " at " << s.w << "x" << s.h;
            }
        }
        // The bar keeps to the top third of a portrait screen and the upper part of landscape.
        Rect level = ScreenRect(Live("View_TopUI/SafeArea/UI_Level"));
        // y counts from the bottom, so the lower edge of the level widget must lie above 1536 of
        // 1920 or 576 of 720, that is, in the top fifth.
        EXPECT_GT(level.yMin(), s.h * 0.8f) << s.w << "x" << s.h;
    }
}

TEST_F(HudLayoutTest, EachPanelFitsTheScreenWithItsTextsInside) {
    SpawnHud();
    ShowOccasionalParts();
    for (ScreenSize s : kScreens) {
        for (const char* p : kPanels) {
            GameObject* panel = Live(std::string("View_MainUI/") + p);
            ASSERT_NE(panel, nullptr);
            // One panel is shown at a time and hidden again afterwards, so the next is checked
            // without it. The layout runs after the switch, because the rects must include the
            // panel.
            panel->SetActive(true);
            engine::UiSystem::Layout(s.w, s.h);
            std::vector<std::string> faults;
            CheckPanel(panel, s, faults);
            // Adds a failure without ending the test, so the faults of the other panels and of the
            // second screen are still reported.
            for (const std::string& f : faults) ADD_FAILURE() << s.w << "x" << s.h << ": " << f;
            panel->SetActive(false);
        }
        // With the panels hidden again the bars are checked on their own. The layout is repeated,
        // as the last one was made with a panel showing.
        std::vector<std::string> faults;
        engine::UiSystem::Layout(s.w, s.h);
        CheckPanel(top_, s, faults);
        CheckPanel(Live("View_MainUI/SafeArea"), s, faults);
        for (const std::string& f : faults) ADD_FAILURE() << s.w << "x" << s.h << ": " << f;
    }
}

TEST_F(HudLayoutTest, UpgradeSheetGivesThePageBarsRoomToTheRowsWhenItIsHidden) {
    SpawnHud();
    Live("View_MainUI/View_UpgradePopup")->SetActive(true);
    engine::UiSystem::Layout(1080, 1920);
    GameObject* content = Live("View_MainUI/View_UpgradePopup/scrollView/Scroll/Viewport/content");
    GameObject* page = Live("View_MainUI/View_UpgradePopup/scrollView/page");
    GameObject* sheet = Live("View_MainUI/View_UpgradePopup/scrollView");
    // These are copies taken while the page bar is shown; after the next layout ScreenRect would
    // give the new places.
    Rect withPage = ScreenRect(content), pageRect = ScreenRect(page), sheetRect = ScreenRect(sheet);
    EXPECT_NEAR(withPage.height + pageRect.height, sheetRect.height, 1)
        << "the sheet is sized for the rows plus the page bar";
    EXPECT_FALSE(Overlap(withPage, pageRect));
    // Hiding the bar moves nothing by itself; the rows take its room in the layout that follows.
    page->SetActive(false);
    engine::UiSystem::Layout(1080, 1920);
    Rect without = ScreenRect(content);
    // y grows upwards, so yMax is the top edge: the rows must now begin where the top of the page
    // bar was.
    EXPECT_NEAR(without.yMax(), pageRect.yMax(), 1) << "the rows move up into the page bar's place";
}

// The part of a panel that paints its body.
std::string RegionOf(const std::string& panel) {
    // Returns a path below the panel, tested for paint by the drawing test. A new panel whose body
    // is not called Window needs a line here, or that test finds no region and stops.
    if (panel == "View_UpgradePopup") return "scrollView";
    if (panel == "View_ReceptionPopup") return "buttonRoot/ChoiceButton";
    if (panel == "View_GuideTalkPanel") return "dialogue_rectTran";
    return "Window";
}

// Offscreen windows of both shapes: each panel drawn alone over a plain clear colour.
class HudRenderTest : public HudLayoutTest {
protected:
    // The world goes first, while the renderer and the window still exist; then the renderer, and
    // last the window it was installed on.
    void TearDown() override {
        HudLayoutTest::TearDown();
        engine::Renderer::Uninstall();
        window_.reset();
    }
    // Can be called again for another size in the same test: the old renderer is released before
    // its window, while the spawned display stays in the world. On failure it returns false and
    // leaves the cause in reason_, because a skip from inside this helper would not end the test
    // that called it.
    bool Open(ScreenSize s) {
        engine::Renderer::Uninstall();
        window_.reset();
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        window_ = engine::Window::Open("hud test", s.w, s.h, error);
        if (!window_) {
            reason_ = "no OpenGL context: " + error;
            return false;
        }
        renderer_ = engine::Renderer::Install(window_.get());
        if (renderer_->IsNull()) {
            reason_ = "the OpenGL renderer did not start";
            return false;
        }
        return true;
    }
    std::unique_ptr<engine::Window> window_;
    engine::Renderer* renderer_ = nullptr;
    std::string reason_;
};

TEST_F(HudRenderTest, EachPanelIsDrawnWhereItIsLaidOut) {
    auto* camGo = GameObject::Create("Camera");
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    // In bytes this is 107, 140, 114; the samples below are compared with those values to tell
    // painted from bare.
    const engine::Color clear{0.42f, 0.55f, 0.45f, 1};  // a grass-like world stand-in
    cam->backgroundColor = clear;
    SpawnHud();
    auto dir = std::filesystem::temp_directory_path() / "dos-hud-shots";
    std::filesystem::create_directories(dir);

    for (ScreenSize s : kScreens) {
        // Closes the window of the size before and opens one of this size, so the frames are laid
        // out and drawn for s.
        if (!Open(s)) GTEST_SKIP() << reason_;
        std::vector<std::string> shots = {"bar"};
        shots.insert(shots.end(), std::begin(kPanels), std::end(kPanels));
        for (const std::string& shot : shots) {
            // The "bar" shot has no panel: with all of them hidden, the money widget is sampled
            // instead.
            GameObject* panel = shot == "bar" ? nullptr : Live("View_MainUI/" + shot);
            if (panel) panel->SetActive(true);
            // No explicit layout is needed here, as the stepped frames lay out the display and
            // draw it; pixels and rects are read from the same state.
            Step(2);
            int w = 0, h = 0;
            std::vector<uint8_t> px;
            ASSERT_TRUE(renderer_->ReadPixels(w, h, px));
            ASSERT_EQ(w, s.w);
            ASSERT_EQ(h, s.h);
            // Names look like 1280x720_View_SettingPopup.png, so the shots of both sizes lie side
            // by side, and a later run writes to the same names.
            std::string file =
                (dir / (std::to_string(s.w) + "x" + std::to_string(s.h) + "_" + shot + ".png"))
                    .string();
            EXPECT_TRUE(renderer_->SaveScreenshot(file));
            // The panel's own region is painted.
            GameObject* region = panel ? Live("View_MainUI/" + shot + "/" + RegionOf(shot))
                                       : Live("View_TopUI/SafeArea/Money");
            ASSERT_NE(region, nullptr) << shot;
            Rect r = ScreenRect(region);
            int drawn = 0, samples = 0;
            // Takes nine points at a quarter, a half and three quarters of the region, which keeps
            // clear of its edges and rounded corners.
            for (float fx : {0.25f, 0.5f, 0.75f})
                for (float fy : {0.25f, 0.5f, 0.75f}) {
                    int x = int(r.x + r.width * fx), y = int(r.y + r.height * fy);
                    // A point off the screen has no pixel to read; it is left out of samples, and
                    // the count below then shows how much of the region was visible.
                    if (x < 0 || y < 0 || x >= w || y >= h) continue;
                    // Layout counts y from the bottom and the pixel rows run from the top, so y 0
                    // is read from row h - 1.
                    size_t i = (size_t(h - 1 - y) * w + x) * 4;
                    int dr = std::abs(px[i] - int(clear.r * 255));
                    int dg = std::abs(px[i + 1] - int(clear.g * 255));
                    int db = std::abs(px[i + 2] - int(clear.b * 255));
                    ++samples;
                    // The three channel differences are added up, and a sum of 40 or less counts
                    // as bare background, so slight rounding in the colours is not taken for
                    // paint.
                    if (dr + dg + db > 40) ++drawn;
                }
            EXPECT_GE(samples, 5) << shot << " lies off screen";
            // Two thirds in whole numbers: 6 of 9 points, or 3 of 5. Some points may fall on a gap
            // or on a colour close to the background.
            EXPECT_GE(drawn, samples * 2 / 3)
                << shot << " at " << s.w << "x" << s.h << " is not drawn in " << Describe(r);
            // Hidden before the next shot, so that a panel left on cannot paint the next one's
            // region in its place.
            if (panel) panel->SetActive(false);
        }
    }
}

}  // namespace

// Framework panels: registration at the manager's creation, show/hide/get/destroy by class, the
// game layer clear-out, views made from templates, the meta controller and the mediators.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "framework/common/Tools.h"
#include "framework/ui/MetaUIController.h"
#include "framework/ui/Symbol_UsingUICamera.h"
#include "framework/ui/UI.h"
#include "framework/ui/UIMediatorBase.h"
#include "framework/ui/UIPanelManager.h"
#include "framework/ui/View_LoadingPanel.h"
#include "framework/ui/View_MetaPanel.h"
#include "support/EngineFixture.h"

namespace fwuitest {
// The panel classes have no behaviour of their own. They exist to be told apart by type, which is
// how the manager shows, hides, gets and destroys views.
class ShopPanel : public Kelvo::UI::UIPanel {};
// Being a ShopPanel too, this one also answers a lookup by ShopPanel. That gives the tests two
// matches for one class.
class BigShopPanel : public ShopPanel {};
class BagPanel : public Kelvo::UI::UIPanel {};
class MailPanel : public Kelvo::UI::UIPanel {};
}  // namespace fwuitest

// The name registered is the bare one, without the namespace. The same bare name is the template
// key and the name printed when no template is found.
ENGINE_REGISTER_COMPONENT_AS(fwuitest::ShopPanel, ShopPanel)
ENGINE_REGISTER_COMPONENT_AS(fwuitest::BagPanel, BagPanel)
ENGINE_REGISTER_COMPONENT_AS(fwuitest::MailPanel, MailPanel)

using fwuitest::BagPanel;
using fwuitest::BigShopPanel;
using fwuitest::MailPanel;
using fwuitest::ShopPanel;
using Kelvo::UI::Layer;
using Kelvo::UI::UI;
using Kelvo::UI::UIPanel;
using Kelvo::UI::UIPanelManager;

namespace {

// Each test puts its panels under root first and calls Init() afterwards, because the manager
// collects existing panels only when it is created.
class UIPanelManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Templates are static and outlive a test. A leftover one would let ShowView succeed where
        // a test expects nullptr.
        engine::Templates::Clear();
        engine::Camera::SetScreenSize(1080, 1920);
        auto* uiGo = engine::GameObject::Create("UICamera");
        uiCam = uiGo->AddComponent<engine::Camera>();
        root = engine::RectTransform::Create("Root");
        canvas = root->gameObject()->AddComponent<engine::Canvas>();
        canvas->worldCamera = uiCam;
        root->gameObject()->AddComponent<engine::CanvasScaler>();
        // UI::Init() works on the container, so it has to be set before any test calls Init().
        UI::SetContainer(root->gameObject());
    }
    void TearDown() override {
        engine::Templates::Clear();
        EngineTest::TearDown();
    }
    template <class T>
    T* Panel(const char* name, engine::Transform* parent) {
        return engine::RectTransform::Create(name, parent)
            ->gameObject()
            ->template AddComponent<T>();
    }
    // Creates the manager on root through UI::Init(). A panel added to the tree after this call is
    // not in UIPanels unless the manager makes it or a test adds it.
    UIPanelManager* Init() {
        UI::Init();
        return root->GetComponent<UIPanelManager>();
    }

    // These point at objects that live in the scene; the fixture does not own them.
    engine::Camera* uiCam = nullptr;
    engine::RectTransform* root = nullptr;
    engine::Canvas* canvas = nullptr;
};

// Bag is a child of Shop, so the expected order is the parent, then its child. The inactive Mail
// gets no entry.
TEST_F(UIPanelManagerTest, OnlyPanelsActiveAtCreationAreRegisteredInTreeOrder) {
    auto* shop = Panel<ShopPanel>("Shop", root);
    auto* bag = Panel<BagPanel>("Bag", shop->transform());
    auto* mail = Panel<MailPanel>("Mail", root);
    mail->gameObject()->SetActive(false);
    UIPanelManager* m = Init();
    ASSERT_EQ(m->UIPanels.size(), 2u);
    EXPECT_EQ(m->UIPanels[0].get(), shop);
    EXPECT_EQ(m->UIPanels[1].get(), bag);

    // Capturing starts after Init(), so only the messages of the calls below are counted.
    engine::LogCapture log;
    EXPECT_FALSE(m->HasView<MailPanel>());
    // Mail sits in the tree but is not registered, so the manager does not find it and tries a
    // template instead. There is none, which gives one error and nullptr, and the object in the
    // scene is left alone.
    EXPECT_EQ(m->ShowView<MailPanel>(Layer::game), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "找不到对应的资源 MailPanel"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);  // the engine's lookup stays quiet
    EXPECT_FALSE(mail->gameObject()->activeSelf());
    EXPECT_EQ(m->HideView<MailPanel>(), nullptr);
    EXPECT_EQ(m->GetView<MailPanel>(), nullptr);
    // Destroying a class with no registered panel has to be harmless. There is nothing to compare;
    // the test only needs the call to return.
    m->DestroyView<MailPanel>();
}

// The list is first, second, other, and both first and second match ShopPanel. Show, hide and get
// pick first; destroy picks second.
TEST_F(UIPanelManagerTest, ShowAndHideActOnTheFirstAndDestroyOnTheLast) {
    auto* first = Panel<ShopPanel>("First", root);
    auto* second = Panel<BigShopPanel>("Second", root);
    auto* other = Panel<BagPanel>("Other", root);
    UIPanelManager* m = Init();
    std::vector<UIPanel*> shown, hidden;
    m->onShow.Add(this, "shown", [&](UIPanel* p) { shown.push_back(p); });
    m->onHide.Add(this, "hidden", [&](UIPanel* p) { hidden.push_back(p); });

    // Switched off after registration, so it keeps its entry and ShowView can wake it. Done before
    // Init(), it would never have been registered.
    first->gameObject()->SetActive(false);
    EXPECT_EQ(m->ShowView<ShopPanel>(Layer::game), first);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    // A registered panel keeps its parent: first becomes the last child of root and is not moved
    // below the game layer's node.
    EXPECT_EQ(root->GetChild(root->childCount() - 1), first->transform());  // in front
    m->ShowView<BagPanel>(Layer::game);
    EXPECT_EQ(m->ShowView<ShopPanel>(Layer::game), first);  // again: front again, told again
    // Every ShowView call reports, even for a panel that is already active, so first appears twice
    // with other in between.
    EXPECT_EQ(shown, (std::vector<UIPanel*>{first, other, first}));
    EXPECT_EQ(root->GetChild(root->childCount() - 1), first->transform());

    EXPECT_EQ(m->HideView<ShopPanel>(), first);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(hidden, (std::vector<UIPanel*>{first}));
    EXPECT_EQ(m->GetView<BigShopPanel>(), second);

    // The reference turns false once the object is gone, whereas the raw pointer second would
    // dangle.
    engine::Ref<engine::GameObject> secondObj(second->gameObject());
    m->DestroyView<ShopPanel>();
    // The object's destruction is given a frame to finish before the reference is tested.
    Step();
    EXPECT_FALSE(secondObj);
    EXPECT_EQ(m->GetView<ShopPanel>(), first);
    EXPECT_FALSE(m->HasView<BigShopPanel>());
}

// The chain is Shop, Bag, Mail, each inside the one before, so one destroy has to remove three
// entries.
TEST_F(UIPanelManagerTest, DestroyingAViewUnregistersThePanelsBelowIt) {
    auto* shop = Panel<ShopPanel>("Shop", root);
    auto* bag = Panel<BagPanel>("Bag", shop->transform());
    Panel<MailPanel>("Mail", bag->transform());
    UIPanelManager* m = Init();
    // Hiding Bag first makes it and the Mail below it inactive in the tree. Unregistering must
    // reach inactive panels as well.
    m->HideView<BagPanel>();
    m->DestroyView<ShopPanel>();
    // Checked without a Step: the entries must be gone as soon as DestroyView returns, or later
    // lookups would find panels that are being destroyed.
    EXPECT_TRUE(m->UIPanels.empty());
    EXPECT_FALSE(m->HasView<BagPanel>());
    EXPECT_FALSE(m->HasView<MailPanel>());
}

TEST_F(UIPanelManagerTest, ViewsComeFromTemplatesNamedAfterTheirClass) {
    auto tpl = engine::GameObject::CreateDetached("MailView");
    engine::RectTransform::Ensure(tpl.get());
    tpl->AddComponent<MailPanel>();
    // The key is the class name, not the object's name "MailView". The move hands the template
    // over, so tpl must not be used afterwards.
    engine::Templates::Put("MailPanel", std::move(tpl));
    UIPanelManager* m = Init();
    int told = 0;
    m->onShow.Add(this, "count", [&](UIPanel*) { ++told; });

    MailPanel* mail = m->ShowView<MailPanel>(Layer::top);
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->transform()->parent(), UI::LayerNode(Layer::top));
    // The template has no SafeArea, so this one was added while the view was being made.
    EXPECT_NE(mail->GetComponent<engine::SafeArea>(), nullptr);
    EXPECT_TRUE(m->HasView<MailPanel>());
    EXPECT_EQ(told, 1);
    // The first call registered the copy, so the second finds it there and the layer still has one
    // child.
    EXPECT_EQ(m->ShowView<MailPanel>(Layer::top), mail);  // no second copy
    EXPECT_EQ(UI::LayerNode(Layer::top)->childCount(), 1);

    // A template that holds another class's panel is refused instead of copied for ever.
    auto wrong = engine::GameObject::CreateDetached("BagView");
    // The copy made for BagPanel contains only a ShopPanel, so the wanted class is not found in
    // it. The call must fail with one error and leave no stray ShopPanel registered.
    wrong->AddComponent<ShopPanel>();
    engine::Templates::Put("BagPanel", std::move(wrong));
    engine::LogCapture log;
    EXPECT_EQ(m->ShowView<BagPanel>(Layer::game), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_FALSE(m->HasView<ShopPanel>());
}

// What counts is the layer a panel sits under: shop is in game and goes, bag is in bottom and
// stays.
TEST_F(UIPanelManagerTest, ClearGameLayerViewDestroysOnlyTheGameLayersPanels) {
    for (const char* name : {"ShopPanel", "BagPanel"}) {
        auto tpl = engine::GameObject::CreateDetached(name);
        if (std::string(name) == "ShopPanel") {
            tpl->AddComponent<ShopPanel>();
            auto inner = engine::GameObject::CreateDetached("Inner");
            // A second panel nested in the shop's template, used below to have a parent and its
            // child in the list together.
            inner->AddComponent<MailPanel>();
            tpl->AddChild(std::move(inner));
        } else {
            tpl->AddComponent<BagPanel>();
        }
        engine::Templates::Put(name, std::move(tpl));
    }
    UIPanelManager* m = Init();
    ShopPanel* shop = m->ShowView<ShopPanel>(Layer::game);
    BagPanel* bag = m->ShowView<BagPanel>(Layer::bottom);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(bag, nullptr);
    // Adds an entry for the nested panel by hand. Clearing must then drop both shop and the panel
    // inside it, leaving bag as the single entry.
    m->UIPanels.emplace_back(shop->transform()->GetChild(0)->GetComponent<MailPanel>());
    m->ClearGameLayerView();
    ASSERT_EQ(m->UIPanels.size(), 1u);
    EXPECT_EQ(m->UIPanels[0].get(), bag);
    // The list is already correct before this Step; the layer's child count is read after it, when
    // the objects are gone.
    Step();
    EXPECT_EQ(UI::LayerNode(Layer::game)->childCount(), 0);
    EXPECT_EQ(UI::LayerNode(Layer::bottom)->childCount(), 1);
}

TEST_F(UIPanelManagerTest, ShowingAPanelWithCameraContentSwitchesTheCanvas) {
    engine::LogCapture quiet;
    auto* shop = Panel<ShopPanel>("Shop", root);
    engine::GameObject::Create("Model", shop->transform())
        ->AddComponent<Kelvo::UI::Symbol_UsingUICamera>();
    UIPanelManager* m = Init();
    // The marker was enabled before UI::Init(), when a refresh has no effect, so the test asks for
    // one now.
    UI::RefreshCanvasRenderMode();
    EXPECT_EQ(canvas->renderMode(), engine::CanvasRenderMode::ScreenSpaceCamera);
    // Hiding the panel also deactivates the marker inside it. That alone switches the canvas back,
    // with no explicit refresh.
    m->HideView<ShopPanel>();
    EXPECT_EQ(canvas->renderMode(), engine::CanvasRenderMode::ScreenSpaceOverlay);
    m->ShowView<ShopPanel>(Layer::game);
    EXPECT_EQ(canvas->renderMode(), engine::CanvasRenderMode::ScreenSpaceCamera);
}

// Adds a meta panel with two buttons to the base fixture and runs Init() itself, so its tests must
// not call it again.
class MetaUITest : public UIPanelManagerTest {
protected:
    void SetUp() override {
        UIPanelManagerTest::SetUp();
        meta = Panel<Kelvo::UI::View_MetaPanel>("Meta", root);
        start = engine::GameObject::Create("Start", meta->transform());
        task = engine::GameObject::Create("Task", meta->transform());
        // Both buttons start switched off, so a test can see that showing the meta panel turns
        // them on.
        start->SetActive(false);
        task->SetActive(false);
        meta->start_button = start;
        meta->task_button = task;
        // Comes last because meta must already be below root and active to be registered.
        manager = Init();
    }
    Kelvo::UI::View_MetaPanel* meta = nullptr;
    engine::GameObject* start = nullptr;
    engine::GameObject* task = nullptr;
    UIPanelManager* manager = nullptr;
};

// The handler count goes 1, 0, 1: disabling the controller unsubscribes it, and enabling it again
// must not leave a second handler.
TEST_F(MetaUITest, TheControllerShowsTheMetaPanelAndSubscribesOnce) {
    auto* ctrl = engine::GameObject::Create("Meta UI")->AddComponent<Kelvo::UI::MetaUIController>();
    EXPECT_EQ(manager->onShow.Count(), 1);
    ctrl->SetEnabled(false);
    EXPECT_EQ(manager->onShow.Count(), 0);
    ctrl->SetEnabled(true);
    EXPECT_EQ(manager->onShow.Count(), 1);
    Step();
    EXPECT_EQ(ctrl->uiManager.get(), manager);
    EXPECT_TRUE(start->activeSelf());
    EXPECT_TRUE(task->activeSelf());
}

// With no View_LoadingPanel registered and no template for it, the panel cannot be made. The
// callback is then dropped without being run.
TEST_F(MetaUITest, OpenLoadingWithoutALoadingPanelOnlyLogs) {
    auto* ctrl = engine::GameObject::Create("Meta UI")->AddComponent<Kelvo::UI::MetaUIController>();
    Step();
    // Started after the controller's first Step, so only what OpenLoading logs is counted.
    engine::LogCapture log;
    bool called = false;
    ctrl->OpenLoading([&] { called = true; });
    EXPECT_EQ(ctrl->currentPanel.get(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "找不到对应的资源 View_LoadingPanel"), 1);
    EXPECT_FALSE(called);
}

TEST_F(MetaUITest, OpenLoadingKeepsTheCallbackOnTheShownPanel) {
    auto tpl = engine::GameObject::CreateDetached("Loading");
    tpl->AddComponent<Kelvo::UI::View_LoadingPanel>();
    engine::Templates::Put("View_LoadingPanel", std::move(tpl));
    auto* ctrl = engine::GameObject::Create("Meta UI")->AddComponent<Kelvo::UI::MetaUIController>();
    Step();
    bool called = false;
    ctrl->OpenLoading([&] { called = true; });
    // currentPanel is held as the base type. The cast gives null both for no panel and for one of
    // another class, so one assertion covers both.
    auto* loading = dynamic_cast<Kelvo::UI::View_LoadingPanel*>(ctrl->currentPanel.get());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->transform()->parent(), UI::LayerNode(Layer::bottom));
    ASSERT_EQ(loading->FinishLoading.size(), 1u);
    // OpenLoading only stores the callback. Calling the stored entry by hand stands for the end of
    // loading and shows that it is the one passed in.
    loading->FinishLoading[0]();
    EXPECT_TRUE(called);

    // The loading panel is hidden, not destroyed, so the pointer is still good for the next check.
    ctrl->ClearMetaUI();
    EXPECT_FALSE(loading->gameObject()->activeSelf());
    EXPECT_TRUE(meta->gameObject()->activeSelf());  // not below the bottom layer
}

TEST_F(MetaUITest, DisablingTheMetaPanelDropsTheStartButtonsCodeHandlers) {
    int clicks = 0;
    // Start was created without a Button, so this call also adds the one that is fetched below.
    Kelvo::Common::Tools::AddButtonEvent(start, {this, "Go", [&] { ++clicks; }},
                                         engine::Button::Transition::ColorTint);
    meta->gameObject()->SetActive(false);
    // Invoked directly, without a real click, so a count of 0 means the handler was removed and
    // not merely unreachable on an inactive object.
    start->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(clicks, 0);
}

// ---- mediators ----

class ShopMediator : public Kelvo::UI::UIMediatorBase {
public:
    int loads = 0;
    // Two names are given and the later one wins: viewName() is "Shop" after init.
    std::vector<Kelvo::UI::UIViewNameAttribute> viewNameAttributes() const override {
        return {Kelvo::UI::UIViewNameAttribute("OldShop"), Kelvo::UI::UIViewNameAttribute("Shop")};
    }
    const std::string& viewName() const { return _viewName; }
    void Dispose() { dispose(); }

protected:
    // Runs the continuation at once, so loading is complete by the time init returns and the test
    // needs no Step.
    void loadRes(std::function<void()> after) override {
        ++loads;
        after();
    }
    void beginLogic() override {}
};

// While first is registered, second finds its class taken and does not load, though it still keeps
// its own data. Disposing first frees the place, so third loads again.
TEST(UIMediatorTest, OneMediatorPerClassLoadsItsViewUntilDisposed) {
    ShopMediator first, second, third;
    first.init(std::string("first"));
    EXPECT_EQ(first.loads, 1);
    EXPECT_EQ(first.viewName(), "Shop");
    second.init(42);
    EXPECT_EQ(second.loads, 0);
    ASSERT_NE(second.getData<int>(), nullptr);
    EXPECT_EQ(*second.getData<int>(), 42);
    // Asking for a type other than the stored one gives null, not a conversion.
    EXPECT_EQ(second.getData<std::string>(), nullptr);
    first.Dispose();
    third.init({});
    EXPECT_EQ(third.loads, 1);
    third.Dispose();
    // The registry is static, so an entry left here would stop a later mediator of this class from
    // loading. Second never took the place and needs no dispose.
    EXPECT_TRUE(Kelvo::UI::UIMediatorBase::Registered().empty());
}

}  // namespace

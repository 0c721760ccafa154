// Button listeners: scene-file calls kept apart from code listeners, clicks blocked while not
// interactable, and the colour tint of each state.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

// Each test builds its scene from JSON through LoadPanel and drives the button by calling its
// handlers directly, so no layout, raycast or frame step is involved. The panel's active flag
// shows whether the scene listener ran, while counters captured by lambdas show whether code
// listeners ran.
class ButtonTest : public uitest::UiTest {
protected:
    // A panel with a close button whose scene listener hides the panel.
    Button* LoadPanel() {
        LoadedScene scene;
        std::string error;
        bool ok = SceneLoader::LoadSceneJson(Json::parse(R"({ "name": "S", "objects": [
          { "name": "Canvas", "components": { "RectTransform": {}, "Canvas": {} }, "children": [
            { "name": "Panel", "components": { "RectTransform": {}, "Image": {} }, "children": [
              { "name": "Close", "components": {
                  "RectTransform": { "sizeDelta": [40, 40] },
                  "Image": { "color": "#ff0000" },
                  "Button": { "onClick": [
                      { "target": "/Canvas/Panel", "method": "SetActive", "arg": false } ] } } }
            ] } ] } ] })"),
                                             "panel.json", scene, error);
        // gtest's fatal ASSERT macros only work in functions returning void, so a failed load is
        // recorded here and reported as null. Callers must check the result with ASSERT_NE before
        // using it.
        EXPECT_TRUE(ok) << error;
        if (!ok) return nullptr;
        // The root is moved out of the local LoadedScene into the active scene, so the returned
        // button outlives this function and GameObject::Find can reach the panel by path.
        GameObject* root = SceneManager::GetActiveScene()->AddRoot(std::move(scene.roots[0]));
        return root->transform()->Find("Panel/Close")->gameObject()->GetComponent<Button>();
    }
    // Sends the full press sequence in pointer order: down, up, then click.
    static void Click(Button* b) {
        PointerEventData e;
        b->OnPointerDown(e);
        b->OnPointerUp(e);
        b->OnPointerClick(e);
    }
};

TEST_F(ButtonTest, SceneListenersSurviveRemoveAllListeners) {
    Button* button = LoadPanel();
    ASSERT_NE(button, nullptr);
    GameObject* panel = GameObject::Find("/Canvas/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(button->onClick.GetPersistentEventCount(), 1);

    std::vector<int> calls;
    int first = button->onClick.AddListener([&] { calls.push_back(1); });
    button->onClick.AddListener([&] { calls.push_back(2); });
    EXPECT_NE(first, 0);
    // Removal goes by the id AddListener returned, so only the first lambda goes and the click
    // records just 2.
    button->onClick.RemoveListener(first);
    Click(button);
    EXPECT_EQ(calls, std::vector<int>{2});
    EXPECT_FALSE(panel->activeSelf());

    // The first click hid the panel. Unless it is shown again, the final check would pass even if
    // the scene listener never ran.
    panel->SetActive(true);
    button->onClick.RemoveAllListeners();
    EXPECT_EQ(button->onClick.listenerCount(), 0);
    Click(button);
    EXPECT_EQ(calls, std::vector<int>{2});
    // The scene's own listener still closes the panel.
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(ButtonTest, NotInteractableBlocksClicksAndShowsTheDisabledTint) {
    Button* button = LoadPanel();
    ASSERT_NE(button, nullptr);
    auto* image = button->gameObject()->GetComponent<Image>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    button->colors.disabledColor = {0.5f, 0.5f, 0.5f, 0.5f};
    button->SetInteractable(false);
    EXPECT_EQ(button->currentSelectionState(), Button::SelectionState::Disabled);
    // The extra parentheses keep the preprocessor from splitting the braced colour at its commas
    // into several macro arguments.
    EXPECT_EQ(image->tintColor(), (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    Click(button);
    EXPECT_EQ(clicks, 0);
    // A panel still showing proves the scene listener was blocked too, not just the code listener.
    EXPECT_TRUE(GameObject::Find("/Canvas/Panel")->activeSelf());

    button->SetInteractable(true);
    Click(button);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ColorTintFollowsThePointerStates) {
    Button* button = LoadPanel();
    ASSERT_NE(button, nullptr);
    auto* image = button->gameObject()->GetComponent<Image>();
    button->colors.normalColor = {1, 1, 1, 1};
    button->colors.highlightedColor = {0.9f, 0.9f, 0.9f, 1};
    button->colors.pressedColor = {0.6f, 0.6f, 0.6f, 1};
    PointerEventData e;
    button->SetHighlighted(true);
    EXPECT_EQ(image->tintColor(), button->colors.highlightedColor);
    // The highlight is still on here, so this also checks that pressed wins over highlighted.
    button->OnPointerDown(e);
    EXPECT_EQ(button->currentSelectionState(), Button::SelectionState::Pressed);
    EXPECT_EQ(image->tintColor(), button->colors.pressedColor);
    // The drawn colour is the graphic's colour times the tint.
    EXPECT_NEAR(image->drawColor().r, 0.6f, 1e-6);
    // The scene gives the image #ff0000, so the pressed tint of 0.6 yields red 1 x 0.6 = 0.6 and
    // green 0 x 0.6 = 0.
    EXPECT_NEAR(image->drawColor().g, 0.0f, 1e-6);
    button->OnPointerUp(e);
    button->SetHighlighted(false);
    EXPECT_EQ(image->tintColor(), button->colors.normalColor);

    button->transition = Button::Transition::None;
    button->OnPointerDown(e);
    EXPECT_EQ(image->tintColor(), Color::white());
}

TEST_F(ButtonTest, UnknownSceneMethodIsALoadError) {
    LoadedScene scene;
    std::string error;
    bool ok = SceneLoader::LoadSceneJson(Json::parse(R"({ "name": "S", "objects": [
      { "name": "B", "components": { "RectTransform": {}, "Button": { "onClick": [
          { "target": "/B", "method": "Explode", "arg": 1 } ] } } } ] })"),
                                         "bad.json", scene, error);
    EXPECT_FALSE(ok);
    // The message must name both the bad method and the property holding it, so a scene author can
    // find the entry.
    EXPECT_NE(error.find("Explode"), std::string::npos) << error;
    EXPECT_NE(error.find("onClick"), std::string::npos) << error;
}

TEST_F(ButtonTest, AListenerWhoseTargetIsGoneIsLoggedAndSkipped) {
    Button* button = LoadPanel();
    ASSERT_NE(button, nullptr);
    button->onClick.persistentCalls[0].target = nullptr;
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // The capture has to exist before the click, since the error is logged while the listeners are
    // being invoked.
    LogCapture log;
    Click(button);
    // The code listener still runs, so one dead scene call does not stop the rest of the
    // invocation.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "target object is gone"), 1);
}

}  // namespace

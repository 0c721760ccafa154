// The top bar as the HUD template places it: the balance and gem texts follow the saved state,
// the reward flights are copies of UI particle effects that emit what the reward asks and go
// away, and the bar's feedback players really move their targets.
#include "ui/View_TopUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/particles/UIParticleSystem.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Text.h"
#include "framework/common/Format.h"
#include "framework/event/EventSystem.h"
#include "state/BaseData.h"
#include "state/GameData.h"
#include "support/EngineFixture.h"
#include "support/NewGameSave.h"

namespace {

using engine::GameObject;
using engine::UIParticleSystem;

// A new game's save and one copy of the top bar's template at the scene root.
class View_TopUITest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        BaseData::ResetAsset();
        save_.Reopen();
        const GameObject* tpl = engine::Templates::Get("HUD_TopUI");
        ASSERT_NE(tpl, nullptr);
        bar_ = engine::Instantiate(tpl);
        view_ = bar_->GetComponent<View_TopUI>();
        ASSERT_NE(view_, nullptr) << "the template carries the top bar's component";
        Step();
    }
    // The copies of a flight template that are switched on.
    std::vector<UIParticleSystem*> Flights(const UIParticleSystem* tpl) const {
        std::vector<UIParticleSystem*> out;
        for (auto& ch : tpl->transform()->parent()->gameObject()->children())
            if (ch->name.rfind(tpl->gameObject()->name, 0) == 0 && ch->activeSelf())
                if (auto* p = ch->GetComponent<UIParticleSystem>()) out.push_back(p);
        return out;
    }
    std::string Text(const engine::Ref<engine::Text>& t) const { return t ? t->text() : "<none>"; }

    testsupport::NewGameSave save_;
    GameObject* bar_ = nullptr;
    View_TopUI* view_ = nullptr;
};

TEST_F(View_TopUITest, ShowsTheSavedBalanceAndGemsAndFollowsTheirChanges) {
    EXPECT_EQ(View_TopUI::Instance(), view_);
    EXPECT_EQ(Text(view_->money_text), Kelvo::Common::Format::NumToKMB(Money(100, 0)));
    EXPECT_EQ(Text(view_->gem_text), "0");
    GameData::MoneyIncrease(Money(2.5f, 3));
    GameData::GemIncrease(3);
    EXPECT_EQ(Text(view_->money_text), Kelvo::Common::Format::NumToKMB(GameData::Money()));
    EXPECT_NE(Text(view_->money_text), Kelvo::Common::Format::NumToKMB(Money(100, 0)));
    EXPECT_EQ(Text(view_->gem_text), "3");
    // Once the bar is gone the saved state writes nowhere.
    engine::Object::DestroyImmediate(bar_);
    GameData::GemIncrease(1);
    EXPECT_EQ(GameData::Gem(), 4);
}

TEST_F(View_TopUITest, EachFlightEmitsWhatItsRewardAsksAndIsRemovedAfterItsLife) {
    struct Case {
        const char* name;
        void (View_TopUI::*play)(engine::Vector3, std::int32_t);
        engine::Ref<UIParticleSystem> View_TopUI::*flight;
        int count;
        int copies;   // flights shown
        int emitted;  // over one cycle; -1: the design-time rate
        float life;   // seconds before the copy goes
    };
    const Case cases[] = {
        {"experience 4", &View_TopUI::GetExp, &View_TopUI::exp_Fly, 4, 1, 2, 10},
        {"experience 10", &View_TopUI::GetExp, &View_TopUI::exp_Fly, 10, 1, 2, 10},
        {"experience 25", &View_TopUI::GetExp, &View_TopUI::exp_Fly, 25, 1, 5, 10},
        {"gems 3", &View_TopUI::GetGem, &View_TopUI::gem_fly, 3, 1, 3, 10},
        {"no gems", &View_TopUI::GetGem, &View_TopUI::gem_fly, 0, 0, 0, 10},
        {"money 30", &View_TopUI::GetMoney, &View_TopUI::money_fly, 30, 1, 30, 2},
        {"money 0", &View_TopUI::GetMoney, &View_TopUI::money_fly, 0, 1, -1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIParticleSystem* tpl = (view_->*c.flight).get();
        ASSERT_NE(tpl, nullptr);
        EXPECT_FALSE(tpl->gameObject()->activeSelf()) << "the template stays off";
        engine::Vector3 from{120, 340, 0};
        // Called through a local: GCC 12's UBSan instrumentation of `(view_->*c.play)(...)`
        // reads the member through a wrong `this` and the call crashes.
        View_TopUI* view = view_;
        (view->*c.play)(from, c.count);
        auto shown = Flights(tpl);
        ASSERT_EQ(static_cast<int>(shown.size()), c.copies);
        if (c.copies == 0) continue;
        UIParticleSystem* fly = shown[0];
        EXPECT_LT((fly->transform()->position() - from).magnitude(), 0.01f);
        EXPECT_TRUE(fly->isEmitting());
        StepSeconds(tpl->duration + 0.05f);
        int expected =
            c.emitted >= 0 ? c.emitted : static_cast<int>(tpl->rateOverTime * tpl->duration + 0.5f);
        EXPECT_NEAR(fly->emittedCount(), expected, 1);
        EXPECT_GT(fly->emittedCount(), 0);
        StepSeconds(c.life);
        EXPECT_TRUE(Flights(tpl).empty()) << "the copy is destroyed";
    }
}

TEST_F(View_TopUITest, FeedbackPlayersOfTheBarMoveTheirTargets) {
    for (const char* path :
         {"SafeArea/UI_Level/starFx", "SafeArea/DocumentGroup/mmf/MMF_ReceiveShow",
          "SafeArea/DocumentGroup/mmf/MMF_NewDocumentShow",
          "SafeArea/DocumentGroup/mmf/MMF_Receive_Looper"}) {
        SCOPED_TRACE(path);
        engine::Transform* node = bar_->transform()->Find(path);
        ASSERT_NE(node, nullptr);
        auto* player = node->gameObject()->GetComponent<engine::FeedbackPlayer>();
        ASSERT_NE(player, nullptr);
        ASSERT_FALSE(player->steps.empty());
        GameObject* target = player->steps[0].target.get();
        ASSERT_NE(target, nullptr) << "the step's target resolved";
        target->SetActive(true);
        engine::Vector3 rest = target->transform()->localScale();
        player->Initialization();
        player->PlayFeedbacks();
        float most = 0;
        for (int frame = 0; frame < 20; ++frame) {
            Step();
            most = std::max(most, std::abs(target->transform()->localScale().x - rest.x));
        }
        EXPECT_GT(most, 0.05f) << "the target's scale never moved";
        player->StopFeedbacks();
        EXPECT_EQ(target->transform()->localScale(), rest);
    }
}

}  // namespace

namespace {

// Both display canvases: every object is on the "UI" layer, so the camera control can tell a
// press on the display from one on the world.
TEST(HudLayerTest, EveryObjectOfTheDisplayIsOnTheUiLayer) {
    int ui = engine::LayerMask::NameToLayer("UI");
    ASSERT_GE(ui, 0);
    for (const char* name : {"HUD_TopUI", "HUD_MainUI"}) {
        const GameObject* root = engine::Templates::Get(name);
        ASSERT_NE(root, nullptr) << name;
        std::vector<const GameObject*> stack{root};
        int seen = 0;
        while (!stack.empty()) {
            const GameObject* go = stack.back();
            stack.pop_back();
            ++seen;
            EXPECT_EQ(go->layer, ui) << name << ": " << go->name;
            for (auto& ch : go->children()) stack.push_back(ch.get());
        }
        EXPECT_GT(seen, 20) << name;
    }
}

}  // namespace

// The approval meter and panel in the main scene: the meter shows the saved rating with its face
// and stars and opens the panel on a tap, the panel adds the income bonus and the tips box, an
// announced change moves the saved rating once (clamped, in tenths, halves to even) however many
// widgets hear it, and the five faces are five different pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Paths.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/event/EventName.h"
#include "framework/event/EventSystem.h"
#include "ui/HudSceneTest.h"
#include "ui/UI_ApprovalButton.h"
#include "ui/View_ApprovalPopup.h"
#include "ui/View_MainUI.h"

namespace uitest {
namespace {

using Kelvo::Event::EventName;
using Kelvo::Event::EventSystem;

const std::string kMeter = "SafeArea/approval_obj";
const std::string kPanel = "View_ApprovalPopup";

// Nothing in SetUp loads the scene: a test writes its starting rating first and then loads,
// through LoadWith or Load, so the widgets start from a known value.
class ApprovalTest : public HudSceneTest {
protected:
    void SetUp() override {
        HudSceneTest::SetUp();
        engine::Camera::SetScreenSize(1280, 720);
        // A guide still to be done can stop the game or hold back a tap, so these two are marked
        // as completed before the first load.
        GameData::CompleteGuide();
        GameData::CompleteSkillUpGuide();
    }
    // The rating is written before Load, because the widgets take their first score, face and
    // stars from the saved value.
    void LoadWith(float approval) {
        GameData::UpdateApproval(approval);
        Load();
        engine::Log::SetEnabled(true);  // the shipped build switches it off at the start
    }
    // A missing object and an object without a Text both give "<no text>", so a wrong path fails a
    // comparison with a readable value instead of crashing, and differs from an empty label.
    static std::string TextOf(const std::string& path) {
        engine::GameObject* go = Find(path);
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<no text>";
    }
    // The widget must have an icon child with an Image, as neither lookup is checked. Faces are
    // compared by sprite name, emoji_0 to emoji_4.
    static std::string FaceOf(const std::string& widget) {
        return Find(widget + "/icon")->GetComponent<engine::Image>()->spriteName();
    }
    // Gives the fill of Star0 to Star4 in that order; a rating of 3.4 should read 1, 1, 1, 0.4, 0.
    static std::vector<float> FillsOf(const std::string& starRoot) {
        std::vector<float> fills;
        for (int i = 0; i < 5; ++i)
            fills.push_back(Find(starRoot + "/Star" + std::to_string(i) + "/Fill")
                                ->GetComponent<engine::Image>()
                                ->fillAmount);
        return fills;
    }
    // The result tells whether the tap could be made, not whether the panel came up. The extra
    // frame lets the opened panel settle before its texts are read.
    bool OpenPanel() {
        bool tapped = Tap(kMeter + "/emoji_obj");
        Step();
        return tapped;
    }
};

TEST_F(ApprovalTest, TheMeterShowsTheSavedRatingAndOpensThePanel) {
    LoadWith(3.4f);
    EXPECT_EQ(TextOf(kMeter + "/score_txt"), "3.4");
    EXPECT_EQ(FaceOf(kMeter), "emoji_3");
    // Star i holds the part of the rating above i, kept within 0 and 1: for 3.4 the fourth star
    // gets 3.4 - 3 = 0.4. In floats that difference is not exactly 0.4f, hence the tolerance.
    const std::vector<float> fills = FillsOf(kMeter + "/starRoot");
    const std::vector<float> expected{1, 1, 1, 0.4f, 0};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(fills[i], expected[i], 1e-5) << i;

    ASSERT_TRUE(OpenPanel());
    ASSERT_TRUE(Shown(kPanel));
    EXPECT_EQ(TextOf(kPanel + "/Window/score_txt"), "3.4");
    EXPECT_EQ(FaceOf(kPanel + "/Window"), "emoji_3");
    // A bonus and a malus have separate text objects, and one of them shows at a time. The figure
    // is the distance from a rating of 3 in hundreds of percent: (3.4 - 3) * 100 = +40%.
    EXPECT_TRUE(Shown(kPanel + "/Window/profit_txt"));
    EXPECT_FALSE(Shown(kPanel + "/Window/profit2_txt"));
    EXPECT_EQ(TextOf(kPanel + "/Window/profit_txt"), "+40%");

    ASSERT_TRUE(Tap(kPanel + "/Window/close_obj"));
    EXPECT_FALSE(Shown(kPanel));
    ASSERT_TRUE(OpenPanel());
    // The background's middle is under the window: a corner of the screen is the background.
    ASSERT_TRUE(taps.Tap(engine::Vector2{5, 5}));
    EXPECT_FALSE(Shown(kPanel)) << "the background closes it too";
}

// Each case starts from 3 with the panel open, so the meter and the panel both hear it.
TEST_F(ApprovalTest, AnAnnouncedChangeMovesTheSavedRatingOnceForBothWidgets) {
    struct Case {
        const char* name;
        float change;
        float saved;
        const char* score;
        const char* face;
        const char* profit;  // the text shown, bonus or malus
    };
    // Rows start from 3: 3 + 7 = 10 is cut to 5 and 3 - 9 = -6 to 0. The changes of 0.75 give 2.25
    // and 3.75, which floats hold exactly, so they are true ties and show the rounding to even:
    // 2.2 and 3.8. The face is the whole part of the rating, with 5.0 sharing emoji_4, the last
    // one.
    const Case cases[] = {
        {"a half", 0.5f, 3.5f, "3.5", "emoji_3", "+50%"},
        {"past the top stops at 5", 7.0f, 5.0f, "5.0", "emoji_4", "+200%"},
        {"past the bottom stops at 0", -9.0f, 0.0f, "0.0", "emoji_0", "-300%"},
        {"2.25 rounds down to the even tenth", -0.75f, 2.2f, "2.2", "emoji_2", "-80%"},
        {"3.75 rounds up to the even tenth", 0.75f, 3.8f, "3.8", "emoji_3", "+80%"},
        {"a whole number takes its own face", 1.0f, 4.0f, "4.0", "emoji_4", "+100%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The save folder outlives Reopen, so the rating of the case before may still be on disk;
        // writing 3 below gives the cases their common start.
        save.Reopen();
        GameData::CompleteGuide();
        GameData::CompleteSkillUpGuide();
        GameData::UpdateApproval(3.0f);
        engine::Engine::ResetWorld();
        Load();
        ASSERT_TRUE(OpenPanel());
        // The event carries the change, not the new rating, and two widgets hear it. Were both to
        // add it, the first case would end at 4.0 instead of 3.5.
        EventSystem::Dispatch(EventName::OnApprovalChanged, c.change);
        EXPECT_FLOAT_EQ(GameData::Approval(), c.saved);
        EXPECT_EQ(TextOf(kMeter + "/score_txt"), c.score);
        EXPECT_EQ(TextOf(kPanel + "/Window/score_txt"), c.score);
        EXPECT_EQ(FaceOf(kMeter), c.face);
        EXPECT_EQ(FaceOf(kPanel + "/Window"), c.face);
        // The sign of the expected text picks the object that must hold it; the other one has to
        // be hidden.
        const bool bonus = c.profit[0] == '+';
        EXPECT_EQ(TextOf(kPanel + (bonus ? "/Window/profit_txt" : "/Window/profit2_txt")),
                  c.profit);
        EXPECT_EQ(Shown(kPanel + "/Window/profit_txt"), bonus);
        // Reading the rating again after Restart checks that it was saved, not merely held in
        // memory.
        Restart();
        EXPECT_FLOAT_EQ(GameData::Approval(), c.saved) << "saved";
    }
}

// The panel is opened once beforehand, so its texts already hold 3.0 and would show that stale
// score if reopening did not refresh them. The malus follows from (2 - 3) * 100 = -100%.
TEST_F(ApprovalTest, AChangeHeardWhileThePanelIsClosedShowsWhenItReopens) {
    LoadWith(3.0f);
    ASSERT_TRUE(OpenPanel());
    ASSERT_TRUE(Tap(kPanel + "/Window/close_obj"));
    EventSystem::Dispatch(EventName::OnApprovalChanged, -1.0f);
    EXPECT_FLOAT_EQ(GameData::Approval(), 2.0f);
    ASSERT_TRUE(OpenPanel());
    EXPECT_EQ(TextOf(kPanel + "/Window/score_txt"), "2.0");
    EXPECT_EQ(TextOf(kPanel + "/Window/profit2_txt"), "-100%");
}

TEST_F(ApprovalTest, AChangeThatIsNotANumberIsLoggedAndLeavesTheRating) {
    LoadWith(3.0f);
    ASSERT_TRUE(OpenPanel());
    // The capture starts after the scene is up, so the count covers the errors of the change
    // alone.
    engine::LogCapture log;
    EventSystem::Dispatch(EventName::OnApprovalChanged, std::nanf(""));
    EXPECT_FLOAT_EQ(GameData::Approval(), 3.0f);
    EXPECT_EQ(TextOf(kMeter + "/score_txt"), "3.0");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "not a number"), 1) << "once, for both widgets";
    // Had the bad value entered the rating, adding 0.5 would still give NaN; reaching 3.5 shows
    // that nothing of it was kept.
    EventSystem::Dispatch(EventName::OnApprovalChanged, 0.5f);
    EXPECT_FLOAT_EQ(GameData::Approval(), 3.5f) << "the next change is whole again";
}

TEST_F(ApprovalTest, TheTipsButtonTogglesTheBoxAndItsCloseButtonOnlyCloses) {
    LoadWith(3.0f);
    ASSERT_TRUE(OpenPanel());
    const std::string box = kPanel + "/Window/tips_content_obj";
    EXPECT_FALSE(Shown(box));
    ASSERT_TRUE(Tap(kPanel + "/Window/tips_obj"));
    EXPECT_TRUE(Shown(box));
    ASSERT_TRUE(Tap(box + "/tips_close_obj"));
    EXPECT_FALSE(Shown(box));
    ASSERT_TRUE(Tap(kPanel + "/Window/tips_obj"));
    ASSERT_TRUE(Tap(kPanel + "/Window/tips_obj"));
    EXPECT_FALSE(Shown(box)) << "a second press closes it";
    // The box's close button is hidden together with the box, so closing a closed box is tried by
    // calling HideTips directly.
    auto* panel = View_MainUI::Instance()->View_ApprovalPopup.get();
    panel->HideTips();
    EXPECT_FALSE(Shown(box)) << "closing a closed box leaves it closed";
}

TEST_F(ApprovalTest, AFaceListShorterThanFiveShowsItsLastFace) {
    LoadWith(4.5f);
    auto* meter = View_MainUI::Instance()->approval_obj.get();
    // A rating of 4.5 asks for face 4, but the list now ends at index 1, so the index has to be
    // cut to the last entry. The list is read again at the next update, so it can be changed on
    // the live widget.
    meter->emojis = {"emoji_0", "emoji_1"};
    meter->UpdateEmojiAndStar();
    EXPECT_EQ(FaceOf(kMeter), "emoji_1");
    meter->emojis.clear();
    meter->UpdateEmojiAndStar();
    EXPECT_EQ(FaceOf(kMeter), "emoji_1") << "no faces: the picture stays";
}

TEST_F(ApprovalTest, TheFiveFacesAreFiveDifferentPictures) {
    LoadWith(3.0f);
    const auto& names = View_MainUI::Instance()->approval_obj->emojis;
    ASSERT_EQ(names.size(), 5u);
    // The set holds whole file contents, so two names with the same bytes behind them would leave
    // it with fewer than five entries.
    std::set<std::string> pictures;
    for (const std::string& name : names) {
        std::ifstream in(engine::Paths::DataDir() + "/sprites/" + name + ".png", std::ios::binary);
        ASSERT_TRUE(in) << name;
        pictures.insert(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    EXPECT_EQ(pictures.size(), 5u);
    // Meter and panel keep separate lists; they must agree, or one rating would show two different
    // faces.
    EXPECT_EQ(View_MainUI::Instance()->View_ApprovalPopup->emojis, names);
}

}  // namespace
}  // namespace uitest

// The task slots in the patrol scene, headless: the patrol start fills them from the default
// records, a completed task is claimed once through a tap, and the claim draws and saves the
// slot's next task by its rules. The main scene leaves the panel hidden.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/event/EventName.h"
#include "framework/event/EventSystem.h"
#include "police/PatrolStart.h"
#include "state/ConstStrings.h"
#include "state/GameData.h"
#include "state/config/ExcelConfig.h"
#include "support/PatrolSceneFixture.h"
#include "ui/UI_ChapterAndTask.h"
#include "ui/UI_TaskItem.h"
#include "ui/View_MainUI.h"

namespace {

using engine::GameObject;
using Kelvo::Event::EventName;
using Kelvo::Event::EventSystem;

// Fields not set here keep the defaults of TaskData. The station id matters just to the tasks tied
// to a station, so the Arrest record below leaves it at 0.
TaskData Record(TaskType type, int target, int station = 0) {
    TaskData d;
    d.taskType = type;
    d.taskState = ETaskState::Doing;
    d.stationId = station;
    d.taskTarget = target;
    return d;
}

class TaskSlotsSceneTest : public testsupport::PatrolSceneFixture {
protected:
    // Loads the scene and steps until the patrol start has run (the main scene has none).
    void Load(const char* scene = "Map1 Area Patrol") {
        LoadScene(scene, 3);
        // A fatal assertion leaves just the function it stands in, so a failed load has to be
        // asked for here before the scene is searched.
        if (HasFatalFailure()) return;
        // The wait is bounded: a start that never reports ends the loop after 60 steps, and the
        // test then fails at its own checks instead of hanging.
        if (auto* start = engine::FindObjectOfType<PatrolStart>())
            for (int i = 0; i < 60 && !start->Started(); ++i) Step();
        ASSERT_TRUE(View_MainUI::IsInitialized());
        panel = View_MainUI::Instance()->UI_ChapterAndTask.get();
        ASSERT_NE(panel, nullptr);
        // Slot() indexes this list without a range check, so the size is settled here once for the
        // tests.
        ASSERT_EQ(panel->taskItem.size(), 3u);
    }
    UI_TaskItem* Slot(int i) { return panel->taskItem[i].get(); }
    // A missing text reads as an empty string, so it fails a comparison with a message instead of
    // crashing the test.
    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text() : ""; }
    // Calls the claim handler directly, past the button and its arming delay. Tests use it to draw
    // a slot's next task again and again without completing the current one.
    void Claim(int i) { Slot(i)->GetRewardAndGetNextTask(); }

    // Null until Load has found the scene's panel; the raw pointer does not own it.
    UI_ChapterAndTask* panel = nullptr;
};

TEST_F(TaskSlotsSceneTest, ThePatrolStartFillsTheSlotsFromTheSavedDefaults) {
    // With a record already saved, the slots would show that one, and the test would say nothing
    // about the defaults.
    ASSERT_FALSE(GameData::HasKey(ConstStrings::TaskData));
    Load();
    EXPECT_TRUE(panel->gameObject()->activeInHierarchy());
    EXPECT_TRUE(GameData::HasKey(ConstStrings::TaskData)) << "the defaults were not saved";
    const std::string office = ExcelConfig::Instance()->Station.Data.front().name;
    // Read after the load, so the expected text and bar follow the level the game really starts
    // with: level 1 would give "1/6" and a bar of about 0.167.
    const int level0 = GameData::StationIdLvDic().at(0);
    struct Case {
        TaskType type;
        std::string detail, progress;
        float bar;
    } cases[] = {
        {TaskType::LevelUp, "Upgrade " + office + " to level 6", std::to_string(level0) + "/6",
         level0 / 6.0f},
        {TaskType::Arrest, "Catch 5 criminals", "0/5", 0},
        {TaskType::Skill, "Criminal count +2", std::to_string(UI_TaskItem::SkillCount()) + "/2",
         UI_TaskItem::SkillCount() / 2.0f},
    };
    for (int i = 0; i < 3; ++i) {
        UI_TaskItem* s = Slot(i);
        EXPECT_EQ(s->taskType, cases[i].type) << i;
        EXPECT_EQ(GameData::TaskData()[i].taskType, cases[i].type) << i;
        EXPECT_EQ(TextOf(s->taskDetail_text), cases[i].detail) << i;
        EXPECT_EQ(TextOf(s->taskProgress_text), cases[i].progress) << i;
        ASSERT_NE(s->slider.get(), nullptr);
        // The expected bar is capped because a count can pass its target: 3 skills for a target of
        // 2 give 1.5, while the slider is expected to stop at 1.
        EXPECT_NEAR(s->slider->value(), std::min(cases[i].bar, 1.0f), 1e-4f) << i;
        // Every slot carries its animator, whose controller has both looks and their triggers.
        ASSERT_NE(s->ani.get(), nullptr) << i;
        std::set<std::string> params;
        for (const auto& p : s->ani->parameters()) params.insert(p.name);
        for (const char* t : {"normal", "completed", "normalToCompleted", "completedToNormal"})
            EXPECT_TRUE(params.count(t)) << i << ": no trigger " << t;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << testsupport::ErrorLines(log);
}

TEST_F(TaskSlotsSceneTest, TheMainSceneLeavesThePanelHiddenAndEmpty) {
    Load("Map1 Area");
    Step(120);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Slot(i)->taskType, TaskType::None) << i;
    EXPECT_FALSE(GameData::HasKey(ConstStrings::TaskData));
}

TEST_F(TaskSlotsSceneTest, ACompletedArrestTaskIsClaimedOnceThroughATap) {
    Load();
    UI_TaskItem* slot = Slot(1);
    GameObject* claim = slot->completed_obj.get();
    ASSERT_NE(claim, nullptr);
    // The event carries no count, so the number of arrests must be stored before the dispatch. The
    // text is compared before any step, which means the slot has to refresh within the dispatch
    // itself.
    GameData::SetArrestedCriminalCount(5);
    EventSystem::Dispatch(EventName::OnCriminalArrested);
    EXPECT_EQ(TextOf(slot->taskProgress_text), "5/5");
    Step(1);
    EXPECT_EQ(slot->ani->currentStateName(), "completed");
    // Not yet armed: a tap before 0.6 s pays nothing.
    const ::Money before = GameData::Money();
    EXPECT_FALSE(claim->activeInHierarchy());
    // 40 steps of 1/60 s are about 0.67 s, just past the 0.6 s after which the claim button
    // appears.
    Step(40, 1.0f / 60.0f);
    ASSERT_TRUE(claim->activeInHierarchy());
    // Kept before the tap, since the claim puts the next task, with its own reward, into the same
    // slot.
    const ::Money reward = slot->rewardMoney;
    ASSERT_TRUE(taps.Tap(claim->Path()));
    Step(1);
    EXPECT_EQ(GameData::Money().CompareTo(before + reward), 0);
    EXPECT_FALSE(claim->activeInHierarchy());
    EXPECT_EQ(slot->ani->currentStateName(), "normal");
    // The next task is saved in the slot's place and differs from the other slots' rules.
    const TaskData saved = GameData::TaskData()[1];
    EXPECT_EQ(saved, slot->taskData);
    EXPECT_EQ(saved.taskState, ETaskState::Doing);
    EXPECT_NE(saved.taskType, TaskType::Skill) << "slot 2 holds the Skill task";
    EXPECT_NE(saved.taskType, TaskType::None);
    // A second tap on the hidden button pays nothing more.
    const ::Money after = GameData::Money();
    // The result of the tap is ignored: whether it hits anything does not matter, just that the
    // money stays the same.
    taps.Tap(claim->Path());
    Step(2);
    EXPECT_EQ(GameData::Money().CompareTo(after), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << testsupport::ErrorLines(log);
}

TEST_F(TaskSlotsSceneTest, AClaimBeforeTheButtonIsArmedCancelsTheArming) {
    Load();
    UI_TaskItem* slot = Slot(1);
    GameData::SetArrestedCriminalCount(5);
    EventSystem::Dispatch(EventName::OnCriminalArrested);
    Step(5);
    // Claims while the delayed arming is still pending. If the claim left it running, it would
    // show the button for the new, unfinished task.
    Claim(1);
    // Past the 0.6 s, before the new task's own 1 s check.
    Step(45, 1.0f / 60.0f);
    EXPECT_FALSE(slot->completed_obj->activeSelf()) << "the old task's claim was armed again";
}

TEST_F(TaskSlotsSceneTest, ATargetOfZeroReadsAsFullAndCompletesAtTheNextArrest) {
    Load();
    UI_TaskItem* slot = Slot(1);
    slot->Init(Record(TaskType::Arrest, 0), 1);
    // 0 of 0 has no quotient, so the bar needs a defined reading, and a full one is expected.
    EXPECT_FLOAT_EQ(slot->slider->value(), 1.0f);
    EXPECT_EQ(TextOf(slot->taskProgress_text), "0/0");
    // No arrest is counted here: 0 already meets the target of 0, and the event makes the slot
    // compare the two again.
    EventSystem::Dispatch(EventName::OnCriminalArrested);
    Step(40, 1.0f / 60.0f);
    EXPECT_TRUE(slot->completed_obj->activeSelf());
}

TEST_F(TaskSlotsSceneTest, UnlockIsOfferedOnlyWithHalfTheFirstLockedStationsPrice) {
    Load();
    int locked = -1;
    for (const auto& [id, level] : GameData::StationIdLvDic())
        if (level <= 0) {
            locked = id;
            break;
        }
    ASSERT_GE(locked, 0) << "a new game has a locked station";
    // The station id serves as the row index, which holds as long as the table's ids run from 0 in
    // row order.
    const Station_Entity& row = ExcelConfig::Instance()->Station.Data.at(locked);
    const ::Money half = ColumnMoney(row.unlock, row.unlock_ten) / 2.0f;
    // A price of zero would be covered by an empty purse, and the draws without money below could
    // then offer Unlock.
    ASSERT_GT(half, ::Money()) << "the first locked station is free";
    // Slots 1 and 2 hold Arrest and Skill: slot 0 draws among Unlock and LevelUp.
    GameData::MoneyConsume(GameData::Money(), false);
    // The task is drawn among several types, so a single LevelUp would not show that Unlock is
    // left out; the claim is repeated.
    for (int n = 0; n < 12; ++n) {
        Claim(0);
        EXPECT_EQ(GameData::TaskData()[0].taskType, TaskType::LevelUp) << n;
        EXPECT_EQ(GameData::TaskData()[0].stationId, locked) << n;
    }
    GameData::MoneyIncrease(half * 2.0f);
    bool unlockDrawn = false;
    for (int n = 0; n < 40 && !unlockDrawn; ++n) {
        Claim(0);
        // The loop stops at the first Unlock, so the station id checked after it belongs to that
        // task and not to a later LevelUp.
        unlockDrawn = GameData::TaskData()[0].taskType == TaskType::Unlock;
    }
    EXPECT_TRUE(unlockDrawn);
    EXPECT_EQ(GameData::TaskData()[0].stationId, locked);
}

TEST_F(TaskSlotsSceneTest, EachSkillTaskStaysReachableByOneMoreSkill) {
    Load();
    UI_TaskItem* slot = Slot(2);
    // Other slots hold Arrest and Unlock: only LevelUp and Skill can be drawn.
    GameData::TaskData()[0] = Record(TaskType::Unlock, 0);
    int skillsDrawn = 0;
    for (int n = 0; n < 40 && skillsDrawn < 2; ++n) {
        const int before = UI_TaskItem::SkillCount();
        Claim(2);
        // A LevelUp draw does not count; the next pass claims it away and draws again.
        if (slot->taskType != TaskType::Skill) continue;
        ++skillsDrawn;
        EXPECT_GT(slot->taskTarget, before);
        EXPECT_EQ(GameData::TaskRequireCriminalCount(), slot->taskTarget);
        // Just one skill is upgraded below, so a larger gap would leave the task unfinished. With
        // 2 skills owned, the target has to be 3.
        const int need = slot->taskTarget - UI_TaskItem::SkillCount();
        ASSERT_EQ(need, 1) << "the goal is not one skill away";
        {
            const auto& skills = ExcelConfig::Instance()->Skill.Data;
            ASSERT_GT(skills.size(), GameData::UpgradedSkills().size());
            // Skills are taken in table order: with 2 upgraded, the row at index 2 is next. The
            // size check above keeps that index inside the table.
            GameData::UpgradeSkill(skills.at(GameData::UpgradedSkills().size()).id);
            EventSystem::Dispatch(EventName::OnSkillUpgrade);
        }
        Step(40, 1.0f / 60.0f);
        EXPECT_TRUE(slot->completed_obj->activeSelf()) << "skill task " << skillsDrawn;
    }
    EXPECT_EQ(skillsDrawn, 2);
}

TEST_F(TaskSlotsSceneTest, AStationPastItsTargetCompletesAgainWithOneClaimListener) {
    Load();
    UI_TaskItem* slot = Slot(0);
    const int level = GameData::StationIdLvDic().at(0);
    // The target is one level up, so the first level-up meets it and the second passes it while
    // the task is still unclaimed.
    slot->Init(Record(TaskType::LevelUp, level + 1), 0);
    GameData::StationLevelUp(0);
    EventSystem::Dispatch(EventName::OnStationLevelUp, 0, level + 1);
    Step(40, 1.0f / 60.0f);
    ASSERT_TRUE(slot->completed_obj->activeSelf());
    GameData::StationLevelUp(0);
    EventSystem::Dispatch(EventName::OnStationLevelUp, 0, level + 2);
    // Another station's level-up changes nothing.
    EventSystem::Dispatch(EventName::OnStationLevelUp, 1, 5);
    Step(40, 1.0f / 60.0f);
    auto* button = slot->completed_obj->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    // Completing again must not add a second listener, or one tap would run the claim twice.
    EXPECT_EQ(button->onClick.listenerCount(), 1);
    // The text is not capped as the bar is: from level 1 the target is 2, and two level-ups read
    // "3/2".
    EXPECT_EQ(TextOf(slot->taskProgress_text), fmt::format("{0}/{1}", level + 2, level + 1));
}

}  // namespace

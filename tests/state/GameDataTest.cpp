// Tests of the saved game state: defaults of a new game, one saved key per mutation (read back
// from a reopened store), the order of save, text and announcement, and the refused increments.
#include "state/GameData.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/save/SaveStore.h"
#include "engine/save/SaveTestFolder.h"
#include "framework/common/Format.h"
#include "framework/event/EventSystem.h"
#include "state/BaseData.h"
#include "state/ConstStrings.h"
#include "state/MoneySaveCodec.h"

namespace gamedatatest {

using Kelvo::Event::EventSystem;
using ::testing::ElementsAre;
using StationMap = GameData::StationMap;

// Compares both stored fields exactly, without tolerance, so a test that expects a balance also
// fixes how it is split into mantissa and exponent. A NaN mantissa equals nothing, not even
// itself.
bool SameMoney(Money a, Money b) {
    return a.Mantissa == b.Mantissa && a.Exponent == b.Exponent;
}

// Writes the texts it is given to a shared journal.
class FakeTopBar : public ITopBar {
public:
    // Keeps a reference, so the journal must outlive the bar. Sharing one journal between bars and
    // listeners is what makes the order of their entries visible.
    explicit FakeTopBar(std::vector<std::string>& journal) : journal_(journal) {}
    void SetMoneyText(const std::string& text) override { journal_.push_back("money " + text); }
    void SetGemText(const std::string& text) override { journal_.push_back("gem " + text); }

private:
    std::vector<std::string>& journal_;
};

// A save in a temporary folder with GameData loaded from it; Reopen closes and opens it again
// as the next start of the game would.
class GameDataTest : public ::testing::Test {
protected:
    // The base numbers are reset before the save is opened, because GameData takes the starting
    // balance of a new save from them.
    void SetUp() override {
        GameData::Reset();
        BaseData::ResetAsset();
        Open();
    }
    void TearDown() override {
        // Listeners capture local variables of the test by reference. Those are gone by now, so
        // the listeners must go too before a later test announces anything.
        EventSystem::RemoveAllListener();
        GameData::Reset();
        BaseData::ResetAsset();
    }
    void Open() {
        engine::SaveOpenResult opened = engine::SaveStore::Open(folder.Path());
        // Reopen() can show what was saved only if the store is backed by a file. A failed ASSERT
        // returns from this helper alone, leaving GameData without a store.
        ASSERT_NE(opened.store->Path(), std::filesystem::path{}) << "the save must be a file";
        store = std::move(opened.store);
        GameData::Init(*store);
    }
    // The order matters: GameData lets go of the store, the store is destroyed, and only then is
    // the folder opened again. Without the explicit reset(), Open() would open the same save while
    // the old store still existed, since the assignment destroys the old one afterwards.
    void Reopen() {
        GameData::Reset();
        store.reset();
        Open();
    }

    engine::test::SaveTestFolder folder;
    // Declared after folder and so destroyed before it, which closes the save while its folder
    // still exists.
    std::unique_ptr<engine::SaveStore> store;
};

TEST_F(GameDataTest, NewGameStartsWithTheDefaultsAndSavesTheStartingBalance) {
    EXPECT_TRUE(SameMoney(GameData::Money(), Money(100, 0)));
    EXPECT_EQ(GameData::Gem(), 0);
    EXPECT_EQ(GameData::Exp(), 0);
    EXPECT_EQ(GameData::Approval(), 3.0f);
    EXPECT_TRUE(GameData::StationIdLvDic().empty());
    EXPECT_TRUE(GameData::StationTimeDic().empty());
    EXPECT_TRUE(GameData::StationPositionDic().empty());
    EXPECT_TRUE(GameData::StationFileDic().empty());
    EXPECT_TRUE(GameData::StationFolderDic().empty());
    EXPECT_TRUE(GameData::UpgradedSkills().empty());
    EXPECT_THAT(GameData::UnlockedAreas(), ElementsAre(0));
    EXPECT_EQ(GameData::SignedFiles(), 0);
    EXPECT_EQ(GameData::MaxSignFiles(), 2);
    EXPECT_EQ(GameData::ReceptionId(), 0);
    EXPECT_FALSE(GameData::IsGuideStart());
    EXPECT_FALSE(GameData::IsGuideCompleted());
    EXPECT_FALSE(GameData::IsSkillUpGuideCompleted());
    EXPECT_FALSE(GameData::IsReceptionGuideCompleted());
    EXPECT_TRUE(GameData::IsMusicOn());
    EXPECT_TRUE(GameData::IsSfxOn());
    EXPECT_TRUE(GameData::IsVibrationOn());
    // There are three task slots from the start, each a default record, so callers can index 0 to
    // 2 in a new game.
    EXPECT_EQ(GameData::TaskData(), std::vector<TaskData>(3));
    EXPECT_EQ(GameData::TaskData()[0].taskState, ETaskState::None);
    EXPECT_EQ(GameData::ArrestedCriminalCount(), 0);
    EXPECT_EQ(GameData::TaskRequireCriminalCount(), 2);
    EXPECT_EQ(GameData::OfflineTimestamp(), 0.0);
    EXPECT_EQ(GameData::TotalPlayTime(), 0);

    // Only the balance is written by the first start.
    EXPECT_TRUE(SameMoney(store->Load<Money>("Money", Money()), Money(100, 0)));
    // The defaults checked above live in memory only; a key like this one appears in the save when
    // its value is first changed.
    EXPECT_FALSE(store->HasKey("Gem"));
    EXPECT_FALSE(store->HasKey("UnlockAreas"));
}

TEST_F(GameDataTest, StartingBalanceComesFromTheBaseNumbersOnlyWhenNoBalanceIsSaved) {
    BaseData base;
    base.money_base = 250;
    BaseData::SetAsset(base);
    // SetUp has already saved a balance of 100, which would win over the new base number, so the
    // save is emptied before it is reopened.
    store->DeleteAll();
    Reopen();
    EXPECT_TRUE(SameMoney(GameData::Money(), Money(250, 0)));

    base.money_base = 7;
    BaseData::SetAsset(base);
    Reopen();
    EXPECT_TRUE(SameMoney(GameData::Money(), Money(250, 0))) << "a saved balance is kept";
}

TEST_F(GameDataTest, BeforeInitTheStateIsEmptyAndChangesAreNotSaved) {
    // The store stays open, but GameData no longer uses it. The values below are therefore plain
    // zeros and empties, not the defaults of a new game: music is off instead of on, and
    // MaxSignFiles is 0 instead of 2.
    GameData::Reset();
    EXPECT_TRUE(SameMoney(GameData::Money(), Money()));
    EXPECT_TRUE(GameData::UnlockedAreas().empty());
    EXPECT_TRUE(GameData::TaskData().empty());
    EXPECT_FALSE(GameData::IsMusicOn());
    EXPECT_EQ(GameData::MaxSignFiles(), 0);
    EXPECT_EQ(GameData::OfflineTimestamp(), 0.0);

    engine::LogCapture log;
    // The change takes effect in memory and is reported as an error, because there is no store to
    // write it to.
    GameData::GemIncrease(4);
    EXPECT_EQ(GameData::Gem(), 4);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "\"Gem\""), 1);
    EXPECT_FALSE(store->HasKey("Gem"));
}

// Each mutation, then the check run on the reopened save: the raw key, and GameData loaded again.
struct MutationCase {
    const char* what;
    std::function<void()> mutate;
    const char* key;
    // Called after the save has been reopened, so the GameData getters used in it answer from what
    // was stored and not from what the mutation left in memory.
    std::function<void(engine::SaveStore&)> check;
};

TEST_F(GameDataTest, EveryMutationSavesItsKeyAtOnce) {
    const std::vector<MutationCase> cases = {
        {"spending (3, 2) of (5, 2) leaves (2, 2)",
         [] {
             // Brings the balance to (5, 2) from whatever it is: with the starting 100 this adds
             // 400. The exponent is a power of ten, so (5, 2) is 500.
             GameData::MoneyIncrease(Money(5, 2) - GameData::Money());
             GameData::MoneyConsume(Money(3, 2));
         },
         "Money",
         [](engine::SaveStore& s) {
             EXPECT_TRUE(SameMoney(s.Load<Money>("Money", Money()), Money(2, 2)));
             EXPECT_TRUE(SameMoney(GameData::Money(), Money(2, 2)));
         }},
        {"spending more than the balance leaves it negative",
         [] { GameData::MoneyConsume(500, 0); }, "Money",
         [](engine::SaveStore& s) {
             // The balance starts at 100, so spending 500 ends at -400. MoneyConsume does not
             // check the price against the balance; a caller that wants this prevented has to ask
             // IsMoneyEnough first.
             EXPECT_LT(s.Load<Money>("Money", Money()).Mantissa, 0.0f);
             EXPECT_TRUE(SameMoney(GameData::Money(), Money(-400, 0)));
         }},
        {"gems up and down",
         [] {
             GameData::GemIncrease(7);
             GameData::GemCosume(2);
         },
         "Gem",
         [](engine::SaveStore& s) {
             EXPECT_EQ(s.Load<std::int32_t>("Gem", 0), 5);
             EXPECT_EQ(GameData::Gem(), 5);
         }},
        {"experience adds",
         [] {
             GameData::AddExp(30);
             GameData::AddExp(12);
         },
         "Exp", [](engine::SaveStore&) { EXPECT_EQ(GameData::Exp(), 42); }},
        {"approval is replaced, not added",
         [] {
             GameData::UpdateApproval(4.5f);
             GameData::UpdateApproval(2.0f);
         },
         "Approval",
         [](engine::SaveStore& s) {
             EXPECT_EQ(s.Load<float>("Approval", 0), 2.0f);
             EXPECT_EQ(GameData::Approval(), 2.0f);
         }},
        {"skills in order of purchase",
         [] {
             GameData::UpgradeSkill(4);
             GameData::UpgradeSkill(1);
         },
         "UpgradedSkills",
         [](engine::SaveStore&) { EXPECT_THAT(GameData::UpgradedSkills(), ElementsAre(4, 1)); }},
        {"an area unlocked twice is listed twice",
         [] {
             // Area 0 is open from the start, and UnlockArea appends without looking for the
             // number, so the list ends as 0, 2, 2. Code that counts entries must allow for
             // repeats.
             GameData::UnlockArea(2);
             GameData::UnlockArea(2);
         },
         "UnlockAreas",
         [](engine::SaveStore&) { EXPECT_THAT(GameData::UnlockedAreas(), ElementsAre(0, 2, 2)); }},
        {"station levels seeded",
         [] {
             GameData::InitStationIdLvDic({{0, 1}, {1, 0}});
         },
         "StationData",
         [](engine::SaveStore& s) {
             // Reads the raw key as well as the getter, which ties the stored type to StationMap.
             EXPECT_EQ(s.Load<StationMap>("StationData", {}), (StationMap{{0, 1}, {1, 0}}));
             EXPECT_EQ(GameData::StationIdLvDic(), (StationMap{{0, 1}, {1, 0}}));
         }},
        {"time levels seeded",
         [] {
             GameData::InitStationTimeDic({{2, 1}});
         },
         "StationTimeData",
         [](engine::SaveStore&) {
             EXPECT_EQ(GameData::StationTimeDic(), (StationMap{{2, 1}}));
         }},
        {"position levels seeded",
         [] {
             GameData::InitStationPositionDic({{2, 3}});
         },
         "StationPositionData",
         [](engine::SaveStore&) {
             EXPECT_EQ(GameData::StationPositionDic(), (StationMap{{2, 3}}));
         }},
        {"file levels seeded",
         [] {
             GameData::InitStationFileDic({{2, 4}});
         },
         "StationFileData",
         [](engine::SaveStore&) {
             EXPECT_EQ(GameData::StationFileDic(), (StationMap{{2, 4}}));
         }},
        {"folders seeded",
         [] {
             GameData::InitStationFolderDic({{2, 5}});
         },
         "StationFolderData",
         [](engine::SaveStore&) {
             EXPECT_EQ(GameData::StationFolderDic(), (StationMap{{2, 5}}));
         }},
        {"a level up raises one station by one",
         [] {
             GameData::InitStationIdLvDic({{0, 1}, {3, 0}});
             // Station 3 goes from 0 to 2 in two steps, while station 0 keeps its 1.
             GameData::StationLevelUp(3);
             GameData::StationLevelUp(3);
         },
         "StationData",
         [](engine::SaveStore&) {
             EXPECT_EQ(GameData::StationIdLvDic(), (StationMap{{0, 1}, {3, 2}}));
         }},
        {"time, position and file levels up",
         [] {
             GameData::InitStationTimeDic({{1, 1}});
             GameData::InitStationPositionDic({{1, 1}});
             GameData::InitStationFileDic({{1, 1}});
             GameData::StationTimeUp(1);
             GameData::StationPositionUp(1);
             GameData::StationPositionUp(1);
             GameData::StationFileUp(1);
         },
         "StationPositionData",
         [](engine::SaveStore&) {
             // A case can name one key only, here the position key. The time and file levels are
             // shown to be saved by their getters, which answer from the reopened save.
             EXPECT_EQ(GameData::StationTimeDic(), (StationMap{{1, 2}}));
             EXPECT_EQ(GameData::StationPositionDic(), (StationMap{{1, 3}}));
             EXPECT_EQ(GameData::StationFileDic(), (StationMap{{1, 2}}));
         }},
        {"a folder count for a station without an entry adds it",
         [] {
             GameData::InitStationFolderDic({{2, 5}});
             // Sets the count and does not add to it: station 6 gets a new entry with 3, and
             // station 2 drops from 5 to 0 but keeps its entry. The level increments differ, as
             // they refuse a station without an entry.
             GameData::StationFolderChanged(6, 3);
             GameData::StationFolderChanged(2, 0);
         },
         "StationFolderData",
         [](engine::SaveStore&) {
             EXPECT_EQ(GameData::StationFolderDic(), (StationMap{{2, 0}, {6, 3}}));
         }},
        {"signed files", [] { GameData::SetSignedFiles(9); }, "SignedFiles",
         [](engine::SaveStore&) { EXPECT_EQ(GameData::SignedFiles(), 9); }},
        {"document target", [] { GameData::SetMaxSignFiles(15); }, "MaxSignFiles",
         [](engine::SaveStore&) { EXPECT_EQ(GameData::MaxSignFiles(), 15); }},
        {"reception reached", [] { GameData::SetReceptionId(4); }, "ReceptionId",
         [](engine::SaveStore&) { EXPECT_EQ(GameData::ReceptionId(), 4); }},
        {"music off", [] { GameData::SetIsMusicOn(false); }, "IsMusicOn",
         [](engine::SaveStore&) { EXPECT_FALSE(GameData::IsMusicOn()); }},
        {"effects off", [] { GameData::SetIsSfxOn(false); }, "IsSfxOn",
         [](engine::SaveStore&) { EXPECT_FALSE(GameData::IsSfxOn()); }},
        {"vibration off", [] { GameData::SetIsVibrationOn(false); }, "IsVibrationOn",
         [](engine::SaveStore&) { EXPECT_FALSE(GameData::IsVibrationOn()); }},
        {"arrests counted", [] { GameData::SetArrestedCriminalCount(6); }, "ArrestCriminalCount",
         [](engine::SaveStore&) { EXPECT_EQ(GameData::ArrestedCriminalCount(), 6); }},
        {"criminal target", [] { GameData::SetTaskRequireCriminalCount(3); },
         "TaskRequireCriminalCount",
         [](engine::SaveStore&) { EXPECT_EQ(GameData::TaskRequireCriminalCount(), 3); }},
        {"a task record edited in place and handed back",
         [] {
             // This is a reference to GameData's own vector, so the edits change the live state at
             // once and SetTaskData receives that same vector back. It has to cope with being
             // given its own data.
             std::vector<TaskData>& slots = GameData::TaskData();
             slots[1].taskType = TaskType::LevelUp;
             slots[1].taskState = ETaskState::Doing;
             slots[1].stationId = 4;
             slots[1].taskTarget = 7;
             GameData::SetTaskData(slots);
         },
         "TaskData",
         [](engine::SaveStore&) {
             // The size is asserted before slot 1 is read. The assertion returns from this lambda
             // only, and the loop then goes on to the next case.
             ASSERT_EQ(GameData::TaskData().size(), 3u);
             const TaskData& t = GameData::TaskData()[1];
             EXPECT_EQ(t.taskType, TaskType::LevelUp);
             EXPECT_EQ(t.taskState, ETaskState::Doing);
             EXPECT_EQ(t.stationId, 4);
             EXPECT_EQ(t.taskTarget, 7);
             EXPECT_EQ(GameData::TaskData()[0], TaskData{});
         }},
        {"first-run guide begun", [] { GameData::StartGuide(); }, "IsGuideStart",
         [](engine::SaveStore&) { EXPECT_TRUE(GameData::IsGuideStart()); }},
        {"first-run guide done", [] { GameData::CompleteGuide(); }, "IsGuideCompleted",
         [](engine::SaveStore&) { EXPECT_TRUE(GameData::IsGuideCompleted()); }},
        {"skill-up guide done", [] { GameData::CompleteSkillUpGuide(); }, "IsSkillUpGuideCompleted",
         [](engine::SaveStore&) { EXPECT_TRUE(GameData::IsSkillUpGuideCompleted()); }},
        {"reception guide done", [] { GameData::CompleteReceptionGuide(); },
         "IsReceptionGuideCompleted",
         [](engine::SaveStore&) { EXPECT_TRUE(GameData::IsReceptionGuideCompleted()); }},
        {"play time", [] { GameData::SaveTotalPlayTime(75); }, "TotalPlayTime",
         [](engine::SaveStore&) { EXPECT_EQ(GameData::TotalPlayTime(), 75); }},
        {"boost left", [] { GameData::SetBoostDuration(123.5f); }, "BoostDuration",
         [](engine::SaveStore&) { EXPECT_FLOAT_EQ(GameData::BoostDuration(), 123.5f); }},
        {"moment of leaving, in whole seconds",
         [] {
             // A fixed clock makes the result exact: 1700000123.75 is stored as 1700000123, the
             // fraction dropped. The source is put back right away so that later code sees the
             // real time.
             engine::WallClock::SetSource([] { return 1700000123.75; });
             GameData::SaveOfflineTimestamp();
             engine::WallClock::ResetSource();
         },
         "OfflineTimestamp",
         [](engine::SaveStore& s) {
             EXPECT_EQ(s.Load<double>("OfflineTimestamp", 0), 1700000123.0);
             EXPECT_EQ(GameData::OfflineTimestamp(), 1700000123.0);
         }},
    };
    for (const MutationCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptying the store does not touch what GameData holds in memory, so a reopen has to
        // follow before each case really begins as a new game. The second reopen, after the
        // mutation, discards the memory again and leaves only what was saved.
        store->DeleteAll();
        Reopen();
        c.mutate();
        Reopen();
        EXPECT_TRUE(store->HasKey(c.key)) << c.key;
        c.check(*store);
    }
}

TEST_F(GameDataTest, StoreReadsOfPlayTimeAndTimestampSeeChangesMadeBehindGameData) {
    // Written straight to the store and not followed by a reopen, so the getters can return these
    // values only by reading the store when called. A copy loaded at Init would still give 0.
    store->Save<std::int32_t>(ConstStrings::TotalPlayTime, 12);
    store->Save<double>(ConstStrings::OfflineTimestamp, 99.0);
    EXPECT_EQ(GameData::TotalPlayTime(), 12);
    EXPECT_EQ(GameData::OfflineTimestamp(), 99.0);
}

TEST_F(GameDataTest, LevelIncrementOfAnUnknownStationIsRefused) {
    GameData::InitStationIdLvDic({{0, 1}});
    GameData::InitStationTimeDic({{0, 1}});
    GameData::InitStationPositionDic({{0, 1}});
    GameData::InitStationFileDic({{0, 1}});
    // Pairs each increment with the getter of the map it would change. All four maps know station
    // 0 only, so station 5 is unknown to each of them.
    const std::vector<std::pair<std::function<void()>, std::function<const StationMap&()>>> ups = {
        {[] { GameData::StationLevelUp(5); }, &GameData::StationIdLvDic},
        {[] { GameData::StationTimeUp(5); }, &GameData::StationTimeDic},
        {[] { GameData::StationPositionUp(5); }, &GameData::StationPositionDic},
        {[] { GameData::StationFileUp(5); }, &GameData::StationFileDic},
    };
    for (std::size_t i = 0; i < ups.size(); ++i) {
        SCOPED_TRACE(i);
        // A new capture per pass, so the single error counted belongs to this increment alone.
        engine::LogCapture log;
        ups[i].first();
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "station 5"), 1);
        EXPECT_EQ(ups[i].second(), (StationMap{{0, 1}})) << "no entry is made";
    }
    // Shows that the refusal left no trace in the save either, not just in memory.
    Reopen();
    EXPECT_EQ(GameData::StationIdLvDic(), (StationMap{{0, 1}}));
    EXPECT_EQ(GameData::StationFileDic(), (StationMap{{0, 1}}));
}

TEST_F(GameDataTest, MoneyAndGemChangesSaveThenWriteTheTextThenAnnounce) {
    std::vector<std::string> journal;
    FakeTopBar topBar(journal);
    GameData::SetTopBar(&topBar);
    int owner = 0;
    EventSystem::AddListener("OnMoneyChanged", &owner, "money", [&] {
        // Saved and shown before anyone hears of it.
        journal.push_back(
            fmt::format("OnMoneyChanged saved {}", store->Load<Money>("Money", Money()).Mantissa));
    });
    EventSystem::AddListener("OnGemChanged", &owner, "gem", [&] {
        // The listener reads the store and not GameData, so the number in the journal is the one
        // already saved when the announcement is made.
        journal.push_back(
            fmt::format("OnGemChanged saved {}", store->Load<std::int32_t>("Gem", 0)));
    });

    GameData::MoneyIncrease(Money(50, 0));
    GameData::MoneyConsume(Money(30, 0), false);  // the flag does not silence it
    GameData::MoneyConsume(20, 0);
    GameData::GemIncrease(3);
    GameData::GemCosume(1);

    // From the starting 100 the balance goes to 150, 120 and 100, and the gems go to 3 and 2. Each
    // change leaves two entries, the text first and the announcement second; the saved number in
    // the second shows that saving came before the announcement.
    EXPECT_THAT(journal, ElementsAre("money " + Kelvo::Common::Format::NumToKMB(Money(150, 0)),
                                     "OnMoneyChanged saved 150",
                                     "money " + Kelvo::Common::Format::NumToKMB(Money(120, 0)),
                                     "OnMoneyChanged saved 120",
                                     "money " + Kelvo::Common::Format::NumToKMB(Money(100, 0)),
                                     "OnMoneyChanged saved 100", "gem 3", "OnGemChanged saved 3",
                                     "gem 2", "OnGemChanged saved 2"));
}

TEST_F(GameDataTest, TextsAreWrittenOnlyWhileATopBarIsRegistered) {
    std::vector<std::string> journal;
    FakeTopBar first(journal);
    FakeTopBar second(journal);
    int heard = 0;
    int owner = 0;
    EventSystem::AddListener("OnMoneyChanged", &owner, "count", [&] { ++heard; });

    GameData::MoneyIncrease(Money(1, 0));
    EXPECT_TRUE(journal.empty());
    // Saving and announcing do not depend on a top bar; only the text is left out.
    EXPECT_EQ(heard, 1) << "announced without a top bar too";

    GameData::SetTopBar(&first);
    GameData::ClearTopBar(&second);  // not the registered one: no effect
    GameData::GemIncrease(5);
    EXPECT_THAT(journal, ElementsAre("gem 5"));

    GameData::ClearTopBar(&first);
    // With the bar cleared, the gem count rises to 6 but the journal keeps "gem 5" as its last
    // entry. The count of 2 below covers the two money changes, since gem changes are announced
    // under another name.
    GameData::MoneyIncrease(Money(1, 0));
    GameData::GemIncrease(1);
    EXPECT_THAT(journal, ElementsAre("gem 5"));
    EXPECT_EQ(heard, 2);
}

TEST_F(GameDataTest, MoneyAndGemTests) {
    // Sets the balance to exactly 500, so the tests below can probe the boundary: a price equal to
    // the balance is affordable, and 501 is not.
    GameData::MoneyIncrease(Money(5, 2) - GameData::Money());
    EXPECT_TRUE(GameData::IsMoneyEnough(Money(5, 2)));
    EXPECT_TRUE(GameData::IsMoneyEnough(500, 0));
    EXPECT_FALSE(GameData::IsMoneyEnough(501, 0));
    // (1, 3) is 1000. Its mantissa is smaller than the balance's 5, so comparing mantissas without
    // the exponents would give the wrong answer.
    EXPECT_FALSE(GameData::IsMoneyEnough(1, 3));
    GameData::GemIncrease(3);
    EXPECT_TRUE(GameData::IsGemEnough(3));
    EXPECT_FALSE(GameData::IsGemEnough(4));
}

TEST_F(GameDataTest, AValueOfTheWrongTypeReadsAsItsDefault) {
    // Text is stored where a number is expected, and a number where a list is expected. Both load
    // as in a new game, so gems are 0 and area 0 is open, with at least one warning apiece
    // expected.
    store->Save<std::string>(ConstStrings::Gem, "lots");
    store->Save<std::int32_t>(ConstStrings::UnlockAreas, 4);
    engine::LogCapture log;
    Reopen();
    EXPECT_EQ(GameData::Gem(), 0);
    EXPECT_THAT(GameData::UnlockedAreas(), ElementsAre(0));
    EXPECT_GE(log.Count(engine::LogLevel::Warning), 2);
}

// A balance that is not a number compares below every price, so it must never reach the save.
TEST_F(GameDataTest, AnAmountOrBalanceThatIsNotFiniteIsRefused) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Money balance;
        std::function<void()> change;
        // The error must name the function that refused the amount, so the log shows which kind of
        // change was attempted.
        const char* fragment;
    };
    // In the first four cases the amount itself is not finite. In the last one both numbers are
    // finite, but 3e38 + 3e38 is 6e38, above the float maximum of about 3.4e38, so the sum becomes
    // infinity. Checking the argument alone would let that through; the result has to be checked
    // too.
    const std::vector<Case> cases = {
        {"increase by infinity", Money(100, 0), [=] { GameData::MoneyIncrease(Money(inf, 0)); },
         "MoneyIncrease"},
        {"increase by NaN", Money(100, 0), [=] { GameData::MoneyIncrease(Money(nan, 3)); },
         "MoneyIncrease"},
        {"spend minus infinity", Money(100, 0),
         [=] { GameData::MoneyConsume(Money(-inf, 0), true); }, "MoneyConsume"},
        {"spend NaN", Money(100, 0), [=] { GameData::MoneyConsume(Money(nan, 0)); },
         "MoneyConsume"},
        {"an increase that overflows the mantissa", Money(3e38f, 0),
         [] { GameData::MoneyIncrease(Money(3e38f, 0)); }, "MoneyIncrease"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The balance is written to the store directly and then loaded, so the change under test
        // starts from exactly this value.
        store->Save(ConstStrings::Money, c.balance);
        Reopen();
        int heard = 0;
        int owner = 0;
        EventSystem::AddListener("OnMoneyChanged", &owner, "count", [&] { ++heard; });
        engine::LogCapture log;
        c.change();
        EXPECT_EQ(log.Count(engine::LogLevel::Error, c.fragment), 1);
        // A refusal has to leave memory and save as they were and stay unannounced, so listeners
        // are not told of a change that did not happen.
        EXPECT_TRUE(SameMoney(GameData::Money(), c.balance));
        EXPECT_TRUE(SameMoney(store->Load<Money>(ConstStrings::Money, Money()), c.balance));
        EXPECT_EQ(heard, 0);
        // heard belongs to this pass of the loop and the listener refers to it, so the listener
        // must be removed before the next pass.
        EventSystem::RemoveAllListener();
    }
}

TEST_F(GameDataTest, ASavedBalanceOrTimestampThatIsNotFiniteReadsAsMissing) {
    const float inf = std::numeric_limits<float>::infinity();
    for (const float bad : {inf, -inf, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(bad);
        store->Save(ConstStrings::Money, Money(bad, 2));
        // Widening to double keeps infinity and NaN as they are, so one loop serves both keys.
        store->Save<double>(ConstStrings::OfflineTimestamp, static_cast<double>(bad));
        engine::LogCapture log;
        Reopen();
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "\"Money\" is not finite"), 1);
        // The bad balance is treated like one that was not saved: the starting 100 from the base
        // numbers takes its place and is written back, so the next start loads a usable number.
        EXPECT_TRUE(SameMoney(GameData::Money(), Money(100, 0)));
        EXPECT_TRUE(SameMoney(store->Load<Money>(ConstStrings::Money, Money()), Money(100, 0)))
            << "the starting balance is saved, as for a missing one";
        // Any comparison with NaN is false, so a NaN balance that got through would make every
        // price look too high.
        EXPECT_TRUE(GameData::IsMoneyEnough(Money(100, 0))) << "the player can buy again";
        EXPECT_EQ(GameData::OfflineTimestamp(), 0.0);
        // Counted only after the getter above has run, because that getter reads the store when it
        // is called.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "\"OfflineTimestamp\" is not finite"), 1);
    }
}

TEST_F(GameDataTest, ASavedBoostThatIsNegativeOrNotFiniteReadsAsNone) {
    const float inf = std::numeric_limits<float>::infinity();
    // -1 is finite and so needs a check of its own; testing for finite numbers alone would accept
    // a negative duration.
    for (const float bad : {-1.0f, inf, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(bad);
        store->Save<float>(ConstStrings::BoostDuration, bad);
        engine::LogCapture log;
        Reopen();
        EXPECT_EQ(GameData::BoostDuration(), 0.0f);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "\"BoostDuration\""), 1);
        GameData::SetBoostDuration(bad);
        // The fallback of -5 is what an absent key would return. Reading 0 therefore shows that
        // SetBoostDuration stored a 0 in place of the bad value.
        EXPECT_EQ(store->Load<float>(ConstStrings::BoostDuration, -5), 0.0f) << "nor saved";
    }
}

TEST_F(GameDataTest, GemsExperienceAndLevelsStopAtTheEndsOfTheirRange) {
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t least = std::numeric_limits<std::int32_t>::min();
    // Station 0 sits at the very top in the level map and one below it in the time map, so one
    // increment has to be held back and the other still has to succeed.
    GameData::InitStationIdLvDic({{0, most}});
    GameData::InitStationTimeDic({{0, most - 1}});
    struct Case {
        const char* name;
        std::function<void()> change;
        std::function<std::int32_t()> read;
        std::int32_t expected;
        int warnings;
    };
    const std::vector<Case> cases = {
        {"gems up to the top",
         [] {
             // From 0 the first call lands exactly on the maximum, which is in range and gives no
             // warning. The second would pass it, so the value stays there with one warning.
             GameData::GemIncrease(most);
             GameData::GemIncrease(5);
         },
         &GameData::Gem, most, 1},
        {"gems spent past the bottom",
         [] {
             // Starts from the maximum left by the case before, so the order of the cases matters.
             // The gems go to 0, then to -2147483647, which still fits; the third call would go
             // lower and stops at the minimum with a warning. Adding the minimum on top is held
             // back as well, which makes the second warning.
             for (int i = 0; i < 3; ++i) GameData::GemCosume(most);
             GameData::GemIncrease(least);
         },
         &GameData::Gem, least, 2},
        {"experience",
         [] {
             // The first call reaches the maximum from 0 without a warning, and the second is
             // stopped there with one.
             GameData::AddExp(most);
             GameData::AddExp(most);
         },
         &GameData::Exp, most, 1},
        {"a level at the top", [] { GameData::StationLevelUp(0); },
         [] { return GameData::StationIdLvDic().at(0); }, most, 1},
        {"a level one below the top", [] { GameData::StationTimeUp(0); },
         [] { return GameData::StationTimeDic().at(0); }, most, 0},
    };
    // The state is not reset between cases; only the log capture is new, so each warning count
    // stands for its own case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        c.change();
        EXPECT_EQ(c.read(), c.expected);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "out of range"), c.warnings);
    }
    // The values stopped at the limits must also be the ones saved, so that a restart does not
    // bring back a wrapped number.
    Reopen();
    EXPECT_EQ(GameData::Gem(), least);
    EXPECT_EQ(GameData::Exp(), most);
    EXPECT_EQ(GameData::StationIdLvDic().at(0), most);
}

TEST_F(GameDataTest, SavedTaskSlotsThatAreNotThreeValidRecordsReadAsTheEmptySlots) {
    auto slots = [](std::size_t n) { return std::vector<TaskData>(n); };
    // The cast puts a number into the record that need not belong to any task type, as a damaged
    // save could. Only slot 1 is changed, so the warning has to name the right slot, counted from
    // 0.
    auto withType = [](std::int32_t type) {
        std::vector<TaskData> v(3);
        v[1].taskType = static_cast<TaskType>(type);
        return v;
    };
    // Does the same for the task state, in slot 2, which shows that the check goes on to the last
    // slot.
    auto withState = [](std::int32_t state) {
        std::vector<TaskData> v(3);
        v[2].taskState = static_cast<ETaskState>(state);
        return v;
    };
    struct Case {
        const char* name;
        std::vector<TaskData> saved;
        const char* fragment;
    };
    // The first three cases have the wrong number of slots with valid records; the others have
    // three slots with one bad record. The fragments require the warning to give the count or
    // number that was found.
    const std::vector<Case> cases = {
        {"none", slots(0), "0 slot(s)"},
        {"two", slots(2), "2 slot(s)"},
        {"four", slots(4), "4 slot(s)"},
        {"a task type past the last", withType(5), "slot 1 has task type 5"},
        {"a negative task type", withType(-1), "slot 1 has task type -1"},
        {"a task state past the last", withState(4), "slot 2 has task state 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store->Save(ConstStrings::TaskData, c.saved);
        engine::LogCapture log;
        Reopen();
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, c.fragment), 1);
        // The replacement has exactly three slots whatever was saved, so code that indexes 0 to 2
        // keeps working after a bad load.
        EXPECT_EQ(GameData::TaskData(), slots(3));
    }

    // The counter-check: a record filled with other than default values comes back unchanged and
    // without a warning, so the validation does not simply discard whatever is saved.
    std::vector<TaskData> valid(3);
    valid[0] = {7, TaskType::Skill, ETaskState::Received, 4, 2, 1};
    store->Save(ConstStrings::TaskData, valid);
    engine::LogCapture log;
    Reopen();
    EXPECT_EQ(GameData::TaskData(), valid);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

}  // namespace gamedatatest

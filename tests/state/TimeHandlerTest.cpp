// The play-time counter: saves on every 60 s of game time, on focus loss and on quit; the play
// time counts real time in whole minutes on top of the total loaded at start.
#include "state/TimeHandler.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/save/SaveStore.h"
#include "engine/save/SaveTestFolder.h"
#include "state/GameData.h"
#include "support/EngineFixture.h"

using engine::Engine;
using engine::Time;

namespace {

constexpr float frame = 0.25f;  // exact in binary; under the 1/3 s step clamp

class TimeHandlerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameData::Reset();
        store_ = engine::SaveStore::Open(folder_.Path()).store;
        store_->Save("TotalPlayTime", int32_t{5});
        GameData::Init(*store_);
        engine::WallClock::SetSource([this] { return now_; });
    }
    void TearDown() override {
        engine::WallClock::ResetSource();
        GameData::Reset();
        EngineTest::TearDown();
    }
    void Create() { engine::GameObject::Create("TimeHandler")->AddComponent<TimeHandler>(); }
    void Run(float seconds) { Step(static_cast<int>(seconds / frame), frame); }
    bool Saved() { return store_->HasKey("OfflineTimestamp"); }
    double Timestamp() { return GameData::OfflineTimestamp(); }
    int32_t Total() { return GameData::TotalPlayTime(); }

    engine::test::SaveTestFolder folder_;
    std::unique_ptr<engine::SaveStore> store_;
    double now_ = 1'700'000'000;
};

TEST_F(TimeHandlerTest, SavesEverySixtySecondsOfGameTime) {
    Create();
    Run(59.75f);
    EXPECT_FALSE(Saved());
    now_ += 100;
    Run(0.25f);  // 60 s
    EXPECT_EQ(Timestamp(), 1'700'000'100);
    EXPECT_EQ(Total(), 6);
    now_ += 100;
    Run(30);  // 90 s: nothing new
    EXPECT_EQ(Timestamp(), 1'700'000'100);
    Run(29.75f);
    EXPECT_EQ(Total(), 6);
    Run(0.25f);  // 120 s
    EXPECT_EQ(Timestamp(), 1'700'000'200);
    EXPECT_EQ(Total(), 7);
}

TEST_F(TimeHandlerTest, SavesFollowGameTimeWhileThePlayTimeCountsRealTime) {
    Create();
    Time::SetTimeScale(2);
    Run(30);  // 60 s of game time, half a minute played
    EXPECT_TRUE(Saved());
    EXPECT_EQ(Total(), 5);
    Run(30);
    EXPECT_EQ(Total(), 6);

    // Paused: no saves by the clock, but the minutes still count.
    Time::SetTimeScale(0);
    now_ += 500;
    Run(120);
    EXPECT_EQ(Timestamp(), 1'700'000'000);
    EXPECT_EQ(Total(), 6);
    Engine::SendApplicationQuit();
    EXPECT_EQ(Timestamp(), 1'700'000'500);
    EXPECT_EQ(Total(), 8);
}

TEST_F(TimeHandlerTest, LosingFocusAndQuittingSaveTheMomentAndTheMinutes) {
    Create();
    Run(30);
    now_ += 30;
    Engine::SendApplicationFocus(true);
    EXPECT_FALSE(Saved());
    Engine::SendApplicationFocus(false);
    EXPECT_EQ(Timestamp(), 1'700'000'030);
    EXPECT_EQ(Total(), 5);  // shorter than a minute adds nothing

    Run(50);  // 80 s: the 60 s tick came and went
    now_ += 50;
    Engine::SendApplicationQuit();
    EXPECT_EQ(Timestamp(), 1'700'000'080);
    EXPECT_EQ(Total(), 6);
}

TEST_F(TimeHandlerTest, AMessageBeforeStartKeepsTheSavedTotal) {
    Create();  // not started until its first frame
    Engine::SendApplicationFocus(false);
    Engine::SendApplicationQuit();
    EXPECT_FALSE(Saved());
    EXPECT_EQ(Total(), 5);
}

}  // namespace

// The president at the desk: the folders one cycle signs, payment, the counter and the pop-up,
// an empty pile that holds the cycle, the leftover of the timer, and a reception in mid-cycle.
// Four stations (RolesFixture.h); station 0's first level gives a cycle of 5 s, file 1 and an
// income of 15 a folder.
#include <gtest/gtest.h>

#include "roles/RoleState_President_Work.h"
#include "roles/RolesFixture.h"

namespace rolestest {
namespace {

using engine::LogLevel;

// Drives the president through game time on a small world and reads the results from the station's
// pile, the saved data, the fixture's counter and the work state's own timer.
class PresidentStatesTest : public RolesTest {
protected:
    RoleEntity* President() { return Station(0)->Staffs().front().get(); }
    // Null whenever the president's current state is not the work state, so a test may read the
    // timer through it only while he is at the desk.
    RoleState_President_Work* Work() {
        return dynamic_cast<RoleState_President_Work*>(Roles()->presidentFsm()->CurrentState());
    }
    GameObject* OpenedFolder() {
        return Station(0)->transform()->Find("FolderOpenNode")->gameObject();
    }
    std::string Popup() {
        return President()
            ->transform()
            ->Find("UiNode/Canvas/AddDucoment/Text")
            ->gameObject()
            ->GetComponent<engine::Text>()
            ->text();
    }
};

// The count is file * time / 60, cut down to a whole number, raised to at least 1 and capped by
// the pile. File 30 over 4 s gives 2, but a pile of 1 caps it at 1; 60 over 2.5 s gives 2.5, so 2;
// 5 over 5 s gives about 0.4, so 1.
TEST(PresidentSigning, OneCycleSignsFilePerMinuteOfItsTimeAtLeastOneAndNeverMoreThanThePile) {
    struct Case {
        int pile;
        float file, time;
        int expected;
    };
    for (Case c : {Case{10, 30, 4, 2}, Case{1, 30, 4, 1}, Case{10, 5, 5, 1}, Case{10, 60, 2.5f, 2},
                   Case{100, 120, 30, 60}, Case{3, 0, 5, 1}})
        EXPECT_EQ(RoleState_President_Work::FoldersPerCycle(c.pile, c.file, c.time), c.expected)
            << c.pile << " " << c.file << " " << c.time;
}

TEST_F(PresidentStatesTest, EachCycleSignsAFolderPaysItAndCountsIt) {
    engine::LogCapture log;
    World(4, {{0, 1}, {1, 1}}, {{0, 3}});
    Money before = GameData::Money();
    StepSeconds(4.5f);
    EXPECT_EQ(Station(0)->FolderCount(), 3) << "the first cycle is not over";
    EXPECT_TRUE(OpenedFolder()->activeSelf());
    StepSeconds(1.0f);
    EXPECT_EQ(Station(0)->FolderCount(), 2);
    EXPECT_EQ(counter.signed_, 1);
    EXPECT_EQ(GameData::Money().CompareTo(before + President()->IncomeMoney()), 0);
    EXPECT_EQ(GameData::StationFolderDic().at(0), 2) << "the pile is saved";
    EXPECT_EQ(Popup(), "+1");
    // 17.5 s have now been played, so cycles end at about 5, 10 and 15 s and empty the pile of
    // three.
    StepSeconds(12.0f);
    EXPECT_EQ(Station(0)->FolderCount(), 0);
    EXPECT_EQ(counter.signed_, 3);
    // One call per cycle, each for a single folder, since file 1 over 5 s falls to the minimum of
    // 1.
    EXPECT_EQ(counter.calls, 3);
    EXPECT_EQ(GameData::Money().CompareTo(before + President()->IncomeMoney() * 3.0f), 0);
    EXPECT_FALSE(OpenedFolder()->activeSelf()) << "nothing left to sign";
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << worldtest::Errors(log);
}

TEST_F(PresidentStatesTest, AnEmptyPileHoldsTheCycleWhichResumesFromItsValue) {
    World(4, {{0, 1}, {1, 1}}, {{0, 1}});
    StepSeconds(3.0f);
    float partial = Work()->time;
    EXPECT_GT(partial, 2.5f);
    Station(0)->ConsumeFolder(1);
    StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(Work()->time, partial) << "the timer waits for folders";
    EXPECT_FALSE(OpenedFolder()->activeSelf());
    Station(0)->PutNewFolder();
    // About 3 s kept plus 2.4 s passes the 5 s cycle and leaves roughly 0.4 s; 2.4 s from zero
    // would sign nothing.
    StepSeconds(2.4f);
    EXPECT_EQ(counter.signed_, 1) << "the cycle went on from " << partial;
    EXPECT_LT(Work()->time, 1.0f) << "the leftover carries into the next cycle";
}

TEST_F(PresidentStatesTest, AReceptionInMidCycleKeepsTheTimerAndThePresidentComesBack) {
    engine::LogCapture log;
    World(4, {{0, 1}, {1, 1}}, {{0, 2}});
    StepSeconds(2.0f);
    float partial = Work()->time;
    // Setting the target room alone moves the president at the next step; no reception is started
    // here.
    President()->RoleTargetRoom = RoomType::ReceptionRooom;
    Step();
    EXPECT_EQ(Work(), nullptr) << "the president left the desk";
    // The error is expected, exactly once, so this test does not require a clean log.
    EXPECT_EQ(log.Count(LogLevel::Error, "no seat for the president"), 1);
    // Had the timer run on while he was away, 2 s plus 3 s would have reached the cycle's end.
    StepSeconds(3.0f);
    President()->RoleTargetRoom = RoomType::President;
    Step();
    ASSERT_NE(Work(), nullptr);
    EXPECT_NEAR(Work()->time, partial, 1e-4);
    EXPECT_EQ(counter.signed_, 0);
}

}  // namespace
}  // namespace rolestest

// Secretaries: what a take leaves in the hands, the claims of two secretaries, a full trip to
// the president's desk with the hands saved on the way, a pile that empties on the way, and a
// station without its pile point. Five stations 4 m apart (RolesFixture.h); a secretary carries
// 2 folders (capacity level 1).
#include <gtest/gtest.h>

#include "roles/RoleState_Secretary_Idle.h"
#include "roles/RoleState_Secretary_Put.h"
#include "roles/RoleState_Secretary_Take.h"
#include "roles/RolesFixture.h"

namespace rolestest {
namespace {

using engine::LogLevel;

// The helpers look a secretary up by index, 0 being the first, and read live state on each call,
// so a test must build its world before using them and can compare values from frame to frame.
class SecretaryStatesTest : public RolesTest {
protected:
    const Kelvo::Common::Fsm& Machine(int k = 0) { return *Roles()->secretaryFsms().at(k); }
    // Returns the station the secretary has claimed, or -1 for none. It uses find because indexing
    // the map would add an entry just by reading it.
    int Claim(int k = 0) {
        auto& claims = StationManager::Instance()->SecretaryOfficeDic;
        auto it = claims.find(Secretary(k));
        return it == claims.end() ? -1 : it->second;
    }
    std::string Badge(int k = 0) {
        return Secretary(k)
            ->transform()
            ->Find("UiNode/Canvas/Bubble_Location/Bubble/Dot/Text")
            ->gameObject()
            ->GetComponent<engine::Text>()
            ->text();
    }
    // A station with no entry reads as 0, the same as a saved count of 0. The two calls compare
    // iterators, so both must return the same container.
    static int SavedInHands(int station) {
        auto it = GameData::SecretaryFolderDic().find(station);
        return it == GameData::SecretaryFolderDic().end() ? 0 : it->second;
    }
};

TEST(SecretaryTake, TakesWhatStillFitsWhenThePileHoldsMoreElseTheWholePile) {
    struct Case {
        int carried, capacity, pile, taken;
    };
    // In the first case 3 of 5 are carried, so 2 still fit and 2 of the 4 are taken. In the fourth
    // the one free place equals the pile, the boundary between the two rules.
    for (Case c :
         {Case{3, 5, 4, 2}, Case{0, 5, 3, 3}, Case{0, 5, 7, 5}, Case{4, 5, 1, 1}, Case{0, 2, 2, 2}})
        EXPECT_EQ(RoleState_Secretary_Take::TakeCount(c.carried, c.capacity, c.pile), c.taken)
            << c.carried << "/" << c.capacity << " at a pile of " << c.pile;
}

TEST_F(SecretaryStatesTest, TwoIdleSecretariesServeTwoStationsTheFullerGoingToTheFirst) {
    World(5, {{0, 1}, {1, 1}, {2, 1}, {3, 1}}, {{2, 1}, {3, 3}}, {}, 2);
    ASSERT_EQ(Station(1)->Staffs().size(), 2u);
    // The first frame only hands out claims; the move into the take state is checked a frame
    // later. Station 3 has 3 folders against 1, so the first secretary gets it and the second must
    // settle for station 2.
    Step();
    EXPECT_EQ(Claim(0), 3);
    EXPECT_EQ(Claim(1), 2);
    Step();
    EXPECT_TRUE(InState(Machine(0), typeid(RoleState_Secretary_Take)));
    EXPECT_TRUE(InState(Machine(1), typeid(RoleState_Secretary_Take)));
}

TEST_F(SecretaryStatesTest, AFullSecretaryDeliversToTheDeskWithItsHandsSavedOnTheWay) {
    engine::LogCapture log;
    World(5, {{0, 1}, {1, 1}, {2, 1}}, {{2, 3}});
    RoleEntity* secretary = Secretary();
    std::vector<const std::type_info*> course;
    bool sawSavedHands = false;
    // The sum works as a condition: the loop ends once pile and hands are both at 0. The limit of
    // 3600 frames keeps a stuck secretary from hanging the test.
    for (int frame = 0; frame < 60 * 60 && Station(2)->FolderCount() + secretary->FolderCount;
         ++frame) {
        Step();
        ASSERT_EQ(AllFolders(), 3) << "frame " << frame;
        const std::type_info& now = typeid(*Machine().CurrentState());
        // Only changes of state are recorded, so a state that lasts many frames appears once.
        // Keeping the pointers is fine because type_info objects live until the program ends.
        if (course.empty() || *course.back() != now) course.push_back(&now);
        // Two recorded states with two folders in hand means full but still in the take state. The
        // flag is overwritten on each such frame, so the last one decides.
        if (secretary->FolderCount == 2 && course.size() == 2) {
            sawSavedHands = SavedInHands(2) == 2;
            EXPECT_EQ(Badge(), "2");
        }
    }
    EXPECT_TRUE(sawSavedHands) << "folders in hands are saved while carried";
    // Full at the first pile: straight to the desk, then back for the last folder.
    ASSERT_GE(course.size(), 4u);
    EXPECT_EQ(*course[0], typeid(RoleState_Secretary_Idle));
    EXPECT_EQ(*course[1], typeid(RoleState_Secretary_Take));
    EXPECT_EQ(*course[2], typeid(RoleState_Secretary_Put));
    EXPECT_EQ(*course[3], typeid(RoleState_Secretary_Idle));
    EXPECT_EQ(Station(2)->FolderCount(), 0);
    StepSeconds(20);
    // The president may have signed any number of the folders by now, so those on the desk and
    // those signed are added up.
    EXPECT_EQ(Station(0)->FolderCount() + counter.signed_, 3);
    EXPECT_EQ(SavedInHands(2), 0);
    EXPECT_EQ(Claim(), -1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << worldtest::Errors(log);
}

TEST_F(SecretaryStatesTest, APileThatEmptiesOnTheWaySendsTheSecretaryToTheNextOne) {
    World(5, {{0, 1}, {1, 1}, {2, 1}, {4, 1}}, {{2, 2}, {4, 1}});
    // One frame for the claim, one to enter the take state and set off; the pile must empty only
    // after that. Station 2 wins the claim with 2 folders against 1.
    Step(2);
    ASSERT_TRUE(InState(Machine(), typeid(RoleState_Secretary_Take)));
    ASSERT_EQ(Claim(), 2);
    ASSERT_TRUE(Secretary()->IsMoving());
    Station(2)->ConsumeFolder(2);  // someone was quicker
    Step();
    EXPECT_EQ(Claim(), 4);
    StepSeconds(20);
    EXPECT_EQ(Station(4)->FolderCount(), 0);
    // The two consumed folders are gone from the count, so just station 4's folder reaches the
    // desk.
    EXPECT_EQ(Station(0)->FolderCount() + counter.signed_, 1);
    EXPECT_TRUE(InState(Machine(), typeid(RoleState_Secretary_Idle)));
}

TEST_F(SecretaryStatesTest, WithNothingLeftAnywhereTheSecretaryGoesBackToItsDeskEmptyHanded) {
    World(5, {{0, 1}, {1, 1}, {2, 1}}, {{2, 2}});
    Step(2);
    ASSERT_TRUE(Secretary()->IsMoving());
    Station(2)->ConsumeFolder(2);
    Step(2);
    EXPECT_TRUE(InState(Machine(), typeid(RoleState_Secretary_Idle)));
    EXPECT_EQ(Claim(), -1);
    StepSeconds(10);
    EXPECT_EQ(Secretary()->FolderCount, 0);
    Transform* desk = Station(1)->transform()->Find("EntityNode")->GetChild(0);
    EXPECT_LT(Vector3::Distance(Secretary()->transform()->position(), desk->position()), 0.1f);
}

TEST_F(SecretaryStatesTest, AStationWithoutAPilePointIsNeverOfferedAndDoesNotHoldUpTheOthers) {
    // A saved pile on a station no secretary can reach (a room, say), fuller than an office's.
    engine::LogCapture log;
    // The last argument names the station built without a pile point. Its 4 folders beat station
    // 3's 1, so a choice by pile size alone would pick it each time.
    World(5, {{0, 1}, {1, 1}, {2, 1}, {3, 1}}, {{2, 4}, {3, 1}}, {2});
    StepSeconds(20);
    EXPECT_EQ(Station(3)->FolderCount(), 0) << "the reachable office was served";
    EXPECT_EQ(Station(0)->FolderCount() + counter.signed_, 1);
    EXPECT_EQ(Station(2)->FolderCount(), 4);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << worldtest::Errors(log);
}

TEST_F(SecretaryStatesTest, APilePointGoneAfterTheClaimIsReportedOnceAndLosesNoFolder) {
    engine::LogCapture log;
    World(5, {{0, 1}, {1, 1}, {2, 1}}, {{2, 2}});
    // Exactly one frame: the claim has to exist while the point is still there, and another step
    // would already start the walk.
    Step();
    ASSERT_EQ(Claim(), 2);
    engine::Object::DestroyImmediate(Station(2)->FolderPutNode()->gameObject());
    Step();
    EXPECT_TRUE(InState(Machine(), typeid(RoleState_Secretary_Take)));
    EXPECT_EQ(Secretary()->RoleState, RoleState::Idle);
    EXPECT_EQ(Claim(), -1) << "the claim is released at once";
    Step();
    EXPECT_TRUE(InState(Machine(), typeid(RoleState_Secretary_Idle)));
    StepSeconds(5);
    EXPECT_EQ(log.Count(LogLevel::Error, "FolderPutNode 不存在"), 1);
    // The unfiltered count equals the filtered one, so no other error was logged during the
    // retries that five seconds would allow.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(Station(2)->FolderCount(), 2);
    EXPECT_EQ(Secretary()->FolderCount, 0);
    EXPECT_EQ(Claim(), -1) << "never offered again";
}

}  // namespace
}  // namespace rolestest

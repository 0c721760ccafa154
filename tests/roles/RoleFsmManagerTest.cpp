// The role manager: one president, machines built and entered at spawn, the tick order
// (president, staff, secretaries) and no tick while the manager is disabled. Stations of
// RolesFixture.h.
#include <gtest/gtest.h>

#include "engine/core/Instantiate.h"
#include "roles/RoleState_President_Work.h"
#include "roles/RoleState_Secretary_Idle.h"
#include "roles/RolesFixture.h"

namespace rolestest {
namespace {

using engine::LogLevel;

class RoleFsmManagerTest : public RolesTest {};

TEST_F(RoleFsmManagerTest, ASecondPresidentIsRefusedAndTheFirstKeepsWorking) {
    World(4, {{0, 1}, {1, 1}}, {{0, 2}});
    RoleEntity* first = Roles()->President();
    ASSERT_NE(first, nullptr);
    Kelvo::Common::Fsm* machine = Roles()->presidentFsm();
    engine::LogCapture log;
    RoleEntity* second =
        Station(0)->SpawnRoleEntity(Station(0)->transform()->Find("FolderPutNode"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "a second president"), 1);
    EXPECT_EQ(Roles()->President(), first);
    EXPECT_EQ(Roles()->presidentFsm(), machine);
    EXPECT_FALSE(second->IsMoving()) << "no machine walks the refused one";
    StepSeconds(5.5f);
    EXPECT_EQ(counter.signed_, 1) << "the first president still signs";
}

TEST_F(RoleFsmManagerTest, AFolderDeliveredInAFrameIsSignedOnlyFromTheNextFrame) {
    // The president ticks before the secretaries: in the frame a secretary puts folders on
    // the desk, the president still sees an empty desk.
    World(4, {{0, 1}, {1, 1}, {2, 1}}, {{2, 1}});
    GameObject* opened = Station(0)->transform()->Find("FolderOpenNode")->gameObject();
    int frame = 0;
    for (; frame < 60 * 30 && Station(0)->FolderCount() == 0; ++frame) Step();
    ASSERT_EQ(Station(0)->FolderCount(), 1) << "delivered within 30 s";
    EXPECT_FALSE(opened->activeSelf()) << "the president ticked before the delivery";
    Step();
    EXPECT_TRUE(opened->activeSelf());
}

TEST_F(RoleFsmManagerTest, WhileDisabledNewCharactersStartTheirWalkButNoMachineTicks) {
    World(4, {{0, 1}, {1, 1}, {2, 1}}, {{2, 1}});
    Step();
    Roles()->SetEnabled(false);
    GameData::StationPositionUp(1);
    Station(1)->PositionUp();
    ASSERT_EQ(Station(1)->Staffs().size(), 2u);
    RoleEntity* late = Station(1)->Staffs().back().get();
    const auto& machine = *Roles()->secretaryFsms().back();
    EXPECT_TRUE(InState(machine, typeid(RoleState_Secretary_Idle))) << "entered at spawn";
    EXPECT_TRUE(late->IsMoving());
    StepSeconds(5);
    EXPECT_TRUE(late->IsMoving()) << "nothing stopped it: its machine did not tick";
    EXPECT_EQ(Station(2)->FolderCount(), 1);
    Roles()->SetEnabled(true);
    StepSeconds(20);
    EXPECT_EQ(Station(2)->FolderCount(), 0);
    EXPECT_FALSE(late->IsMoving() && late->IsArrived());
}

}  // namespace
}  // namespace rolestest

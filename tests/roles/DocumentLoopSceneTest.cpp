// The document loop on the real building: "Map1 Area" loaded headless with the shipped tables
// from a prepared save (the president's office, the secretariat with two secretaries and three
// offices built, folders waiting on the offices' piles, a document target out of reach). The
// secretaries carry the piles to the desk and the president signs them; every folder is
// somewhere at every moment, and the balance grows by the tables' income per signed folder.
// Office workers never finish a work cycle in the first test, so they neither earn nor carry,
// and only the saved piles move. A counter whose target is reached waits there, offering the
// receive button, while the president signs on and is paid for every folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/Paths.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/nav/NavMeshAgent.h"
#include "roles/RoleFsmManager.h"
#include "roles/RoleFsm_Secretary.h"
#include "roles/RoleState_Secretary_Idle.h"
#include "world/WorldFixture.h"
#include "support/GuidesDone.h"

namespace worldtest {
namespace {

using engine::LogLevel;

constexpr int kTarget = 1000;  // the document counter's target, never reached here

class DocumentLoopSceneTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Templates::Clear();  // the shipped templates, not the fixture's
        ASSERT_TRUE(ExcelConfig::LoadAll(engine::Paths::DataDir()));
    }
    // Saves the built stations (level 1), the secretaries' position level and the piles, then
    // loads the scene, whose world manager starts the world; no error on the way.
    void StartWorld(const std::vector<int>& built, int secretaryPosition,
                    const std::vector<std::pair<int, int>>& piles, int target = kTarget) {
        int count = ExcelConfig::Instance()->Station.Count();
        GameData::StationMap positions;
        for (int id = 0; id < count; ++id) positions[id] = id == 1 ? secretaryPosition : 1;
        GameData::InitStationPositionDic(positions);
        std::vector<std::pair<int, int>> levels;
        for (int id : built) levels.emplace_back(id, 1);
        SaveLevels(levels, count);
        for (auto [id, n] : piles) GameData::StationFolderChanged(id, n);
        GameData::SetMaxSignFiles(target);
        testsupport::CompleteEveryGuide();
        engine::LogCapture log;
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Map1 Area")) << Errors(log);
        Step();  // the world manager's start-up brings the world up
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << Errors(log);
    }
    // The president's office, the secretariat with two secretaries and offices 2, 3 and 5.
    void StartSmallWorld(const std::vector<std::pair<int, int>>& piles, int target = kTarget) {
        StartWorld({0, 1, 2, 3, 5}, 2, piles, target);
    }
    int Folders(int& inHands) {
        int n = 0;
        inHands = 0;
        for (auto& [id, station] : StationManager::Instance()->Stations()) {
            EXPECT_GE(station->FolderCount(), 0) << "station " << id;
            n += station->FolderCount();
            for (auto& role : station->Staffs()) inHands += role->FolderCount;
        }
        return n;
    }
    // Station 0's income per signed folder, from its first Office_Level row.
    static Money IncomePerFolder() {
        const Office_Level_Entity* row = ExcelConfig::Instance()->OfficeLevelOf(0)->Get(1);
        return ColumnMoney(row->income, row->income_ten) * row->time;
    }
};

TEST_F(DocumentLoopSceneTest, SecretariesCarryEveryPileToTheDeskAndThePresidentSignsThemAll) {
    StartSmallWorld({{2, 3}, {3, 2}, {5, 3}});
    ASSERT_EQ(Station(1)->Staffs().size(), 2u);
    for (const auto& worker : RoleFsmManager::Instance()->Staff()) worker->UpdateWorkTime(1e9f);
    const int total = 8;
    Money start = GameData::Money();
    engine::LogCapture log;
    bool carried = false, popupShown = false;
    RoleEntity* president = RoleFsmManager::Instance()->President();
    ASSERT_NE(president, nullptr);
    GameObject* popup = president->transform()->Find("UiNode/Canvas/AddDucoment")->gameObject();
    for (int second = 0; second < 240 && GameData::SignedFiles() < total; ++second) {
        StepSeconds(1);
        popupShown |= popup->activeSelf();
        int hands = 0;
        int piles = Folders(hands);
        carried |= hands > 0;
        ASSERT_EQ(piles + hands + GameData::SignedFiles(), total) << "after " << second << " s";
    }
    EXPECT_TRUE(carried);
    EXPECT_TRUE(popupShown);
    StepSeconds(2);
    EXPECT_FALSE(popup->activeSelf()) << "the pop-up goes once it has played";
    EXPECT_FALSE(president->MoneyFx()->activeSelf()) << "so does the money effect";
    EXPECT_EQ(GameData::SignedFiles(), total);
    EXPECT_EQ(GameData::Money().CompareTo(start + IncomePerFolder() * static_cast<float>(total)),
              0);
    for (int id : {0, 2, 3, 5}) EXPECT_EQ(Station(id)->FolderCount(), 0) << "station " << id;
    for (auto [station, n] : GameData::SecretaryFolderDic())
        EXPECT_EQ(n, 0) << "saved in hands from station " << station;
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << Errors(log);
}

TEST_F(DocumentLoopSceneTest, AFullCounterWaitsAtItsTargetWhileThePresidentSignsOnAndIsPaid) {
    StartSmallWorld({{2, 3}, {3, 2}, {5, 3}}, 3);
    for (const auto& worker : RoleFsmManager::Instance()->Staff()) worker->UpdateWorkTime(1e9f);
    const int total = 8;
    Money start = GameData::Money();
    engine::LogCapture log;
    int hands = 0;
    for (int second = 0; second < 240 && (Folders(hands) > 0 || hands > 0); ++second)
        StepSeconds(1);
    ASSERT_EQ(Folders(hands) + hands, 0) << "every folder was signed";
    EXPECT_EQ(GameData::Money().CompareTo(start + IncomePerFolder() * static_cast<float>(total)),
              0);
    EXPECT_EQ(GameData::SignedFiles(), 3) << "the counter holds at its target";
    EXPECT_EQ(GameData::MaxSignFiles(), 3);
    EXPECT_EQ(GameData::ReceptionId(), 0) << "only a tap starts the reception";
    GameObject* receive = engine::InputScriptPlayer::FindObject(
        "/UIRoot/HUD/View_TopUI/SafeArea/DocumentGroup/DocumenReceive");
    ASSERT_NE(receive, nullptr);
    EXPECT_TRUE(receive->activeInHierarchy());
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << Errors(log);
}

TEST_F(DocumentLoopSceneTest, EveryCharacterSentAtOnceToTheDesksPilePointArrives) {
    StartSmallWorld({});
    RoleFsmManager::Instance()->SetEnabled(false);  // only this walk moves them
    Transform* point = Station(0)->transform()->Find("FolderPutNode");
    std::vector<RoleEntity*> walkers;
    for (auto& [id, station] : StationManager::Instance()->Stations())
        for (auto& role : station->Staffs()) walkers.push_back(role.get());
    ASSERT_GE(walkers.size(), 6u);
    for (RoleEntity* role : walkers) role->MoveToDestination(point, false);
    std::vector<bool> arrived(walkers.size(), false);
    for (int frame = 0; frame < 60 * 40; ++frame) {
        Step();
        for (size_t i = 0; i < walkers.size(); ++i)
            if (!arrived[i] && walkers[i]->IsArrived()) {
                arrived[i] = true;
                walkers[i]->StopMove("idle");
            }
    }
    for (size_t i = 0; i < walkers.size(); ++i)
        EXPECT_TRUE(arrived[i]) << walkers[i]->gameObject()->name << " of station "
                                << walkers[i]->StationId() << " stands "
                                << engine::Vector3::Distance(walkers[i]->transform()->position(),
                                                             walkers[i]->Destination())
                                << " from the point";
}

// The whole building with every secretary, five folders saved on every station's pile (the
// rooms' too, which no secretary can reach: they stay and hold nobody up): over five minutes
// no secretary on an errand stands still for more than 20 s, no pile goes negative, every
// folder is on a pile, in hands or signed, and nothing is logged as an error. Office workers
// never finish a cycle here, so no new folder joins.
TEST_F(DocumentLoopSceneTest, ALongRunOnTheFullBuildingLeavesNoSecretaryStuck) {
    const ExcelConfig& config = *ExcelConfig::Instance();
    std::vector<int> built;
    std::vector<std::pair<int, int>> piles;
    for (const auto& row : config.Station.Data) {
        built.push_back(row.id);
        if (row.id >= 2) piles.emplace_back(row.id, 5);
    }
    int secretaryPosition = 1;
    for (const auto& staff : config.Staff_Level.Data)
        if (staff.position > 0) secretaryPosition = std::max(secretaryPosition, staff.id);
    StartWorld(built, secretaryPosition, piles);
    for (const auto& worker : RoleFsmManager::Instance()->Staff()) worker->UpdateWorkTime(1e9f);
    engine::LogCapture log;
    const int total = 5 * static_cast<int>(piles.size());
    const auto& machines = RoleFsmManager::Instance()->secretaryFsms();
    const auto& secretaries = RoleFsmManager::Instance()->Secretaries();
    ASSERT_GE(secretaries.size(), 2u);
    std::vector<engine::Vector3> lastPlace(secretaries.size());
    std::vector<float> still(secretaries.size(), 0);
    const float dt = 0.05f;
    for (float t = 0; t < 300; t += dt) {
        Step(1, dt);
        for (size_t k = 0; k < secretaries.size(); ++k) {
            engine::Vector3 p = secretaries[k]->transform()->position();
            ASSERT_FALSE(std::isnan(p.x) || std::isnan(p.z)) << "secretary " << k;
            bool errand = typeid(*machines[k]->CurrentState()) != typeid(RoleState_Secretary_Idle);
            still[k] =
                errand && engine::Vector3::Distance(p, lastPlace[k]) < 1e-4f ? still[k] + dt : 0;
            lastPlace[k] = p;
            ASSERT_LT(still[k], 20.0f)
                << "secretary " << k << " stuck on an errand at " << t << " s";
        }
        if (static_cast<int>(t / dt) % 100 == 0) {
            int hands = 0;
            int onPiles = Folders(hands);
            ASSERT_EQ(onPiles + hands + GameData::SignedFiles(), total) << "at " << t << " s";
        }
    }
    EXPECT_GT(GameData::SignedFiles(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << Errors(log);
}

}  // namespace
}  // namespace worldtest

// A small office world for the character tests: the station world of WorldFixture.h on a
// 40 x 40 m navigation floor, with character templates that carry what the states use (body
// models, agent, money effect, "Tool", bubble with icon and count badge, work circle, the
// president's pop-up), stations placed 4 m apart with their "FolderPutNode", and a document
// counter that records what the president signs.
#pragma once

#include <algorithm>
#include <string>
#include <typeinfo>

#include "engine/anim/Animator.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Image.h"
#include "roles/RoleFsmManager.h"
#include "roles/RoleFsm_President.h"
#include "roles/RoleFsm_Secretary.h"
#include "ui/IDocumentCounter.h"
#include "world/Registered.h"
#include "world/WorldFixture.h"

namespace rolestest {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

class FakeCounter : public IDocumentCounter {
public:
    void OnFileSigned(int fileCount) override {
        signed_ += fileCount;
        ++calls;
    }
    int signed_ = 0;
    int calls = 0;
};

inline GameObject* AddTo(GameObject* parent, const std::string& name, bool active = true) {
    return worldtest::Add(parent, name, active);
}

inline std::unique_ptr<GameObject> FullCharacter(RoleJob job) {
    auto root = GameObject::CreateDetached("Character");
    GameObject* go = root.get();
    GameObject* models = AddTo(go, "Models");
    for (const char* m : {"Model_0", "Model_1"}) AddTo(models, m)->AddComponent<engine::Animator>();
    GameObject* fx = AddTo(go, "EffectNode");
    AddTo(fx, job == RoleJob::President ? "Fx_MoneyBig" : "Fx_Money", false);
    AddTo(go, "Tool", false);
    GameObject* canvas = AddTo(AddTo(go, "UiNode"), "Canvas");
    GameObject* bubble = AddTo(AddTo(canvas, "Bubble_Location", false), "Bubble");
    AddTo(bubble, "Icon")->AddComponent<engine::Image>();
    AddTo(AddTo(bubble, "Dot", false), "Text")->AddComponent<engine::Text>();
    auto* circle =
        AddTo(AddTo(canvas, "WorkCircle", false), "WorkCircle_img")->AddComponent<engine::Image>();
    if (job == RoleJob::President)
        AddTo(AddTo(canvas, "AddDucoment", false), "Text")->AddComponent<engine::Text>();
    auto* agent = go->AddComponent<engine::NavMeshAgent>();
    agent->radius = 0.4f;
    agent->acceleration = 12;
    agent->avoidAgents = false;
    auto* role = go->AddComponent<RoleEntity>();
    role->RoleJob = job;
    role->Agent = agent;
    role->Canvas = canvas;
    role->WorkCircle_img = circle;
    return root;
}

class RolesTest : public worldtest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Templates::Put("president", FullCharacter(RoleJob::President));
        engine::Templates::Put("secretary", FullCharacter(RoleJob::Secretary));
        engine::Templates::Put("staff", FullCharacter(RoleJob::Staff));
        engine::NavMeshBuildSource floor;
        floor.center = {0, -0.1f, 0};
        floor.size = {40, 0.2f, 40};
        ASSERT_TRUE(engine::NavMesh::Build({floor}));
        Registered<IDocumentCounter>::Set(&counter);
    }
    void TearDown() override {
        Registered<IDocumentCounter>::Clear(&counter);
        WorldTest::TearDown();
        engine::NavMesh::Clear();
    }

    // `count` stations 4 m apart along x, each with its pile point 3 m in front of it (none
    // for the ids in `noPutNode`); station 0 has its opened folder. `levels` are saved before
    // the registry starts, and so are the piles in `folders` and the number of secretaries.
    StationManager* World(int count, std::vector<std::pair<int, int>> levels,
                          std::vector<std::pair<int, int>> folders = {},
                          std::vector<int> noPutNode = {}, int secretaries = 1) {
        ExcelConfig::SetInstance(worldtest::Tables(count));
        StationManager* manager = MakeWorld(count);
        Transform* root = manager->stationRoot.get();
        for (int id = 0; id < count; ++id) {
            Transform* st = root->GetChild(id);
            st->SetPosition({4.0f * static_cast<float>(id) - 16, 0, -6});
            Transform* point = st->Find("FolderPutNode");
            if (std::find(noPutNode.begin(), noPutNode.end(), id) == noPutNode.end())
                point->SetLocalPosition({0, 0, 3});
            else
                engine::Object::DestroyImmediate(point->gameObject());
        }
        AddTo(root->GetChild(0)->gameObject(), "FolderOpenNode", false);
        manager->InitDataDic(count);
        SaveLevels(levels, count);
        for (int k = 1; k < secretaries; ++k) GameData::StationPositionUp(1);
        for (auto [id, n] : folders) GameData::StationFolderChanged(id, n);
        manager->Init();
        return manager;
    }
    static RoleFsmManager* Roles() { return RoleFsmManager::Instance(); }
    RoleEntity* Secretary(int k = 0) { return Station(1)->Staffs().at(k).get(); }
    static bool InState(const Kelvo::Common::Fsm& fsm, const std::type_info& state) {
        return fsm.CurrentState() && typeid(*fsm.CurrentState()) == state;
    }
    // Every folder of the world: piles, hands and signed.
    int AllFolders() {
        int n = counter.signed_;
        for (auto& [id, station] : StationManager::Instance()->Stations()) {
            n += station->FolderCount();
            for (auto& role : station->Staffs()) n += role->FolderCount;
        }
        return n;
    }

    FakeCounter counter;
};

}  // namespace rolestest

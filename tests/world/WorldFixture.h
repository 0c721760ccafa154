// A small office world for the station tests: a fresh save, tables made in code, character and
// folder templates, and stations built in code with the children the game finds by name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/save/SaveStore.h"
#include "engine/save/SaveTestFolder.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/event/EventSystem.h"
#include "roles/RoleEntity.h"
#include "state/BaseData.h"
#include "state/GameData.h"
#include "state/config/ExcelConfig.h"
#include "support/EngineFixture.h"
#include "world/IStationPanels.h"
#include "world/IStationRoom.h"
#include "world/StationButtonHandler.h"
#include "world/StationEntity.h"
#include "world/StationManager.h"

namespace worldtest {

using engine::GameObject;
using engine::Transform;

// A room component that records what its station asks of it.
class FakeRoom : public engine::Behaviour, public IStationRoom {
public:
    void Init(RoomType type) override { initType = type; }
    void Unlock() override { unlocked = true; }
    void AddActionSpot(int index) override { spots.push_back(index); }
    RoomType initType = RoomType::None;
    bool unlocked = false;
    std::vector<int> spots;
};

// The head-up display as the world's taps see it.
class FakePanels : public IStationPanels {
public:
    void OpenUpgradePanel(int stationId) override { opened.push_back(stationId); }
    bool IsLevelUpBubbleShownFor(int stationId) const override { return stationId == bubbleFor; }
    void HideStationBubbles() override { ++hidden; }
    void ShowDoubleSpeedButton() override { ++doubleSpeedShown; }
    std::vector<int> opened;
    int bubbleFor = -1;
    int hidden = 0;
    int doubleSpeedShown = 0;
};

// One station's table: level k earns `income` k+2 per second of cycle, costs 10 k; the time
// falls from 5 by 1 a level to 3 (level 4 ends the time levels), positions 1, 2, 3 (level 4
// ends them), file k. Three main levels.
inline Office_Level OfficeTable() {
    Office_Level t;
    for (int k = 1; k <= 3; ++k) {
        Office_Level_Entity r;
        r.id = k;
        r.income = k + 2;
        r.cost = 10 * k;
        r.time = 6.0f - static_cast<float>(k);
        r.time_cost = 5 * k;
        r.position = k;
        r.position_cost = 7 * k;
        r.file = static_cast<float>(k);
        r.file_cost = 3 * k;
        t.Data.push_back(r);
    }
    Office_Level_Entity end;  // the row after the last time, position and file level
    end.id = 4;
    t.Data.push_back(end);
    return t;
}

// `count` stations: 0 the president, 1 the secretaries, the rest offices, unless `rooms` names
// a room type by id. Station k needs player level `unlockLv[k]` (1 when not given) and costs
// 20 + k. Stars: level 0 gives star 0, level 2 star 1, level 3 star 2. Exp rows (1, 10),
// (2, 30), (3, 60). Secretaries: capacity 2, 3, 4 and positions 1, 2, 3.
inline ExcelConfig Tables(int count, std::vector<std::pair<int, RoomType>> rooms = {},
                          std::vector<std::pair<int, int>> unlockLv = {}) {
    ExcelConfig c;
    for (int id = 0; id < count; ++id) {
        Station_Entity s;
        s.id = id;
        s.name = fmt::format("Station {}", id);
        s.unlockLv = 1;
        s.unlock = 20 + id;
        for (auto [rid, type] : rooms)
            if (rid == id) s.roomType = type;
        for (auto [lid, lv] : unlockLv)
            if (lid == id) s.unlockLv = lv;
        c.Station.Data.push_back(s);
        c.Office_Level.push_back(OfficeTable());
    }
    for (auto [id, level] : {std::pair{0, 0}, std::pair{1, 2}, std::pair{2, 3}}) {
        Star_Entity s;
        s.id = id;
        s.level = level;
        c.Star.Data.push_back(s);
    }
    for (int k = 1; k <= 3; ++k) {
        Staff_Level_Entity s;
        s.id = k;
        s.capacity = k + 1;
        s.capacity_cost = 4 * k;
        s.position = k;
        s.position_cost = 9 * k;
        c.Staff_Level.Data.push_back(s);
    }
    for (auto [id, exp] : {std::pair{1, 10}, std::pair{2, 30}, std::pair{3, 60}}) {
        Exp_Entity e;
        e.id = id;
        e.exp = exp;
        c.Exp.Data.push_back(e);
    }
    return c;
}

inline std::unique_ptr<GameObject> CharacterTemplate(RoleJob job) {
    auto root = GameObject::CreateDetached("Character");
    root->AddComponent<RoleEntity>()->RoleJob = job;
    auto models = GameObject::CreateDetached("Models");
    models->AddChild(GameObject::CreateDetached("Model_0"));
    models->AddChild(GameObject::CreateDetached("Model_1"));
    root->AddChild(std::move(models));
    auto tool = GameObject::CreateDetached("Tool");
    root->AddChild(std::move(tool));
    return root;
}

// A feedback player that punches its object's scale for 0.3 s.
inline engine::FeedbackPlayer* AddPunch(GameObject* go) {
    auto* player = go->AddComponent<engine::FeedbackPlayer>();
    engine::FeedbackStep step;
    step.type = "ScalePunch";
    player->steps.push_back(step);
    return player;
}

inline GameObject* Add(GameObject* parent, const std::string& name, bool active = true) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->SetActive(active);
    return go;
}

// A station with `places` work points and work-place models (each with its own player), the
// lock marker with its texts and looks, the world UI with the folder badge, and a pile root
// with its pile point when `pile` is true.
inline GameObject* MakeStation(Transform* parent, const std::string& name, int places,
                               bool pile = true) {
    GameObject* st = GameObject::Create(name, parent);
    GameObject* art = Add(st, "ArtNode");
    GameObject* build = Add(art, "MMFPlay_BuildLock");
    AddPunch(build);
    GameObject* models = Add(build, "EntityNode");
    for (int k = 0; k < places; ++k) AddPunch(Add(models, fmt::format("Desk_{}", k)));
    AddPunch(Add(art, "MMFPlay_RoomClick"));
    GameObject* locked = Add(st, "Locked");
    GameObject* looks = Add(Add(Add(Add(locked, "LockUi"), "Canvas"), "LockUi"), "UnLock");
    Add(looks, "RoomNameText (TMP)")->AddComponent<engine::Text>();
    Add(looks, "RoomNameText (TMP)_1")->AddComponent<engine::Text>();
    GameObject* need = Add(looks->parent(), "Locked");
    Add(need, "RoomNameText (TMP)")->AddComponent<engine::Text>();
    GameObject* slider = Add(need, "Slider");
    slider->AddComponent<engine::Slider>();
    Add(slider, "Text")->AddComponent<engine::Text>();
    Add(Add(need, "StarImage_1"), "Text")->AddComponent<engine::Text>();
    GameObject* canvas = Add(Add(st, "UiNode"), "Canvas");
    Add(canvas, "Bubble_Build_Upgrade");
    Add(Add(canvas, "FolderUi", false), "FolderText")->AddComponent<engine::Text>();
    GameObject* points = Add(st, "EntityNode");
    for (int k = 0; k < places; ++k) {
        GameObject* p = Add(points, fmt::format("Point_{}", k));
        p->transform()->SetLocalPosition({static_cast<float>(k), 0, 0});
    }
    if (pile) {
        Add(st, "FoldersObjRoot");
        Add(st, "FolderPutNode");  // where characters put and secretaries take folders
    }
    st->AddComponent<StationButtonHandler>();
    st->AddComponent<StationEntity>();
    return st;
}

inline int ShownChildren(Transform* t) {
    int n = 0;
    for (int i = 0; t && i < t->childCount(); ++i) n += t->GetChild(i)->gameObject()->activeSelf();
    return n;
}

inline std::string Errors(const engine::LogCapture& log) {
    std::string out;
    for (const auto& t : log.Texts(engine::LogLevel::Error)) out += t + "\n";
    return out;
}

class WorldTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Kelvo::Event::EventSystem::RemoveAllListener();
        GameData::Reset();
        BaseData::ResetAsset();
        OpenSave();
        engine::Templates::Put("president", CharacterTemplate(RoleJob::President));
        engine::Templates::Put("secretary", CharacterTemplate(RoleJob::Secretary));
        engine::Templates::Put("staff", CharacterTemplate(RoleJob::Staff));
        engine::Templates::Put("folder", GameObject::CreateDetached("Folder"));
    }
    void TearDown() override {
        engine::Engine::ResetWorld();
        Kelvo::Event::EventSystem::RemoveAllListener();
        engine::Templates::Clear();
        ExcelConfig::ClearInstance();
        GameData::Reset();
        BaseData::ResetAsset();
        EngineTest::TearDown();
    }
    void OpenSave() {
        store = std::move(engine::SaveStore::Open(folder.Path()).store);
        GameData::Init(*store);
    }
    // The next start of the game: the same save, a new world.
    void Restart(bool keepSave = true) {
        engine::Engine::ResetWorld();
        Kelvo::Event::EventSystem::RemoveAllListener();
        GameData::Reset();
        store.reset();
        if (!keepSave) {
            std::error_code ec;
            for (const auto& entry : std::filesystem::directory_iterator(folder.Path(), ec))
                std::filesystem::remove_all(entry.path(), ec);
        }
        OpenSave();
    }
    // A new player: a new world on an empty save.
    void NewGame() { Restart(false); }

    // `count` stations under "/AreaNodes" with a StationManager on "/Managers"; every station
    // has `places` work places. Returns the manager (not yet initialised).
    StationManager* MakeWorld(int count, int places = 3) {
        GameObject* root = GameObject::Create("AreaNodes");
        for (int id = 0; id < count; ++id)
            MakeStation(root->transform(), fmt::format("Station_{}", id), places);
        GameObject* managers = GameObject::Create("Managers");
        auto* manager = Add(managers, "StationManager")->AddComponent<StationManager>();
        manager->stationRoot = root->transform();
        return manager;
    }
    StationEntity* Station(int id) { return StationManager::Instance()->GetStation(id); }
    static void SaveLevels(const std::vector<std::pair<int, int>>& levels, int count) {
        GameData::StationMap map;
        for (int id = 0; id < count; ++id) map[id] = 0;
        for (auto [id, level] : levels) map[id] = level;
        GameData::InitStationIdLvDic(map);
    }

    engine::test::SaveTestFolder folder;
    std::unique_ptr<engine::SaveStore> store;
};

}  // namespace worldtest

// Loads the main scene "Map1 Area" and checks what the game code relies on: every object it finds
// by name (the list the scene generator writes beside the scene), station and area ids in
// hierarchy order against the tables, work places for the highest levels, a navigation mesh that
// joins every place a character walks to, rooms staff visit within a short walk of every office,
// and an opening view that shows the building.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <typeindex>

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"
#include "framework/common/Tools.h"
#include "framework/event/EventSystem.h"
#include "state/GameConfig.h"
#include "state/GameData.h"
#include "state/config/ExcelConfig.h"
#include "support/EngineFixture.h"
#include "support/NewGameSave.h"
#include "support/GuidesDone.h"

namespace {

using engine::GameObject;
using engine::Json;
using engine::Transform;
using engine::Vector3;

const char* kScene = "Map1 Area";

Json ReadJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) return Json();
    return Json::parse(in, nullptr, false);
}

// "/A/B/C" from the scene's roots, one level at a time, inactive objects included.
GameObject* FindPath(const std::string& path) {
    if (path.size() < 2 || path[0] != '/') return nullptr;
    size_t slash = path.find('/', 1);
    std::string rootName =
        path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (!scene) return nullptr;
    for (GameObject* root : scene->GetRootGameObjects()) {
        if (root->name != rootName) continue;
        if (slash == std::string::npos) return root;
        Transform* t = root->transform()->Find(path.substr(slash + 1));
        return t ? t->gameObject() : nullptr;
    }
    return nullptr;
}

void DepthFirst(Transform* t, std::vector<std::string>& out) {
    out.push_back(t->gameObject()->Path());
    for (int i = 0; i < t->childCount(); ++i) DepthFirst(t->GetChild(i), out);
}

class MainSceneTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        nodes = ReadJson(engine::Paths::Data("scenes/Map1 Area.nodes.json"));
        ASSERT_TRUE(nodes.is_object()) << "the node list beside the scene is missing or broken";
        ASSERT_TRUE(ExcelConfig::LoadAll(engine::Paths::DataDir()));
        config = ExcelConfig::Instance();
        // Past the guides: the game runs on and the opening view is the player's.
        testsupport::CompleteEveryGuide();
        engine::LogCapture log;
        auto t0 = std::chrono::steady_clock::now();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(kScene)) << testsupport::ErrorLines(log);
        loadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                     .count();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << testsupport::ErrorLines(log);
    }

    // The game loads the main scene after the saved state: a new game's, past its guides.
    testsupport::NewGameSave save;
    Json nodes;
    const ExcelConfig* config = nullptr;
    double loadMs = 0;
};

TEST_F(MainSceneTest, EveryNamedNodeTheGameLooksUpIsThere) {
    ::testing::Test::RecordProperty("loadMs", fmt::format("{:.1f}", loadMs));
    int checked = 0;
    for (const Json& c : nodes["components"]) {
        std::string object = c["object"].get<std::string>();
        GameObject* host = FindPath(object);
        ASSERT_NE(host, nullptr) << c["component"] << " host " << object;
        // A component the game has built sits where the list says.
        std::string type = c["component"].get<std::string>();
        if (engine::ComponentRegistry::Find(type)) {
            bool carried = false;
            for (engine::Component* comp : host->GetComponents<engine::Component>())
                carried = carried || comp->TypeName() == type;
            EXPECT_TRUE(carried) << object << " lacks its " << type;
        }
        for (const Json& l : c["lookups"]) {
            std::string rel = l.get<std::string>();
            EXPECT_NE(host->transform()->Find(rel), nullptr)
                << c["component"].get<std::string>() << ": " << object << " / " << rel;
            ++checked;
        }
        // A component the game already has is placed on its host, and every widget node it
        // writes carries its engine widget or player.
        auto carries = [](GameObject* go, const std::string& type) {
            const engine::ComponentType* t = engine::ComponentRegistry::Find(type);
            if (!t) return false;
            for (auto& comp : go->components())
                if (std::type_index(typeid(*comp)) == t->type) return true;
            return false;
        };
        std::string component = c["component"].get<std::string>();
        if (engine::ComponentRegistry::Find(component)) {
            EXPECT_TRUE(carries(host, component)) << object << " lacks its " << component;
        }
        if (c.contains("widgets"))
            for (auto it = c["widgets"].begin(); it != c["widgets"].end(); ++it) {
                Transform* node = host->transform()->Find(it.key());
                ASSERT_NE(node, nullptr) << object << " / " << it.key();
                std::string widget = it.value().get<std::string>();
                EXPECT_TRUE(carries(node->gameObject(), widget))
                    << object << " / " << it.key() << " lacks its " << widget;
                ++checked;
            }
        // Design-time references: scene paths, and template names.
        for (const char* kind : {"fields", "templateFields"}) {
            if (!c.contains(kind)) continue;
            bool templates = std::string(kind) == "templateFields";
            for (auto it = c[kind].begin(); it != c[kind].end(); ++it) {
                auto check = [&](const Json& v) {
                    if (!v.is_string()) return;
                    std::string s = v.get<std::string>();
                    if (templates) {
                        EXPECT_NE(engine::Templates::Get(s), nullptr)
                            << object << " " << it.key() << ": template " << s;
                    } else if (!s.empty() && s[0] == '/') {
                        EXPECT_NE(FindPath(s), nullptr) << object << " " << it.key() << ": " << s;
                    } else {
                        return;
                    }
                    ++checked;
                };
                if (it->is_array())
                    for (const Json& v : *it) check(v);
                else
                    check(*it);
            }
        }
    }
    std::cout << "scene load " << loadMs << " ms, navigation bake "
              << engine::NavMesh::lastBuildMilliseconds() << " ms\n";
    EXPECT_GT(checked, 300);
    GameObject* hud = FindPath(nodes["hud"].get<std::string>());
    EXPECT_NE(hud, nullptr) << "the place for the head-up display";
}

// Every component of the list that the game has is on the object the list names; a component
// not built yet has no registered type and waits for its turn.
TEST_F(MainSceneTest, EveryListedComponentTheGameHasIsOnItsObject) {
    std::set<std::string> carried;
    for (const Json& c : nodes["components"]) {
        const std::string component = c["component"].get<std::string>();
        if (engine::ComponentRegistry::Find(component) == nullptr) continue;
        const std::string object = c["object"].get<std::string>();
        GameObject* host = FindPath(object);
        ASSERT_NE(host, nullptr) << component << " host " << object;
        bool found = false;
        for (engine::Component* held : host->GetComponents<engine::Component>())
            found = found || held->TypeName() == component;
        EXPECT_TRUE(found) << object << " does not carry " << component;
        if (found) carried.insert(component);
    }
    for (const char* component : {"GameConfig", "DataConfig", "TimeHandler"})
        EXPECT_EQ(carried.count(component), 1u) << component << " is not placed by the list";

    // An ordinary build: the log goes off for the run and the frame rate is set at the start.
    Step();
    EXPECT_FALSE(engine::Log::Enabled());
    EXPECT_EQ(GameConfig::FrameRate(), GameConfig::TargetFrameRate);
}

// The guide's hand is put over station 0 on the HUD's screen canvas: the world point must land
// where the main camera shows the station, not on a world bubble's canvas of the same name.
TEST_F(MainSceneTest, AWorldPointOverStationZeroLandsOnTheHudCanvasWhereTheCameraShowsIt) {
    Step();                         // the camera brain places the main camera
    engine::Log::SetEnabled(true);  // the scene's build setting switched it off
    engine::LogCapture log;
    GameObject* station = FindPath(nodes["stations"][0]["path"].get<std::string>());
    ASSERT_NE(station, nullptr);
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const Vector3 world = station->transform()->position();
    const Vector3 screen = cam->WorldToScreenPoint(world);
    ASSERT_GT(screen.x, 0);
    ASSERT_LT(screen.x, cam->pixelWidth());
    ASSERT_GT(screen.y, 0);
    ASSERT_LT(screen.y, cam->pixelHeight());

    const Vector3 onCanvas = Kelvo::Common::Tools::WorldPosConvertToScreenPos(world);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << testsupport::ErrorLines(log);
    // The HUD canvas is drawn over the screen: its plane's units are screen pixels.
    EXPECT_NEAR(onCanvas.x, screen.x, 0.5f);
    EXPECT_NEAR(onCanvas.y, screen.y, 0.5f);
    EXPECT_NEAR(onCanvas.z, 0.0f, 1e-3f);
    // That canvas holds the finger.
    const std::string canvas = nodes["hud"].get<std::string>() + "/Canvas";
    EXPECT_NE(FindPath(canvas + "/guideFinger"), nullptr);
    EXPECT_NE(FindPath(canvas)->GetComponent<engine::Canvas>(), nullptr);
}

TEST_F(MainSceneTest, TemplatesCarryTheirNamedNodesAndAnimatorTriggers) {
    for (auto it = nodes["templates"].begin(); it != nodes["templates"].end(); ++it) {
        const GameObject* root = engine::Templates::Get(it.key());
        ASSERT_NE(root, nullptr) << it.key();
        for (const Json& l : *it)
            EXPECT_NE(root->transform()->Find(l.get<std::string>()), nullptr)
                << it.key() << " / " << l.get<std::string>();
    }
    // The character templates' labels, images and canvas, as the states write them, carry their
    // widgets.
    for (auto it = nodes["templateWidgets"].begin(); it != nodes["templateWidgets"].end(); ++it) {
        const GameObject* root = engine::Templates::Get(it.key());
        ASSERT_NE(root, nullptr) << it.key();
        for (auto w = it->begin(); w != it->end(); ++w) {
            Transform* node = w.key() == "." ? root->transform() : root->transform()->Find(w.key());
            ASSERT_NE(node, nullptr) << it.key() << " / " << w.key();
            const engine::ComponentType* type =
                engine::ComponentRegistry::Find(w.value().get<std::string>());
            ASSERT_NE(type, nullptr) << w.value();
            bool found = false;
            for (auto& comp : node->gameObject()->components())
                found = found || std::type_index(typeid(*comp)) == type->type;
            EXPECT_TRUE(found) << it.key() << " / " << w.key() << " lacks its " << w.value();
        }
    }
    // Every character model has an animator whose controller provides the triggers the game
    // fires; the guest models are named after the reception table's roles.
    const std::vector<std::string> common = {"move_walk", "move_walk_hand_take",
                                             "idle",      "idle_hand_take",
                                             "work",      "sit",
                                             "sit_work",  "room_Lounge",
                                             "room_Gym",  "wave"};
    auto triggersOf = [](const GameObject& model) {
        std::set<std::string> out;
        auto* anim = const_cast<GameObject&>(model).GetComponent<engine::Animator>();
        if (!anim) return out;
        for (auto& p : anim->parameters())
            if (p.type == engine::AnimatorControllerParameterType::Trigger) out.insert(p.name);
        return out;
    };
    for (const char* name : {"president", "secretary", "staff"}) {
        const GameObject* root = engine::Templates::Get(name);
        ASSERT_NE(root, nullptr);
        EXPECT_NE(const_cast<GameObject*>(root)->GetComponent<engine::NavMeshAgent>(), nullptr);
        Transform* holder = root->transform()->GetChild(0);
        ASSERT_GE(holder->childCount(), std::string(name) == "secretary" ? 2 : 1) << name;
        for (int i = 0; i < holder->childCount(); ++i) {
            auto t = triggersOf(*holder->GetChild(i)->gameObject());
            for (const auto& trig : common)
                EXPECT_TRUE(t.count(trig)) << name << " model " << i << " lacks " << trig;
        }
    }
    Transform* models = engine::Templates::Get("president")->transform()->GetChild(0);
    EXPECT_EQ(models->GetChild(0)->gameObject()->name, "President");
    for (const auto& row : config->Event_MainGroup.Data) {
        Transform* guest = models->Find(row.role);
        ASSERT_NE(guest, nullptr) << "no body model for the guest " << row.role;
        auto t = triggersOf(*guest->gameObject());
        for (int32_t sub : ExcelConfig::IdList(row.subGroup))
            for (const auto& sg : config->Event_SubGroup.Data)
                if (sg.id == sub)
                    for (int32_t textId : ExcelConfig::IdList(sg.event_text))
                        for (const auto& text : config->Event_Text.Data)
                            if (text.id == textId) {
                                EXPECT_TRUE(t.count(text.anim_role))
                                    << row.role << ": " << text.anim_role;
                                auto p = triggersOf(*models->GetChild(0)->gameObject());
                                EXPECT_TRUE(p.count(text.anim_pres))
                                    << "president: " << text.anim_pres;
                            }
    }
    // Characters walk through each other, so that two bound for one point both arrive.
    for (const char* name : {"president", "secretary", "staff"}) {
        auto* agent = const_cast<GameObject*>(engine::Templates::Get(name))
                          ->GetComponent<engine::NavMeshAgent>();
        ASSERT_NE(agent, nullptr) << name;
        EXPECT_FALSE(agent->avoidAgents) << name;
    }
    // Doors: the five triggers of the door controller.
    auto door = engine::AnimatorController::Get("door");
    ASSERT_NE(door, nullptr);
    for (const char* t : {"IdleClose", "OutOpen", "InnerOpen", "OutClose", "InnerClose"})
        EXPECT_GE(door->FindParameter(t), 0) << t;
}

TEST_F(MainSceneTest, StationsAndAreasInHierarchyOrderMatchTheTables) {
    // The building: which area each station belongs to.
    const std::map<int, int> areaOf = {{0, 0},  {1, 0},  {2, 0},  {3, 0},  {4, 0},  {5, 1},
                                       {6, 1},  {7, 1},  {8, 1},  {9, 1},  {10, 1}, {11, 2},
                                       {12, 2}, {13, 2}, {14, 2}, {15, 2}, {16, 2}, {17, 3},
                                       {18, 3}, {19, 3}, {20, 3}, {21, 3}, {22, 3}};
    GameObject* areaRoot = FindPath("/AreaNodes");
    ASSERT_NE(areaRoot, nullptr);
    std::vector<std::string> order;
    DepthFirst(areaRoot->transform(), order);
    std::map<std::string, size_t> rank;
    for (size_t i = 0; i < order.size(); ++i) rank[order[i]] = i;

    const Json& stations = nodes["stations"];
    ASSERT_EQ(static_cast<int>(stations.size()), config->Station.Count());
    size_t last = 0;
    for (size_t i = 0; i < stations.size(); ++i) {
        const Json& s = stations[i];
        int id = s["id"].get<int>();
        std::string path = s["path"].get<std::string>();
        ASSERT_TRUE(rank.count(path)) << path;
        EXPECT_EQ(id, static_cast<int>(i));
        if (i > 0) {
            EXPECT_GT(rank[path], last) << "station " << id << " is out of hierarchy order";
        }
        last = rank[path];
        GameObject* go = FindPath(path);
        ASSERT_NE(go, nullptr);
        EXPECT_TRUE(go->activeInHierarchy()) << "an inactive station would not be registered";
        EXPECT_EQ(go->transform()->parent()->gameObject()->name, "Rooms");
        EXPECT_EQ(go->transform()->parent()->parent()->gameObject()->name,
                  fmt::format("Area_{}", areaOf.at(id)));
        const Station_Entity* row = config->Station.Data.data() + id;
        EXPECT_EQ(row->id, id);
        EXPECT_EQ(s["roomType"].get<int>(), static_cast<int>(row->roomType));

        // Work places for the highest position level: work points and their models.
        int most = 1;
        if (id == 1) {
            for (const auto& r : config->Staff_Level.Data) most = std::max(most, r.position);
        } else {
            for (const auto& r : config->OfficeLevelOf(id)->Data) most = std::max(most, r.position);
        }
        Transform* points = go->transform()->Find("EntityNode");
        Transform* models = go->transform()->Find("ArtNode/MMFPlay_BuildLock/EntityNode");
        ASSERT_NE(points, nullptr);
        ASSERT_NE(models, nullptr);
        EXPECT_GE(points->childCount(), most) << "station " << id;
        EXPECT_GE(models->childCount(), most) << "station " << id;
        if (row->roomType != RoomType::None) {
            Transform* queue = go->transform()->Find("LineUpNode");
            ASSERT_NE(queue, nullptr) << "room " << id;
            EXPECT_GE(queue->childCount(), 1);
        } else if (id != 1) {
            EXPECT_NE(go->transform()->Find("FolderPutNode"), nullptr) << "office " << id;
            EXPECT_NE(go->transform()->Find("FoldersObjRoot"), nullptr) << "office " << id;
        }
        // A station is tapped through its collider.
        EXPECT_NE(go->GetComponent<engine::BoxCollider>(), nullptr) << "station " << id;
    }
    const Json& areas = nodes["areas"];
    ASSERT_EQ(static_cast<int>(areas.size()), config->Area.Count());
    for (size_t k = 0; k < areas.size(); ++k) {
        ASSERT_LT(static_cast<int>(k), areaRoot->transform()->childCount());
        GameObject* a = areaRoot->transform()->GetChild(static_cast<int>(k))->gameObject();
        EXPECT_EQ(a->Path(), areas[k]["path"].get<std::string>());
        EXPECT_EQ(config->Area.Data[k].id, static_cast<int>(k));
        // A locked area is tapped through its collider; area 0 is never locked, and a box over
        // it would take the taps of its stations.
        EXPECT_EQ(a->GetComponent<engine::BoxCollider>() != nullptr, k != 0) << "area " << k;
    }
    // The secretary station carries the reception points, two children each.
    GameObject* secretariat = FindPath(stations[1]["path"].get<std::string>());
    EXPECT_EQ(secretariat->transform()->Find("SpawnPoint")->childCount(), 2);
    EXPECT_EQ(secretariat->transform()->Find("SeatPoint")->childCount(), 2);

    // The camera the game starts with, and the brain that stays off until a reception.
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    auto* brain = cam->gameObject()->GetComponent<engine::CameraBrain>();
    ASSERT_NE(brain, nullptr);
    EXPECT_FALSE(brain->enabled());
    EXPECT_FALSE(cam->orthographic);
    EXPECT_LT(cam->transform()->forward().y, -0.3f) << "the camera looks down at the building";
    EXPECT_EQ(
        cam->transform()->childCount() > 0 &&
            cam->transform()->GetChild(0)->gameObject()->GetComponent<engine::Camera>() != nullptr,
        true)
        << "the main camera's first child carries the second camera";
    // Doors start with their obstacle off, so the doorways are walkable.
    for (auto* ob : engine::FindObjectsOfType<engine::NavMeshObstacle>(true))
        EXPECT_FALSE(ob->enabled()) << ob->gameObject()->Path();
}

// Every point a character walks to: work places, piles, queues, reception and guide spots.
std::vector<std::pair<std::string, Vector3>> WalkTargets(const Json& nodes) {
    std::vector<std::pair<std::string, Vector3>> out;
    auto add = [&](Transform* t) {
        if (t) out.push_back({t->gameObject()->Path(), t->position()});
    };
    auto addChildren = [&](Transform* t) {
        if (!t) return;
        for (int i = 0; i < t->childCount(); ++i) add(t->GetChild(i));
    };
    for (const Json& s : nodes["stations"]) {
        GameObject* go = FindPath(s["path"].get<std::string>());
        if (!go) continue;
        Transform* t = go->transform();
        addChildren(t->Find("EntityNode"));
        addChildren(t->Find("LineUpNode"));
        addChildren(t->Find("SpawnPoint"));
        addChildren(t->Find("SeatPoint"));
        add(t->Find("FolderPutNode"));
        add(t->Find("ActionNode"));
    }
    if (GameObject* story = FindPath("/StorySystem")) addChildren(story->transform());
    return out;
}

TEST_F(MainSceneTest, NavigationMeshJoinsEveryPlaceACharacterWalksTo) {
    ASSERT_TRUE(engine::NavMesh::HasMesh()) << "the scene load bakes the navigation mesh";
    ::testing::Test::RecordProperty(
        "bakeMs", fmt::format("{:.1f}", engine::NavMesh::lastBuildMilliseconds()));
    GameObject* desk =
        FindPath(nodes["stations"][0]["path"].get<std::string>() + "/EntityNode/Point_0");
    ASSERT_NE(desk, nullptr);
    Vector3 from = desk->transform()->position();
    auto targets = WalkTargets(nodes);
    EXPECT_GT(targets.size(), 200u);
    for (auto& [path, pos] : targets) {
        EXPECT_LE(pos.y, 0.1f) << path << " stands above the floor";
        engine::NavMeshHit hit;
        ASSERT_TRUE(engine::NavMesh::SamplePosition(pos, hit, 0.3f, engine::NavMesh::AllAreas))
            << path << " is off the mesh";
        engine::NavMeshPath route;
        engine::NavMesh::CalculatePath(from, pos, engine::NavMesh::AllAreas, route);
        EXPECT_EQ(route.status, engine::NavMeshPathStatus::PathComplete) << path;
    }

    // A real walker: a staff member from the president's desk to the far corner's last desk.
    const GameObject* staff = engine::Templates::Get("staff");
    ASSERT_NE(staff, nullptr);
    GameObject* walker = engine::Instantiate(staff, from, engine::Quaternion::identity());
    auto* agent = walker->GetComponent<engine::NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    ASSERT_TRUE(agent->Warp(from));
    const Json& lastStation = nodes["stations"][nodes["stations"].size() - 1];
    GameObject* goal = FindPath(lastStation["path"].get<std::string>() + "/EntityNode/Point_9");
    ASSERT_NE(goal, nullptr);
    Vector3 target = goal->transform()->position();
    ASSERT_TRUE(agent->SetDestination(target));
    float dist = 1e9f;
    for (int i = 0; i < 60 * 90 && dist >= 0.1f; ++i) {
        Step(1, 1.0f / 30.0f);
        dist = (walker->transform()->position() - target).magnitude();
    }
    EXPECT_LT(dist, 0.1f) << "the walker stopped " << dist << " from its desk";
}

// Length of the route between two points over the mesh; -1 when it does not reach its end.
float RouteLength(Vector3 from, Vector3 to) {
    engine::NavMeshPath route;
    engine::NavMesh::CalculatePath(from, to, engine::NavMesh::AllAreas, route);
    if (route.status != engine::NavMeshPathStatus::PathComplete) return -1;
    float length = 0;
    for (size_t i = 1; i < route.corners.size(); ++i)
        length += Vector3::Distance(route.corners[i - 1], route.corners[i]);
    return length;
}

// A worker takes a break about every fifth cycle and earns nothing while it walks, so the rooms
// staff visit stand where every office reaches them: each within kRoomRoute of every work place
// of every office (a building round its courtyard is some 130 m halfway round), the nearest
// restrooms, which half the breaks are for, within kRestroomRoute. A visitor takes the lowest
// free spot, so spot 0 is where the route ends.
TEST_F(MainSceneTest, EveryRoomStaffVisitIsAShortWalkFromEveryOffice) {
    constexpr float kRoomRoute = 95.0f, kRestroomRoute = 70.0f;
    std::vector<std::pair<std::string, Vector3>> desks, spots;
    std::vector<bool> restroom;
    for (const Json& s : nodes["stations"]) {
        Transform* places = FindPath(s["path"].get<std::string>())->transform()->Find("EntityNode");
        ASSERT_NE(places, nullptr) << s["path"];
        int type = s["roomType"].get<int>();
        if (type == static_cast<int>(RoomType::None) && s["id"].get<int>() >= 2) {
            for (int k = 0; k < places->childCount(); ++k)
                desks.push_back({places->GetChild(k)->gameObject()->Path(),
                                 places->GetChild(k)->position()});
        } else if (type >= static_cast<int>(RoomType::Toilet) &&
                   type <= static_cast<int>(RoomType::Gym)) {
            spots.push_back({s["path"].get<std::string>(), places->GetChild(0)->position()});
            restroom.push_back(type == static_cast<int>(RoomType::Toilet));
        }
    }
    ASSERT_GE(desks.size(), 100u);
    ASSERT_EQ(spots.size(), 5u) << "two restrooms, the lounge, the meeting room and the gym";
    for (const auto& [desk, from] : desks) {
        float nearestRestroom = 1e9f;
        for (size_t r = 0; r < spots.size(); ++r) {
            float length = RouteLength(from, spots[r].second);
            ASSERT_GE(length, 0.0f) << spots[r].first << " is out of reach of " << desk;
            EXPECT_LE(length, kRoomRoute) << spots[r].first << " from " << desk;
            if (restroom[r]) nearestRestroom = std::min(nearestRestroom, length);
        }
        EXPECT_LE(nearestRestroom, kRestroomRoute) << "the nearest restrooms from " << desk;
    }
}

// The opening view, drawn by the OpenGL renderer offscreen.
class MainSceneViewTest : public MainSceneTest {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        window_ = engine::Window::Open("main scene", 1280, 720, error);
        if (!window_) GTEST_SKIP() << "no OpenGL context: " << error;
        renderer_ = engine::Renderer::Install(window_.get());
        if (renderer_->IsNull()) GTEST_SKIP() << "the OpenGL renderer did not start";
        MainSceneTest::SetUp();
    }
    void TearDown() override {
        MainSceneTest::TearDown();
        engine::Renderer::Uninstall();
        window_.reset();
    }
    // Share of pixels that differ from the colour by more than a small tolerance.
    double ShareNot(const std::vector<uint8_t>& px, engine::Color c) const {
        size_t n = px.size() / 4, other = 0;
        int r = static_cast<int>(c.r * 255), g = static_cast<int>(c.g * 255),
            b = static_cast<int>(c.b * 255);
        for (size_t i = 0; i < n; ++i)
            if (std::abs(px[i * 4] - r) + std::abs(px[i * 4 + 1] - g) +
                    std::abs(px[i * 4 + 2] - b) >
                12)
                ++other;
        return static_cast<double>(other) / static_cast<double>(n);
    }
    std::string Shot(const char* name) const {
        const char* dir = std::getenv("DOS_SCREENSHOT_DIR");
        auto base = dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
        return (base / name).string();
    }
    std::unique_ptr<engine::Window> window_;
    engine::Renderer* renderer_ = nullptr;
};

TEST_F(MainSceneViewTest, OpeningViewShowsTheBuilding) {
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    // A save with every wing bought, so the start-up shows the whole building.
    for (int k = 1; k < 4; ++k) GameData::UnlockArea(k);
    Step(3);
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    ASSERT_TRUE(renderer_->ReadPixels(w, h, px));
    double covered = ShareNot(px, cam->backgroundColor);
    EXPECT_GT(covered, 0.7) << "the building and its grounds cover only " << covered;
    std::string file = Shot("map1-area-opening.png");
    EXPECT_TRUE(renderer_->SaveScreenshot(file));
    std::cout << "opening view: " << file << " (" << covered * 100 << "% drawn)\n";

    // A new game: every station shows its locked look, only the first two wings are shown.
    for (const Json& s : nodes["stations"]) {
        GameObject* go = FindPath(s["path"].get<std::string>());
        go->transform()->Find("ArtNode")->gameObject()->SetActive(false);
        go->transform()->Find("Locked")->gameObject()->SetActive(true);
    }
    for (int k = 2; k < 4; ++k) FindPath(fmt::format("/AreaNodes/Area_{}", k))->SetActive(false);
    FindPath("/AreaNodes/Area_1/Area_lock")->SetActive(true);
    Step(2);
    std::vector<uint8_t> locked;
    ASSERT_TRUE(renderer_->ReadPixels(w, h, locked));
    size_t changed = 0;
    for (size_t i = 0; i < px.size(); i += 4)
        if (std::abs(px[i] - locked[i]) + std::abs(px[i + 1] - locked[i + 1]) +
                std::abs(px[i + 2] - locked[i + 2]) >
            30)
            ++changed;
    EXPECT_GT(static_cast<double>(changed) / static_cast<double>(px.size() / 4), 0.1)
        << "the locked look is hard to tell from the built one";
    file = Shot("map1-area-new-game.png");
    EXPECT_TRUE(renderer_->SaveScreenshot(file));
    std::cout << "new-game view: " << file << "\n";
}

}  // namespace

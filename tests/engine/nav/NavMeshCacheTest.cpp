// The kept navigation bake: taken, it is the very mesh of a bake; a kept file that was made from
// other inputs, or is damaged in any way, is refused with its reason and baked over, never taken.
#include <DetourNavMesh.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/KeptFile.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/save/SaveTestFolder.h"
#include "tests/engine/nav/NavTestScene.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::NavMesh;
using engine::NavMeshBuildSettings;
using engine::NavMeshBuildSource;
using engine::NavMeshPath;
using engine::NavTileData;
using engine::Vector3;
using engine::test::SaveTestFolder;
using navtest::Floor;
using navtest::Wall;
using ::testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

// Two rooms on a 40 x 30 m floor (a dozen tiles): a wall with a doorway at `doorX` and gaps at
// both ends, and a strip of area 3 in the far room.
std::vector<NavMeshBuildSource> Rooms(float doorX = 0) {
    return {Floor(40, 30), Wall({doorX - 9, 1, 0}, {16, 2, 0.4f}),
            Wall({doorX + 9, 1, 0}, {16, 2, 0.4f}), Wall({0, 0.5f, 8}, {30, 1, 2}, 3)};
}

float Length(const std::vector<Vector3>& corners) {
    float d = 0;
    for (size_t i = 1; i < corners.size(); ++i) d += Vector3::Distance(corners[i - 1], corners[i]);
    return d;
}

// A tile of the mesh as Detour holds it: its reference, place and every byte.
struct Tile {
    unsigned long long ref;
    int x, z;
    std::vector<unsigned char> bytes;
    bool operator==(const Tile&) const = default;
};

std::vector<Tile> MeshTiles() {
    std::vector<Tile> tiles;
    const dtNavMesh* mesh = NavMesh::Detour();
    if (!mesh) return tiles;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* t = mesh->getTile(i);
        if (!t || !t->header) continue;
        tiles.push_back({mesh->getTileRef(t), t->header->x, t->header->y,
                         std::vector<unsigned char>(t->data, t->data + t->dataSize)});
    }
    return tiles;
}

// A door leaf closed in the doorway, carving the mesh.
engine::GameObject* CloseDoor() {
    engine::GameObject* door = engine::GameObject::Create("DoorLeaf");
    door->transform()->SetPosition({0, 1, 0});
    auto* obstacle = door->AddComponent<engine::NavMeshObstacle>();
    obstacle->size = {2, 2, 0.4f};
    obstacle->SetEnabled(false);  // carved anew at its size
    obstacle->SetEnabled(true);
    return door;
}

std::vector<Vector3> Route() {
    NavMeshPath path;
    NavMesh::CalculatePath({-15, 0, -10}, {12, 0, 12}, NavMesh::AllAreas, path);
    return path.corners;
}

class NavMeshCacheTest : public navtest::NavTest {
protected:
    // Bakes without the cache: the mesh every kept bake must give.
    void BakeFresh(const std::vector<NavMeshBuildSource>& sources,
                   const NavMeshBuildSettings& settings = {}) {
        ASSERT_TRUE(NavMesh::Build(sources, settings));
        fresh_ = MeshTiles();
        freshRoute_ = Route();
        ASSERT_GT(fresh_.size(), 4u);
        ASSERT_GT(freshRoute_.size(), 2u);
    }
    // Builds through the cache file; the mesh must be the fresh bake's either way.
    void BuildKept(const std::vector<NavMeshBuildSource>& sources, bool expectFromCache,
                   const NavMeshBuildSettings& settings = {}) {
        ASSERT_TRUE(NavMesh::Build(sources, settings, file_));
        EXPECT_EQ(NavMesh::lastBuildFromCache(), expectFromCache);
        EXPECT_TRUE(MeshTiles() == fresh_) << "the mesh differs from a fresh bake";
        EXPECT_EQ(Route(), freshRoute_);
    }

    SaveTestFolder folder_;
    fs::path file_ = folder_.Path() / "cache" / "Rooms.navmesh";
    std::vector<Tile> fresh_;
    std::vector<Vector3> freshRoute_;
};

TEST_F(NavMeshCacheTest, AKeptBakeIsTakenAsTheVeryTilesOfTheBake) {
    BakeFresh(Rooms());
    LogCapture first;
    BuildKept(Rooms(), false);
    EXPECT_TRUE(fs::exists(file_));
    EXPECT_THAT(first.Texts(LogLevel::Info),
                ::testing::Contains(HasSubstr(file_.string() + " does not exist")));
    for (int run = 0; run < 2; ++run) BuildKept(Rooms(), true);
    // A tile rebuilt after a kept load is built from the same inputs as after a bake: a door
    // closed in the doorway sends the route round an end of the wall either way.
    CloseDoor();
    const std::vector<Vector3> keptAround = Route();
    EXPECT_GT(Length(keptAround), Length(freshRoute_) + 5.0f);
    BakeFresh(Rooms());
    EXPECT_EQ(keptAround, Route());
    EXPECT_EQ(first.Count(LogLevel::Error), 0);
}

TEST_F(NavMeshCacheTest, AKeptBakeOfOtherInputsIsBakedOver) {
    struct Case {
        const char* what;
        std::vector<NavMeshBuildSource> sources;
        NavMeshBuildSettings settings;
        bool obstacle = false;  // a carving obstacle stands at the bake
    };
    NavMeshBuildSettings thinner;
    thinner.agentRadius = 0.4f;
    const std::vector<Case> cases = {
        {"a moved wall", Rooms(1.5f), {}},
        {"another agent size", Rooms(), thinner},
        {"an obstacle carved at the bake", Rooms(), {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(NavMesh::Build(Rooms(), {}, file_));  // keeps the bake of the plain rooms
        engine::GameObject* door = c.obstacle ? CloseDoor() : nullptr;
        BakeFresh(c.sources, c.settings);
        LogCapture log;
        BuildKept(c.sources, false, c.settings);
        EXPECT_THAT(log.Texts(LogLevel::Info),
                    ::testing::Contains(HasSubstr("was made from other inputs")));
        BuildKept(c.sources, true, c.settings);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        if (door) engine::Object::DestroyImmediate(door);
    }
}

TEST_F(NavMeshCacheTest, ADamagedKeptBakeIsRefusedWithItsReasonAndBakedOver) {
    auto rewrite = [this](const std::function<void(std::string&)>& spoil) {
        std::string bytes = SaveTestFolder::ReadBytes(file_);
        spoil(bytes);
        SaveTestFolder::WriteBytes(file_, bytes);
    };
    struct Case {
        const char* what;
        std::function<void(std::string&)> spoil;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"an empty file", [](std::string& b) { b.clear(); }, "is too short"},
        {"another kind of file",
         [](std::string& b) { b = "SQLite format 3" + std::string(200, 'x'); },
         "is not a kept file"},
        {"a later layout", [](std::string& b) { b[8] = 9; }, "has the layout 9"},
        {"a cut file", [](std::string& b) { b.resize(b.size() / 2); }, "not the"},
        {"a flipped byte", [](std::string& b) { b[b.size() / 2] ^= 0x10; }, "garbled"},
        {"bytes added", [](std::string& b) { b += "more"; }, "not the"},
    };
    BakeFresh(Rooms());
    BuildKept(Rooms(), false);  // a sound file to spoil; each case leaves one
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rewrite(c.spoil);
        LogCapture log;
        BuildKept(Rooms(), false);
        EXPECT_THAT(
            log.Texts(LogLevel::Info),
            ::testing::Contains(::testing::AllOf(HasSubstr(file_.string()), HasSubstr(c.reason))));
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        BuildKept(Rooms(), true);
    }
}

// What only a file made with the right key and hash could hold: each tile is checked for its
// place in the grid and for being a Detour tile of that place.
TEST_F(NavMeshCacheTest, EveryKeptTileMustBeADetourTileOfItsOwnPlace) {
    BakeFresh(Rooms());
    const std::uint64_t key = 42;
    auto tiles = [this](const std::function<void(std::vector<NavTileData>&)>& change) {
        std::vector<NavTileData> out;
        for (Tile& t : fresh_)
            out.push_back({t.x, t.z, t.bytes.data(), static_cast<int>(t.bytes.size()), true});
        change(out);
        return out;
    };
    std::vector<unsigned char> garbage(400, 0xab);
    struct Case {
        const char* what;
        std::function<void(std::vector<NavTileData>&)> change;
        const char* reason;  // null: the tiles read back as written
    };
    const std::vector<Case> cases = {
        {"the tiles as baked", [](std::vector<NavTileData>&) {}, nullptr},
        {"a tile outside the grid", [](std::vector<NavTileData>& t) { t[1].x = 40; },
         "outside the"},
        {"a tile twice", [](std::vector<NavTileData>& t) { t.push_back(t[0]); }, "or twice"},
        {"a tile listed at another place",
         [](std::vector<NavTileData>& t) {
             std::swap(t[0].x, t[1].x);
             std::swap(t[0].z, t[1].z);
         },
         "no Detour tile of its place"},
        {"bytes that are no tile",
         [&garbage](std::vector<NavTileData>& t) {
             t[2].data = garbage.data();
             t[2].size = static_cast<int>(garbage.size());
         },
         "no Detour tile of its place"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<NavTileData> written = tiles(c.change);
        std::string why;
        ASSERT_TRUE(engine::KeptFile::Write(file_, key, engine::PackNavTiles(written), why)) << why;
        std::vector<NavTileData> read;
        const bool ok = engine::ReadNavTiles(file_, key, 6, 6, read, why);
        EXPECT_EQ(ok, c.reason == nullptr) << why;
        if (c.reason) {
            EXPECT_THAT(why, HasSubstr(c.reason));
            EXPECT_TRUE(read.empty());
        } else {
            ASSERT_EQ(read.size(), written.size());
            for (size_t i = 0; i < read.size(); ++i) {
                EXPECT_EQ(read[i].x, written[i].x);
                EXPECT_EQ(read[i].z, written[i].z);
                ASSERT_EQ(read[i].size, written[i].size);
                EXPECT_EQ(std::memcmp(read[i].data, written[i].data, read[i].size), 0);
            }
            for (NavTileData& t : read) dtFree(t.data);
            EXPECT_FALSE(engine::ReadNavTiles(file_, key + 1, 6, 6, read, why));
            EXPECT_THAT(why, HasSubstr("other inputs"));
        }
        for (NavTileData& t : read) dtFree(t.data);
    }
}

TEST_F(NavMeshCacheTest, ABakeThatCannotBeKeptIsStillTheBake) {
    BakeFresh(Rooms());
    SaveTestFolder::WriteBytes(folder_.Path() / "cache", "a file where the folder would be");
    LogCapture log;
    BuildKept(Rooms(), false);
    EXPECT_THAT(log.Texts(LogLevel::Warning),
                ::testing::Contains(HasSubstr("the bake cannot be kept")));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace

// NavMeshCache: the tile list of a kept bake, and its checks.
#include "engine/nav/NavMeshCache.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <fmt/format.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <utility>

#include "engine/core/KeptFile.h"

namespace engine {
namespace {

// Turns baked tiles into one flat byte string and back. Each tile is a TileHeader, copied as raw
// memory, followed directly by `size` bytes of Detour data; no count or separator is stored, so
// the reader finds the next tile only by adding up sizes. ReadNavTiles therefore checks each
// length before moving on, and the layout of TileHeader must stay the same for reader and writer.
struct TileHeader {
    std::int32_t x, z, size;
};

void FreeTiles(std::vector<NavTileData>& tiles) {
    for (NavTileData& t : tiles) dtFree(t.data);
    tiles.clear();
}

}  // namespace

bool ReadNavTiles(const std::filesystem::path& file, std::uint64_t key, int tilesX, int tilesZ,
                  std::vector<NavTileData>& tiles, std::string& why) {
    tiles.clear();
    std::string bytes;
    if (!KeptFile::Read(file, key, bytes, why)) return false;
    // Every failure inside the loop leaves through here, so tiles already copied are freed and the
    // caller never gets part of a list.
    auto refuse = [&](const std::string& reason) {
        FreeTiles(tiles);
        why = fmt::format("{} {}", file.string(), reason);
        return false;
    };
    std::set<std::pair<int, int>> seen;
    std::size_t at = 0;
    while (at < bytes.size()) {
        TileHeader tile;
        if (bytes.size() - at < sizeof tile) return refuse("ends inside its tile list");
        std::memcpy(&tile, bytes.data() + at, sizeof tile);
        at += sizeof tile;
        // In a 4 x 3 grid x runs 0 to 3 and z 0 to 2. The insert comes last, so only places inside
        // the grid enter `seen`.
        if (tile.x < 0 || tile.x >= tilesX || tile.z < 0 || tile.z >= tilesZ ||
            !seen.insert({tile.x, tile.z}).second)
            return refuse(fmt::format("has a tile at ({}, {}) outside the {} x {} grid or twice",
                                      tile.x, tile.z, tilesX, tilesZ));
        // The lower bound also rejects negative sizes, which the cast to size_t would turn into
        // huge ones.
        if (tile.size < static_cast<std::int32_t>(sizeof(dtMeshHeader)) ||
            static_cast<std::size_t>(tile.size) > bytes.size() - at)
            return refuse(fmt::format("has a tile at ({}, {}) of a bad size", tile.x, tile.z));
        // Copied out because the bytes at this offset may not be aligned for a dtMeshHeader.
        // Detour's tile y is the grid's z.
        dtMeshHeader mesh;
        std::memcpy(&mesh, bytes.data() + at, sizeof mesh);
        if (mesh.magic != DT_NAVMESH_MAGIC || mesh.version != DT_NAVMESH_VERSION ||
            mesh.x != tile.x || mesh.y != tile.z || mesh.layer != 0)
            return refuse(fmt::format("has a tile at ({}, {}) that is no Detour tile of its place",
                                      tile.x, tile.z));
        auto* data = static_cast<unsigned char*>(
            dtAlloc(static_cast<std::size_t>(tile.size), DT_ALLOC_PERM));
        if (!data) return refuse("cannot be held in memory");
        std::memcpy(data, bytes.data() + at, static_cast<std::size_t>(tile.size));
        at += static_cast<std::size_t>(tile.size);
        tiles.push_back({tile.x, tile.z, data, tile.size, true});
    }
    return true;
}

std::string PackNavTiles(const std::vector<NavTileData>& tiles) {
    std::string bytes;
    for (const NavTileData& t : tiles) {
        if (!t.data) continue;
        const TileHeader tile{t.x, t.z, t.size};
        bytes.append(reinterpret_cast<const char*>(&tile), sizeof tile);
        bytes.append(reinterpret_cast<const char*>(t.data), static_cast<std::size_t>(t.size));
    }
    return bytes;
}

}  // namespace engine

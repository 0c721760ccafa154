// NavMeshCache: a baked navigation mesh's tiles as a kept file (KeptFile) holds them, so that a
// scene whose navigation inputs have not changed is not baked again at every start. NavMesh packs
// the tiles of a bake for its kept file and reads them back in place of the next bake of the same
// inputs; besides the file's own checks, every tile must be a Detour tile of its own place in the
// grid, once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// One tile of a bake: its Detour data (dtAlloc'd; null for a tile without polygons) at its
// place in the tile grid.
struct NavTileData {
    int x = 0, z = 0;
    unsigned char* data = nullptr;
    int size = 0;
    bool ok = false;  // built or read; false: the tile's build failed
};

// Reads the tiles kept in `file` for `key` into `tiles` (whose former entries are dropped, not
// freed), in the order they were packed, checking each against the grid of `tilesX` x `tilesZ`
// tiles; the caller owns their data. False with `why` (the file named) when the file is missing
// or cannot be used; `tiles` is empty then.
bool ReadNavTiles(const std::filesystem::path& file, std::uint64_t key, int tilesX, int tilesZ,
                  std::vector<NavTileData>& tiles, std::string& why);

// The tiles with polygons of a bake, in their order, as bytes for the kept file.
std::string PackNavTiles(const std::vector<NavTileData>& tiles);

}  // namespace engine

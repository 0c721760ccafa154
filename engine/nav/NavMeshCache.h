// NavMeshCache: a baked navigation mesh's tiles kept in a file between runs, so that a scene
// whose navigation inputs have not changed is not baked again at every start. NavMesh writes the
// file after a bake and reads it in place of the next bake of the same inputs.
//
// The file is keyed by a hash of everything the bake reads (NavBakeKey: the boxes, the carved
// obstacles, the settings, and the builds of the code that bakes). It is never trusted: a file of
// another format or key, a short or garbled one, or one whose tiles do not check out is refused
// with the reason, and the caller bakes anew. Writes go to a temporary file renamed into place,
// so runs side by side never see half a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <type_traits>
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

// A 64-bit hash of a stream of bytes, the same on every run of the same build. Values are
// added as their bytes: numbers, enums and arrays of them, which have no padding.
class NavBakeKey {
public:
    void Bytes(const void* bytes, std::size_t count);
    template <class T>
    void Add(const T& value) {
        using Element = std::remove_all_extents_t<T>;
        static_assert(std::is_arithmetic_v<Element> || std::is_enum_v<Element>);
        Bytes(&value, sizeof value);
    }
    void Add(const std::vector<float>& values) {
        Add(values.size());
        Bytes(values.data(), values.size() * sizeof(float));
    }
    std::uint64_t value() const;

    // The hash of a whole block, as the file keeps for its tiles.
    static std::uint64_t Of(const void* bytes, std::size_t count);

private:
    std::uint64_t state_ = 0x6a09e667f3bcc908ull;
    std::uint64_t count_ = 0;
};

// The build ids of the loaded modules (the program, shared libraries) that hold these
// functions, one after another; empty when any of them has none, as its code cannot be told
// from another build's.
std::string NavCodeBuildIds(const std::vector<const void*>& functions);

// Reads the tiles kept in `file` for `key` into `tiles` (whose former entries are dropped, not
// freed), in the order they were written, checking each against the grid of `tilesX` x
// `tilesZ` tiles; the caller owns their data. False with `why` (the file named) when the file is
// missing or cannot be used; `tiles` is empty then.
bool ReadNavTiles(const std::filesystem::path& file, std::uint64_t key, int tilesX, int tilesZ,
                  std::vector<NavTileData>& tiles, std::string& why);

// The tiles of a bake as the file keeps them, to be written once Detour has taken them.
std::vector<unsigned char> PackNavTiles(std::uint64_t key, const std::vector<NavTileData>& tiles);
// Writes packed tiles to `file` (making its folder); false with `why` when it cannot.
bool WriteNavTiles(const std::filesystem::path& file, const std::vector<unsigned char>& packed,
                   std::string& why);

}  // namespace engine

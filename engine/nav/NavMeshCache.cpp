// NavMeshCache: the key hash, the build ids of the baking code, and the tile file.
#include "engine/nav/NavMeshCache.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <elf.h>
#include <fmt/format.h>
#include <link.h>
#include <unistd.h>

#include <bit>
#include <cstring>
#include <fstream>
#include <set>
#include <system_error>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'D', 'O', 'S', 'N', 'A', 'V', 'M', '\n'};
// Bumped whenever the file's layout changes.
constexpr std::uint32_t kFormat = 1;

struct FileHeader {
    char magic[8];
    std::uint32_t format;
    std::uint32_t tileCount;
    std::uint64_t key;
    std::uint64_t payloadBytes;
    std::uint64_t payloadHash;
};
static_assert(sizeof(FileHeader) == 40);

struct TileHeader {
    std::int32_t x, z, size;
};

constexpr std::uint64_t kPrime1 = 0x9E3779B97F4A7C15ull;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;

std::uint64_t Round(std::uint64_t state, std::uint64_t word) {
    return std::rotl(state ^ (word * kPrime2), 31) * kPrime1;
}

// What a module found by address says of its build.
struct BuildIdSearch {
    std::uintptr_t address = 0;
    bool found = false;
    std::string id;
};

int SearchModule(dl_phdr_info* info, std::size_t, void* data) {
    auto* search = static_cast<BuildIdSearch*>(data);
    bool holds = false;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        const std::uintptr_t start = info->dlpi_addr + ph.p_vaddr;
        if (ph.p_type == PT_LOAD && search->address >= start &&
            search->address < start + ph.p_memsz)
            holds = true;
    }
    if (!holds) return 0;
    search->found = true;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_NOTE) continue;
        const char* p = reinterpret_cast<const char*>(info->dlpi_addr + ph.p_vaddr);
        const char* end = p + ph.p_memsz;
        while (p + sizeof(ElfW(Nhdr)) <= end) {
            const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(p);
            const char* name = p + sizeof(ElfW(Nhdr));
            const char* desc = name + ((note->n_namesz + 3u) & ~3u);
            const char* next = desc + ((note->n_descsz + 3u) & ~3u);
            if (next > end) break;
            if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 &&
                std::memcmp(name, "GNU", 4) == 0) {
                search->id.assign(desc, note->n_descsz);
                return 1;
            }
            p = next;
        }
    }
    return 1;
}

void Append(std::vector<unsigned char>& out, const void* bytes, std::size_t count) {
    const std::size_t at = out.size();
    out.resize(at + count);
    if (count) std::memcpy(out.data() + at, bytes, count);
}

void FreeTiles(std::vector<NavTileData>& tiles) {
    for (NavTileData& t : tiles) dtFree(t.data);
    tiles.clear();
}

}  // namespace

void NavBakeKey::Bytes(const void* bytes, std::size_t count) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    count_ += count;
    for (; count >= 8; p += 8, count -= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        state_ = Round(state_, word);
    }
    if (count == 0) return;
    std::uint64_t tail = static_cast<std::uint64_t>(count) << 56;
    std::memcpy(&tail, p, count);
    state_ = Round(state_, tail);
}

std::uint64_t NavBakeKey::value() const {
    std::uint64_t h = state_ ^ (count_ * kPrime2);
    h ^= h >> 30;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 31;
    return h;
}

std::uint64_t NavBakeKey::Of(const void* bytes, std::size_t count) {
    NavBakeKey key;
    key.Bytes(bytes, count);
    return key.value();
}

std::string NavCodeBuildIds(const std::vector<const void*>& functions) {
    std::string ids;
    for (const void* function : functions) {
        BuildIdSearch search;
        search.address = reinterpret_cast<std::uintptr_t>(function);
        dl_iterate_phdr(SearchModule, &search);
        if (!search.found || search.id.empty()) return {};
        ids += search.id;
    }
    return ids;
}

bool ReadNavTiles(const fs::path& file, std::uint64_t key, int tilesX, int tilesZ,
                  std::vector<NavTileData>& tiles, std::string& why) {
    tiles.clear();
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        why = fmt::format("{} does not exist", file.string());
        return false;
    }
    const std::streamoff length = in.tellg();
    std::vector<unsigned char> bytes(length > 0 ? static_cast<std::size_t>(length) : 0);
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()))) {
        why = fmt::format("{} cannot be read", file.string());
        return false;
    }
    auto refuse = [&](const std::string& reason) {
        FreeTiles(tiles);
        why = fmt::format("{} {}", file.string(), reason);
        return false;
    };
    FileHeader header;
    if (bytes.size() < sizeof header) return refuse("is too short to be a kept bake");
    std::memcpy(&header, bytes.data(), sizeof header);
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) return refuse("is not a kept bake");
    if (header.format != kFormat)
        return refuse(fmt::format("has the layout {}, not {}", header.format, kFormat));
    if (header.key != key) return refuse("was baked from other inputs or by another build");
    const unsigned char* payload = bytes.data() + sizeof header;
    const std::size_t payloadBytes = bytes.size() - sizeof header;
    if (header.payloadBytes != payloadBytes)
        return refuse(fmt::format("holds {} bytes of tiles, not the {} it says", payloadBytes,
                                  header.payloadBytes));
    if (NavBakeKey::Of(payload, payloadBytes) != header.payloadHash)
        return refuse("has garbled tiles (their hash does not match)");

    std::set<std::pair<int, int>> seen;
    std::size_t at = 0;
    for (std::uint32_t i = 0; i < header.tileCount; ++i) {
        TileHeader tile;
        if (payloadBytes - at < sizeof tile) return refuse("ends inside its tile list");
        std::memcpy(&tile, payload + at, sizeof tile);
        at += sizeof tile;
        if (tile.x < 0 || tile.x >= tilesX || tile.z < 0 || tile.z >= tilesZ ||
            !seen.insert({tile.x, tile.z}).second)
            return refuse(fmt::format("has a tile at ({}, {}) outside the {} x {} grid or twice",
                                      tile.x, tile.z, tilesX, tilesZ));
        if (tile.size < static_cast<std::int32_t>(sizeof(dtMeshHeader)) ||
            static_cast<std::size_t>(tile.size) > payloadBytes - at)
            return refuse(fmt::format("has a tile at ({}, {}) of a bad size", tile.x, tile.z));
        dtMeshHeader mesh;
        std::memcpy(&mesh, payload + at, sizeof mesh);
        if (mesh.magic != DT_NAVMESH_MAGIC || mesh.version != DT_NAVMESH_VERSION ||
            mesh.x != tile.x || mesh.y != tile.z || mesh.layer != 0)
            return refuse(fmt::format("has a tile at ({}, {}) that is no Detour tile of its place",
                                      tile.x, tile.z));
        auto* data = static_cast<unsigned char*>(
            dtAlloc(static_cast<std::size_t>(tile.size), DT_ALLOC_PERM));
        if (!data) return refuse("cannot be held in memory");
        std::memcpy(data, payload + at, static_cast<std::size_t>(tile.size));
        at += static_cast<std::size_t>(tile.size);
        tiles.push_back({tile.x, tile.z, data, tile.size, true});
    }
    if (at != payloadBytes) return refuse("has bytes after its last tile");
    return true;
}

std::vector<unsigned char> PackNavTiles(std::uint64_t key, const std::vector<NavTileData>& tiles) {
    std::vector<unsigned char> payload;
    std::uint32_t count = 0;
    for (const NavTileData& t : tiles) {
        if (!t.data) continue;
        const TileHeader tile{t.x, t.z, t.size};
        Append(payload, &tile, sizeof tile);
        Append(payload, t.data, static_cast<std::size_t>(t.size));
        ++count;
    }
    FileHeader header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.format = kFormat;
    header.tileCount = count;
    header.key = key;
    header.payloadBytes = payload.size();
    header.payloadHash = NavBakeKey::Of(payload.data(), payload.size());
    std::vector<unsigned char> packed;
    packed.reserve(sizeof header + payload.size());
    Append(packed, &header, sizeof header);
    Append(packed, payload.data(), payload.size());
    return packed;
}

bool WriteNavTiles(const fs::path& file, const std::vector<unsigned char>& packed,
                   std::string& why) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    fs::path temporary = file;
    temporary += fmt::format(".{}.tmp", static_cast<long>(getpid()));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(packed.data()),
                  static_cast<std::streamsize>(packed.size()));
        out.close();
        if (!out) {
            fs::remove(temporary, ec);
            why = fmt::format("{} cannot be written", temporary.string());
            return false;
        }
    }
    fs::rename(temporary, file, ec);
    if (ec) {
        why = fmt::format("{} cannot be put in place: {}", file.string(), ec.message());
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace engine

// KeptFile: the key hash, the build ids of loaded code, and the checked file of kept bytes.
#include "engine/core/KeptFile.h"

#include <elf.h>
#include <fmt/format.h>
#include <link.h>
#include <unistd.h>

#include <bit>
#include <cstring>
#include <fstream>
#include <system_error>
#include <utility>

#include "engine/core/FileBytes.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'D', 'O', 'S', 'K', 'E', 'P', 'T', '\n'};
// Bumped whenever the file's layout changes.
constexpr std::uint32_t kFormat = 1;

// Written and read as raw memory, so the order and width of these fields are the file's layout,
// with integers in the machine's own byte order. The kept bytes follow directly after it.
struct FileHeader {
    char magic[8];
    std::uint32_t format;
    std::uint32_t reserved;
    std::uint64_t key;
    std::uint64_t bytes;
    std::uint64_t bytesHash;
};
// 8 + 4 + 4 + 8 + 8 + 8 = 40: this holds only while the compiler adds no padding.
static_assert(sizeof(FileHeader) == 40);

constexpr std::uint64_t kPrime1 = 0x9E3779B97F4A7C15ull;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;

// The state is rotated and multiplied after each word, so the same words in another order give
// another result.
std::uint64_t Round(std::uint64_t state, std::uint64_t word) {
    return std::rotl(state ^ (word * kPrime2), 31) * kPrime1;
}

// What a module found by address says of its build.
struct BuildIdSearch {
    // The address is the input; the other two are results. A module can be found and still leave
    // the id empty.
    std::uintptr_t address = 0;
    bool found = false;
    std::string id;
};

// Callback for dl_iterate_phdr: returning 0 goes on to the next module, anything else ends the
// walk. The first loop asks whether a loaded segment of this module covers the address, the second
// searches its notes for the build id.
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
            // Name and descriptor are each padded to a multiple of 4: a size of 5 takes (5 + 3) &
            // ~3 = 8 bytes, a size of 20 stays 20. A note that would run past the segment ends the
            // scan of it.
            const char* desc = name + ((note->n_namesz + 3u) & ~3u);
            const char* next = desc + ((note->n_descsz + 3u) & ~3u);
            if (next > end) break;
            // The name size counts the terminating zero, hence 4 for "GNU", and the comparison
            // covers that zero too.
            if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 &&
                std::memcmp(name, "GNU", 4) == 0) {
                search->id.assign(desc, note->n_descsz);
                return 1;
            }
            p = next;
        }
    }
    // The right module has no build id; no later module needs asking, so the walk ends with the id
    // empty.
    return 1;
}

fs::path& FolderSetting() {
    static fs::path folder;
    return folder;
}

}  // namespace

// Takes whole 8-byte words, then the last 1 to 7 bytes as one tail. Each call closes its own tail,
// so how a stream is split matters: 12 bytes at once make a word and a tail, while 6 and 6 make
// two tails. Equal keys need the same sequence of calls.
void KeptKey::Bytes(const void* bytes, std::size_t count) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    count_ += count;
    for (; count >= 8; p += 8, count -= 8) {
        std::uint64_t word;
        // Copied rather than read through a cast, as the input may not be aligned for 64-bit
        // access.
        std::memcpy(&word, p, 8);
        state_ = Round(state_, word);
    }
    if (count == 0) return;
    // The top byte holds the tail's length, so one zero byte and two zero bytes give different
    // words. At most 7 bytes are copied in, which on a little-endian machine leaves that byte
    // intact: 01 02 03 becomes 0x0300000000030201.
    std::uint64_t tail = static_cast<std::uint64_t>(count) << 56;
    std::memcpy(&tail, p, count);
    state_ = Round(state_, tail);
}

// Mixes in the total length and scrambles a copy of the state, so more bytes can still be added
// afterwards.
std::uint64_t KeptKey::value() const {
    std::uint64_t h = state_ ^ (count_ * kPrime2);
    h ^= h >> 30;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 31;
    return h;
}

std::uint64_t KeptKey::Of(const void* bytes, std::size_t count) {
    KeptKey key;
    key.Bytes(bytes, count);
    return key.value();
}

std::string CodeBuildIds(const std::vector<const void*>& functions) {
    std::string ids;
    for (const void* function : functions) {
        BuildIdSearch search;
        search.address = reinterpret_cast<std::uintptr_t>(function);
        dl_iterate_phdr(SearchModule, &search);
        // One function without an id empties the whole result, so a caller never gets a partial
        // list.
        if (!search.found || search.id.empty()) return {};
        ids += search.id;
    }
    return ids;
}

void KeptFile::SetFolder(fs::path folder) {
    FolderSetting() = std::move(folder);
}

const fs::path& KeptFile::Folder() {
    return FolderSetting();
}

bool KeptFile::Read(const fs::path& file, std::uint64_t key, std::string& bytes, std::string& why) {
    std::string all;
    switch (ReadFileBytes(file.string(), all)) {
        case FileReadStatus::Read:
            break;
        case FileReadStatus::CannotOpen:
            why = fmt::format("{} does not exist", file.string());
            return false;
        case FileReadStatus::IsDirectory:
        case FileReadStatus::CannotRead:
            why = fmt::format("{} cannot be read", file.string());
            return false;
    }
    bytes.clear();
    auto refuse = [&](const std::string& reason) {
        why = fmt::format("{} {}", file.string(), reason);
        return false;
    };
    FileHeader header;
    // Must come before the copy below, which would otherwise read past the end of a short file.
    if (all.size() < sizeof header) return refuse("is too short to be a kept file");
    std::memcpy(&header, all.data(), sizeof header);
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) return refuse("is not a kept file");
    if (header.format != kFormat)
        return refuse(fmt::format("has the layout {}, not {}", header.format, kFormat));
    if (header.key != key) return refuse("was made from other inputs or by another build");
    // A 100-byte file holds 100 - 40 = 60 kept bytes. The size is compared before the hash, which
    // has to walk all of them.
    const std::size_t held = all.size() - sizeof header;
    if (header.bytes != held)
        return refuse(fmt::format("holds {} bytes, not the {} it says", held, header.bytes));
    if (KeptKey::Of(all.data() + sizeof header, held) != header.bytesHash)
        return refuse("is garbled (its bytes do not match their hash)");
    all.erase(0, sizeof header);
    bytes = std::move(all);
    return true;
}

bool KeptFile::Write(const fs::path& file, std::uint64_t key, std::string_view bytes,
                     std::string& why) {
    FileHeader header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.format = kFormat;
    header.key = key;
    header.bytes = bytes.size();
    header.bytesHash = KeptKey::Of(bytes.data(), bytes.size());
    std::error_code ec;
    // The error is not checked here: without the folder the temporary file cannot be opened, and
    // the stream test below reports that.
    fs::create_directories(file.parent_path(), ec);
    fs::path temporary = file;
    // The process id keeps programs running side by side from writing the same temporary file. It
    // lies beside the target, so the rename stays within one folder.
    temporary += fmt::format(".{}.tmp", static_cast<long>(getpid()));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffered bytes, so a write that fails only then still shows in the
        // test below.
        out.close();
        if (!out) {
            fs::remove(temporary, ec);
            why = fmt::format("{} cannot be written", temporary.string());
            return false;
        }
    }
    fs::rename(temporary, file, ec);
    if (ec) {
        // The message is built before the removal, which overwrites the error code.
        why = fmt::format("{} cannot be put in place: {}", file.string(), ec.message());
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace engine

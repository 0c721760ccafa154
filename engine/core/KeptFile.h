// KeptFile: bytes the game can make again but would rather not at every start (a scene's
// navigation bake, a long sound converted for the audio device), kept in a file between runs.
//
// A kept file holds its bytes under a key: a hash (KeptKey) of everything they were made from,
// the builds of the code that made them included (CodeBuildIds), so that they are taken only
// where making them again would give the very same bytes. A file is never trusted: one of another
// kind, layout or key, a short one or one whose bytes do not match their hash is refused with
// the reason, and the caller makes its bytes anew. Writes go to a temporary file renamed into
// place, so runs side by side never see half a file. The folder is set by the program
// (SetFolder); without one nothing is kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// A 64-bit hash of a stream of bytes, the same on every run of the same build. Values are
// added as their bytes: numbers, enums and arrays of them, which have no padding.
class KeptKey {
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
    void Add(std::string_view text) {
        Add(text.size());
        Bytes(text.data(), text.size());
    }
    std::uint64_t value() const;

    // The hash of a whole block, as a kept file holds for its bytes.
    static std::uint64_t Of(const void* bytes, std::size_t count);

private:
    std::uint64_t state_ = 0x6a09e667f3bcc908ull;
    std::uint64_t count_ = 0;
};

// The build ids of the loaded modules (the program, shared libraries) that hold these
// functions, one after another; empty when any of them has none, as its code cannot be told
// from another build's.
std::string CodeBuildIds(const std::vector<const void*>& functions);

class KeptFile {
public:
    // The folder kept files go in (each kind in a folder of its own); empty keeps none.
    static void SetFolder(std::filesystem::path folder);
    static const std::filesystem::path& Folder();

    // Reads the bytes kept in `file` for `key`. False with `why` (the file named) when the file
    // is missing or cannot be used; `bytes` is empty then.
    static bool Read(const std::filesystem::path& file, std::uint64_t key, std::string& bytes,
                     std::string& why);
    // Keeps `bytes` in `file` under `key` (making its folder); false with `why` when it cannot.
    static bool Write(const std::filesystem::path& file, std::uint64_t key, std::string_view bytes,
                      std::string& why);
};

}  // namespace engine

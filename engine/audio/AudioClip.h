// AudioClip: a sound named by its file, data/audio/<name>.wav. Scene files write it as the name;
// the sound manager loads and caches the samples on first play.
#pragma once

#include <string>

#include "engine/core/Reflect.h"

namespace engine {

struct AudioClip {
    std::string name;

    AudioClip() = default;
    AudioClip(std::string clipName) : name(std::move(clipName)) {}
    AudioClip(const char* clipName) : name(clipName) {}

    bool empty() const { return name.empty(); }
    bool operator==(const AudioClip&) const = default;
};

template <>
struct FieldCodec<AudioClip> : ValueCopy<AudioClip> {
    static void Read(AudioClip& v, const Json& j, ReadContext&) {
        if (j.is_null()) {
            v.name.clear();
            return;
        }
        if (!j.is_string()) throw FieldError("expected a clip name, got " + j.dump());
        v.name = j.get<std::string>();
    }
    static Json Write(const AudioClip& v, WriteContext&) {
        if (v.name.empty()) return nullptr;
        return v.name;
    }
};

template <>
struct AssetOfType<AudioClip> {
    static constexpr AssetKind value = AssetKind::Sound;
};

}  // namespace engine

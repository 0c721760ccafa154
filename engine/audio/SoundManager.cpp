// The sound manager over SDL2_mixer: every sound is a chunk on its own mixer channel, and each
// channel remembers which handle owns it, so a stale handle can never stop a newer sound.
#include "engine/audio/SoundManager.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Excerpt.h"
#include "engine/core/FileBytes.h"
#include "engine/core/KeptFile.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

constexpr int firstChannelCount = 32;
// Clips whose file is at least this large (a few seconds of sound) are kept converted.
constexpr std::size_t kKeptClipFileBytes = 128 * 1024;
constexpr int maxChannelCount = 512;

struct Voice {
    uint64_t id = 0;  // 0: the channel has no sound of ours
    SoundTrack track = SoundTrack::Effect;
    float volume = 1.0f;  // requested volume times the preset, before muting
    Vector3 position;
    Ref<Transform> follow;
};

enum class DeviceState { Closed, Open, Silent };

struct AudioState {
    DeviceState device = DeviceState::Closed;
    SoundManager::DeviceOpener opener;
    std::array<PlayOptions, 3> presets{PlayOptions{1.0f, true}, PlayOptions{}, PlayOptions{}};
    std::array<bool, 3> muted{};
    std::array<int, 3> started{};
    std::unordered_map<std::string, Mix_Chunk*> clips;  // null: the clip failed to load
    std::vector<Voice> voices;                          // by mixer channel
    uint64_t nextId = 1;
    int followHook = -1;
};

AudioState& S() {
    static AudioState s;
    return s;
}

size_t Index(SoundTrack track) {
    return static_cast<size_t>(track);
}

bool OpenRealDevice(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void ApplyVolume(int channel) {
    AudioState& s = S();
    const Voice& v = s.voices[static_cast<size_t>(channel)];
    Mix_Volume(channel, s.muted[Index(v.track)] ? 0 : MixerVolume(v.volume));
}

// The channel of a handle's sound while it still plays.
int ChannelOf(SoundHandle handle) {
    AudioState& s = S();
    if (!handle || s.device != DeviceState::Open) return -1;
    for (size_t ch = 0; ch < s.voices.size(); ++ch) {
        if (s.voices[ch].id != handle.id) continue;
        if (Mix_Playing(static_cast<int>(ch)) == 0) return -1;
        return static_cast<int>(ch);
    }
    return -1;
}

void FollowTransforms() {
    for (Voice& v : S().voices)
        if (Transform* t = v.follow.get()) v.position = t->position();
}

std::string ClipError(const std::string& name, const std::string& path, const char* reason) {
    return fmt::format("Sound clip \"{}\" cannot be loaded from {}: {}", Excerpt(name),
                       Excerpt(path, kPathExcerptBytes), reason);
}

// The key of a clip converted for the open device: the file's bytes, the device's format and
// the builds of the code that converts; 0 when that code's build cannot be told.
std::uint64_t KeptClipKey(const std::string& fileBytes) {
    static const std::string code =
        CodeBuildIds({reinterpret_cast<const void*>(&Mix_LoadWAV_RW),
                      reinterpret_cast<const void*>(&SDL_ConvertAudio)});
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (code.empty() || !Mix_QuerySpec(&frequency, &format, &channels)) return 0;
    KeptKey key;
    key.Add(std::string_view("sound"));
    key.Add(std::string_view(code));
    key.Add(frequency);
    key.Add(format);
    key.Add(channels);
    key.Add(std::string_view(fileBytes));
    return key.value();
}

std::filesystem::path KeptClipFile(const std::string& name) {
    std::string file = name;
    std::replace(file.begin(), file.end(), '/', '_');
    return KeptFile::Folder() / "sounds" / (file + ".pcm");
}

// The clip as an earlier run converted it for this device; null when none is kept for it.
Mix_Chunk* ReadKeptClip(const std::string& name, std::uint64_t key) {
    std::string samples, why;
    if (!KeptFile::Read(KeptClipFile(name), key, samples, why) || samples.empty()) {
        Log::Info(fmt::format("Sound clip \"{}\": no kept conversion to use: {}; converting",
                              Excerpt(name), why));
        return nullptr;
    }
    auto* buffer = static_cast<Uint8*>(SDL_malloc(samples.size()));
    if (!buffer) return nullptr;
    std::memcpy(buffer, samples.data(), samples.size());
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(buffer, static_cast<Uint32>(samples.size()));
    if (!chunk) {
        SDL_free(buffer);
        return nullptr;
    }
    chunk->allocated = 1;  // freed with the chunk, as the samples of a converted clip are
    return chunk;
}

Mix_Chunk* LoadClip(const std::string& name) {
    AudioState& s = S();
    if (auto it = s.clips.find(name); it != s.clips.end()) return it->second;
    std::string path = SoundManager::ClipPath(name);
    // A long clip is kept as converted for the device, the music above all (converting its
    // 8 s takes 15 ms or more); short ones convert in less time than a kept file is checked.
    std::string fileBytes;
    std::uint64_t key = 0;
    if (!KeptFile::Folder().empty() && ReadFileBytes(path, fileBytes) == FileReadStatus::Read &&
        fileBytes.size() >= kKeptClipFileBytes)
        key = KeptClipKey(fileBytes);
    Mix_Chunk* chunk = key ? ReadKeptClip(name, key) : nullptr;
    const bool kept = chunk != nullptr;
    if (!chunk) {
        chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) Log::Error(ClipError(name, path, Mix_GetError()));
    }
    // SDL converts a clip to the device's format in a buffer sized for the worst case and keeps
    // it whole: the music's 8 s kept 5.6 MB for 1.4 MB of sound. Only `alen` bytes are played.
    if (chunk && !kept && chunk->allocated && chunk->alen > 0)
        if (void* fitted = SDL_realloc(chunk->abuf, chunk->alen))
            chunk->abuf = static_cast<Uint8*>(fitted);
    if (std::string why;
        chunk && key && !kept &&
        !KeptFile::Write(KeptClipFile(name), key,
                         std::string_view(reinterpret_cast<const char*>(chunk->abuf), chunk->alen),
                         why))
        Log::Warning(fmt::format("Sound clip \"{}\": its conversion cannot be kept: {}",
                                 Excerpt(name), why));
    s.clips.emplace(name, chunk);  // a failure is kept too, so it is reported once
    return chunk;
}

// A channel with nothing playing, growing the mixer's channel count when all are busy; -1 when
// the count is at its limit.
int FreeChannel() {
    AudioState& s = S();
    for (size_t ch = 0; ch < s.voices.size(); ++ch)
        if (Mix_Playing(static_cast<int>(ch)) == 0) return static_cast<int>(ch);
    int count = static_cast<int>(s.voices.size());
    if (count >= maxChannelCount) return -1;
    int more = std::min(maxChannelCount, count * 2);
    Mix_AllocateChannels(more);
    s.voices.resize(static_cast<size_t>(more));
    return count;
}

}  // namespace

bool SoundManager::Open() {
    AudioState& s = S();
    if (s.device == DeviceState::Open) return true;
    if (s.device == DeviceState::Silent) return false;
    std::string error;
    bool ok = s.opener ? s.opener(error) : OpenRealDevice(error);
    if (!ok) {
        s.device = DeviceState::Silent;
        Log::Warning(fmt::format("No audio device, the game runs silent: {}", error));
        return false;
    }
    s.device = DeviceState::Open;
    Mix_AllocateChannels(firstChannelCount);
    s.voices.assign(firstChannelCount, Voice{});
    s.followHook = Engine::AddStageHook(FrameStage::Simulation, FollowTransforms);
    return true;
}

bool SoundManager::IsOpen() {
    return S().device == DeviceState::Open;
}

bool SoundManager::IsSilent() {
    return S().device == DeviceState::Silent;
}

void SoundManager::Shutdown() {
    AudioState& s = S();
    if (s.device == DeviceState::Open) {
        Mix_HaltChannel(-1);
        for (auto& [name, chunk] : s.clips)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (s.followHook >= 0) Engine::RemoveStageHook(s.followHook);
    SoundManager::DeviceOpener opener = std::move(s.opener);
    s = AudioState{};
    s.opener = std::move(opener);
}

void SoundManager::SetPreset(SoundTrack track, PlayOptions options) {
    S().presets[Index(track)] = options;
}

PlayOptions SoundManager::Preset(SoundTrack track) {
    return S().presets[Index(track)];
}

SoundHandle SoundManager::Play(const AudioClip& clip, SoundTrack track, float volume,
                               Vector3 position, Transform* followTransform, bool loop) {
    if (clip.empty() || !Open()) return {};
    Mix_Chunk* chunk = LoadClip(clip.name);
    if (!chunk) return {};
    AudioState& s = S();
    int channel = FreeChannel();
    if (channel < 0) {
        Log::Warning(fmt::format("Sound \"{}\" not played: all {} channels are busy", clip.name,
                                 maxChannelCount));
        return {};
    }
    Voice& v = s.voices[static_cast<size_t>(channel)];
    v = Voice{};
    v.track = track;
    const PlayOptions& preset = s.presets[Index(track)];
    v.volume = volume * preset.volume;
    v.follow = followTransform;
    v.position = followTransform ? followTransform->position() : position;
    // The volume is set before the start so a muted track never lets a first buffer through.
    ApplyVolume(channel);
    if (Mix_PlayChannel(channel, chunk, loop || preset.loop ? -1 : 0) < 0) {
        Log::Warning(fmt::format("Sound \"{}\" not played: {}", clip.name, Mix_GetError()));
        v = Voice{};
        return {};
    }
    v.id = s.nextId++;
    ++s.started[Index(track)];
    return SoundHandle{v.id};
}

bool SoundManager::Preload(const AudioClip& clip) {
    return !clip.empty() && Open() && LoadClip(clip.name) != nullptr;
}

void SoundManager::Stop(SoundHandle handle) {
    int channel = ChannelOf(handle);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    S().voices[static_cast<size_t>(channel)] = Voice{};
}

void SoundManager::StopTrack(SoundTrack track) {
    AudioState& s = S();
    if (s.device != DeviceState::Open) return;
    for (size_t ch = 0; ch < s.voices.size(); ++ch) {
        if (s.voices[ch].id == 0 || s.voices[ch].track != track) continue;
        Mix_HaltChannel(static_cast<int>(ch));
        s.voices[ch] = Voice{};
    }
}

void SoundManager::MuteTrack(SoundTrack track) {
    AudioState& s = S();
    s.muted[Index(track)] = true;
    if (s.device != DeviceState::Open) return;
    for (size_t ch = 0; ch < s.voices.size(); ++ch)
        if (s.voices[ch].id != 0 && s.voices[ch].track == track) ApplyVolume(static_cast<int>(ch));
}

void SoundManager::UnmuteTrack(SoundTrack track) {
    AudioState& s = S();
    s.muted[Index(track)] = false;
    if (s.device != DeviceState::Open) return;
    for (size_t ch = 0; ch < s.voices.size(); ++ch)
        if (s.voices[ch].id != 0 && s.voices[ch].track == track) ApplyVolume(static_cast<int>(ch));
}

bool SoundManager::IsTrackMuted(SoundTrack track) {
    return S().muted[Index(track)];
}

bool SoundManager::IsPlaying(SoundHandle handle) {
    return ChannelOf(handle) >= 0;
}

int SoundManager::PlayingCount(SoundTrack track) {
    AudioState& s = S();
    if (s.device != DeviceState::Open) return 0;
    int count = 0;
    for (size_t ch = 0; ch < s.voices.size(); ++ch)
        if (s.voices[ch].id != 0 && s.voices[ch].track == track &&
            Mix_Playing(static_cast<int>(ch)) != 0)
            ++count;
    return count;
}

int SoundManager::StartedCount(SoundTrack track) {
    return S().started[Index(track)];
}

float SoundManager::MixedVolume(SoundHandle handle) {
    int channel = ChannelOf(handle);
    if (channel < 0) return -1.0f;
    return static_cast<float>(Mix_Volume(channel, -1)) / MIX_MAX_VOLUME;
}

Vector3 SoundManager::SoundPosition(SoundHandle handle) {
    AudioState& s = S();
    if (!handle) return {};
    for (const Voice& v : s.voices)
        if (v.id == handle.id) return v.position;
    return {};
}

std::string_view SoundManager::ClipSamples(const std::string& name) {
    AudioState& s = S();
    auto it = s.clips.find(name);
    if (it == s.clips.end() || !it->second) return {};
    return {reinterpret_cast<const char*>(it->second->abuf), it->second->alen};
}

std::string SoundManager::ClipPath(const std::string& name) {
    return Paths::Data("audio/" + name + ".wav");
}

bool SoundManager::CanLoad(const AudioClip& clip, std::string& error) {
    const std::string path = ClipPath(clip.name);
    SDL_AudioSpec spec;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &samples, &length)) {
        error = ClipError(clip.name, path, SDL_GetError());
        return false;
    }
    SDL_FreeWAV(samples);
    return true;
}

void SoundManager::SetDeviceOpenerForTests(DeviceOpener opener) {
    S().opener = std::move(opener);
}

}  // namespace engine

// SoundManager: plays clips on three tracks (music, effects, UI), each with its own play options,
// over SDL2_mixer. Every play returns a handle for stopping that one sound; tracks are muted and
// unmuted as a whole. Without an audio device the game runs silent after a single warning.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

namespace engine {

class Transform;

enum class SoundTrack { Music, Effect, UI };

// The preset a track applies to every sound played on it.
struct PlayOptions {
    float volume = 1.0f;  // multiplies the volume given to Play
    bool loop = false;    // every sound of the track loops, whatever Play asks
};

// Names one played sound. Empty when nothing was played.
struct SoundHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SoundHandle&) const = default;
};

class SoundManager {
public:
    // Opens the audio device if it is not open yet (Play does so by itself). False when the game
    // runs silent; the warning is given the first time only.
    static bool Open();
    static bool IsOpen();
    static bool IsSilent();
    // Stops every sound, frees the clips and closes the device; the next Play opens it again.
    static void Shutdown();

    // Defaults: music loops, effects and UI sounds play once; all at full volume.
    static void SetPreset(SoundTrack track, PlayOptions options);
    static PlayOptions Preset(SoundTrack track);

    // Plays `clip` on `track` at `volume` (0 to 1, times the track's preset). The sound sits at
    // `position`, or follows `followTransform` while that object lives. A muted track plays the
    // sound silently, so unmuting brings it back.
    static SoundHandle Play(const AudioClip& clip, SoundTrack track, float volume = 1.0f,
                            Vector3 position = {}, Transform* followTransform = nullptr,
                            bool loop = false);
    // Loads and keeps the clip's samples without playing it (opening the device if needed), so
    // that its first Play does not wait for the file: false when the game runs silent or the
    // clip cannot be loaded (reported once, as by Play).
    static bool Preload(const AudioClip& clip);
    // Stops that sound; a finished, stopped or unknown handle does nothing.
    static void Stop(SoundHandle handle);
    static void StopTrack(SoundTrack track);

    static void MuteTrack(SoundTrack track);
    static void UnmuteTrack(SoundTrack track);
    static bool IsTrackMuted(SoundTrack track);

    static bool IsPlaying(SoundHandle handle);
    // Sounds of the track still playing now.
    static int PlayingCount(SoundTrack track);
    // Sounds started on the track since the device opened (muted ones included).
    static int StartedCount(SoundTrack track);
    // The volume the mixer applies to the sound (0 to 1), or -1 when it does not play.
    static float MixedVolume(SoundHandle handle);
    // Where the sound is: its position, or the followed object's last known position.
    static Vector3 SoundPosition(SoundHandle handle);

    // The samples of a loaded clip as the mixer plays them; empty when it is not loaded.
    static std::string_view ClipSamples(const std::string& name);

    // data/audio/<name>.wav; a clip of a few seconds or more is kept converted for the device
    // (sounds/<name>.pcm, KeptFile) and taken as kept while its file, the device's format and
    // the build stay the same.
    static std::string ClipPath(const std::string& name);
    // Reads the clip's file without opening a device (the data check does): false, with the
    // reason naming the file, when it is missing or not a WAV sound.
    static bool CanLoad(const AudioClip& clip, std::string& error);

    // Replaces the device open for tests: returning false with `error` set simulates a machine
    // without a device (returning true means the function opened the mixer itself). An empty
    // function restores the real open.
    using DeviceOpener = std::function<bool(std::string& error)>;
    static void SetDeviceOpenerForTests(DeviceOpener opener);
};

}  // namespace engine

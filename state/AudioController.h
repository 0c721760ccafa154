// AudioController: the game's one door to sound and vibration. Applies the player's saved
// switches to the sound manager's tracks and the haptics switch, and plays clips on the right
// track; every UI sound is followed by a light vibration.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Math.h"
#include "state/AudioData.h"

namespace engine {
class Transform;
}

class AudioController {
public:
    // Applies the saved music, sound and vibration switches, then starts `audioData.bgm` and
    // loads `audioData.Reception_bgm`. The world start-up calls it once with its own AudioData.
    static void Init(float volume, const AudioData& audioData);

    // These change only the tracks and the haptics switch; the caller saves the switch.
    static void SetMusicState(bool isMusicOn);
    static void SetSoundState(bool isSoundOn);
    static void SetVibrationState(bool isVibrateOn);

    // Replaces whatever plays on the music track.
    static void PlayBgm(const engine::AudioClip& clip, float volume);
    static engine::SoundHandle PlaySfx(const engine::AudioClip& clip, engine::Vector3 location = {},
                                       engine::Transform* attachToTransform = nullptr,
                                       bool isLoop = false);
    static void StopAudio(engine::SoundHandle audioSource);
    static void PlayUI(const engine::AudioClip& clip);
    static void VibrateDefault();
};

// AudioController over the engine's sound manager and haptics.
#include "state/AudioController.h"

#include "engine/audio/Haptics.h"
#include "state/GameData.h"

using engine::SoundManager;
using engine::SoundTrack;

// Applies the saved switches before any clip starts, so that music the player has turned off is
// not heard at launch. Music has a track of its own, while effects and interface clips use two
// tracks behind one switch. The setters act on tracks rather than clips, so the play methods start
// their clips without looking at the saved switches.
void AudioController::Init(float volume, const AudioData& audioData) {
    SetMusicState(GameData::IsMusicOn());
    SetSoundState(GameData::IsSfxOn());
    SetVibrationState(GameData::IsVibrationOn());
    PlayBgm(audioData.bgm, volume);
    // Loaded now, so that a reception's start does not wait for its music's file.
    SoundManager::Preload(audioData.Reception_bgm);
}

void AudioController::SetMusicState(bool isMusicOn) {
    if (isMusicOn)
        SoundManager::UnmuteTrack(SoundTrack::Music);
    else
        SoundManager::MuteTrack(SoundTrack::Music);
}

void AudioController::SetSoundState(bool isSoundOn) {
    for (SoundTrack track : {SoundTrack::Effect, SoundTrack::UI}) {
        if (isSoundOn)
            SoundManager::UnmuteTrack(track);
        else
            SoundManager::MuteTrack(track);
    }
}

void AudioController::SetVibrationState(bool isVibrateOn) {
    engine::Haptics::SetHapticsActive(isVibrateOn);
}

void AudioController::PlayBgm(const engine::AudioClip& clip, float volume) {
    SoundManager::StopTrack(SoundTrack::Music);
    SoundManager::Play(clip, SoundTrack::Music, volume);
}

// The volume is fixed at 1 on the effect track. Keep the returned handle when isLoop is true: a
// looping clip does not end by itself, and StopAudio needs the handle to stop it.
engine::SoundHandle AudioController::PlaySfx(const engine::AudioClip& clip,
                                             engine::Vector3 location,
                                             engine::Transform* attachToTransform, bool isLoop) {
    return SoundManager::Play(clip, SoundTrack::Effect, 1.0f, location, attachToTransform, isLoop);
}

void AudioController::StopAudio(engine::SoundHandle audioSource) {
    SoundManager::Stop(audioSource);
}

void AudioController::PlayUI(const engine::AudioClip& clip) {
    SoundManager::Play(clip, SoundTrack::UI);
    VibrateDefault();
}

void AudioController::VibrateDefault() {
    engine::Haptics::Play(engine::HapticPreset::LightImpact);
}

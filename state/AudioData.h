// AudioData: the game's clips, one field per use. The world manager holds one; callers take the
// clip from it and hand it to AudioController. Each default names the clip's file in data/audio/.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Reflect.h"

struct AudioData {
    engine::AudioClip bgm{"bgm"};
    engine::AudioClip UI_button{"UI_button"};
    engine::AudioClip UI_star{"UI_star"};
    engine::AudioClip UI_skill{"UI_skill"};
    engine::AudioClip Effect_car_spawn{"Effect_car_spawn"};
    engine::AudioClip Effect_siren_wail{"Effect_siren_wail"};
    engine::AudioClip Effect_car_intercept{"Effect_car_intercept"};
    engine::AudioClip Effect_cash_fly{"Effect_cash_fly"};
    engine::AudioClip Effect_enemy_spawn{"Effect_enemy_spawn"};
    engine::AudioClip Effect_enemy_disappear{"Effect_enemy_disappear"};
    engine::AudioClip Effect_station_unlock{"Effect_station_unlock"};
    engine::AudioClip Reception_bgm{"Reception_bgm"};
    // The reception dialogue's voices.
    std::vector<engine::AudioClip> speak{"speak_0", "speak_1", "speak_2", "speak_3"};

    static void Reflect(engine::Fields<AudioData>& f) {
        f("bgm", &AudioData::bgm);
        f("UI_button", &AudioData::UI_button);
        f("UI_star", &AudioData::UI_star);
        f("UI_skill", &AudioData::UI_skill);
        f("Effect_car_spawn", &AudioData::Effect_car_spawn);
        f("Effect_siren_wail", &AudioData::Effect_siren_wail);
        f("Effect_car_intercept", &AudioData::Effect_car_intercept);
        f("Effect_cash_fly", &AudioData::Effect_cash_fly);
        f("Effect_enemy_spawn", &AudioData::Effect_enemy_spawn);
        f("Effect_enemy_disappear", &AudioData::Effect_enemy_disappear);
        f("Effect_station_unlock", &AudioData::Effect_station_unlock);
        f("Reception_bgm", &AudioData::Reception_bgm);
        f("speak", &AudioData::speak);
    }
};

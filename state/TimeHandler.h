// TimeHandler: counts the time played in the main scene. Every minute of game time, and when the
// application loses focus or quits, it saves the offline timestamp and the total play time.
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"

class TimeHandler : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<TimeHandler>& f) { f("_interval", &TimeHandler::_interval); }

    float _curT = 0;
    float _interval = 60;
    std::int32_t totalPlayTime_Start = 0;
    float playTime = 0;

protected:
    void Start() override;
    void Update() override;
    // Saved here too, so time in the game is never paid later as time away and the minutes of a
    // session that ends between two ticks are kept.
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

private:
    void SavePlayTime();

    // A focus or quit message before Start would save a total without its loaded base.
    bool counting_ = false;
};

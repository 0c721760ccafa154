// The play-time counter: saves follow game time, the play time itself counts real time.
#include "state/TimeHandler.h"

#include "engine/core/Time.h"
#include "state/GameData.h"

void TimeHandler::Start() {
    // Read once as the base, since SavePlayTime overwrites the stored total during the session.
    totalPlayTime_Start = GameData::TotalPlayTime();
    playTime = 0;
    counting_ = true;
}

void TimeHandler::Update() {
    _curT += engine::Time::deltaTime();
    playTime += engine::Time::unscaledDeltaTime();
    if (_curT >= _interval) {
        _curT = 0;
        SavePlayTime();
    }
}

void TimeHandler::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) SavePlayTime();
}

void TimeHandler::OnApplicationQuit() {
    SavePlayTime();
}

void TimeHandler::SavePlayTime() {
    if (!counting_) return;
    GameData::SaveOfflineTimestamp();
    // Base plus session, not an increment, so repeated saves do not count a minute twice: base 10
    // and 150 seconds give 10 + 2 = 12, the half minute cut off.
    GameData::SaveTotalPlayTime(totalPlayTime_Start + static_cast<std::int32_t>(playTime / 60));
}

ENGINE_REGISTER_COMPONENT(TimeHandler)

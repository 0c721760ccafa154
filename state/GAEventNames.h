// GAEventNames: the texts of the game's analytics design events, built in one place so every
// sender spells them alike.
#pragma once

#include <cstdint>
#include <string>

class GAEventNames {
public:
    // "game:Area{area}:Room{station}:Unlock:totalTime"
    static std::string Unlock(std::int32_t areaId, std::int32_t stationId);
    // "game:Area{area}:Room{room}:Star{level}:totalTime"
    static std::string Star(std::int32_t areaId, std::int32_t roomId, std::int32_t level);
    // "meeting:Area{area}:Room{room}:mainGroup_{group}:totalTime"
    static std::string Meeting(std::int32_t areaId, std::int32_t roomId, std::int32_t mainGroupId);
    // "guide:stage:{stage}:guide_{step}:totalTime", stage "open", "file" or "meeting".
    static std::string Guide(const std::string& stage, std::int32_t step);
};

// The design event names.
#include "state/GAEventNames.h"

#include <fmt/format.h>

// Fills fixed, colon-separated patterns and sends nothing itself. The ids are all plain integers,
// so swapped arguments still compile and yield a valid-looking name: Unlock(1, 2) gives
// "game:Area1:Room2:Unlock:totalTime", with the station id in the Room place.
std::string GAEventNames::Unlock(std::int32_t areaId, std::int32_t stationId) {
    return fmt::format("game:Area{}:Room{}:Unlock:totalTime", areaId, stationId);
}

std::string GAEventNames::Star(std::int32_t areaId, std::int32_t roomId, std::int32_t level) {
    return fmt::format("game:Area{}:Room{}:Star{}:totalTime", areaId, roomId, level);
}

std::string GAEventNames::Meeting(std::int32_t areaId, std::int32_t roomId,
                                  std::int32_t mainGroupId) {
    return fmt::format("meeting:Area{}:Room{}:mainGroup_{}:totalTime", areaId, roomId, mainGroupId);
}

std::string GAEventNames::Guide(const std::string& stage, std::int32_t step) {
    return fmt::format("guide:stage:{}:guide_{}:totalTime", stage, step);
}

// LevelUpType: the kind of upgrade one row of the station upgrade panel buys, and the station
// level, price and action it stands for.
#pragma once

#include <cstdint>

enum class LevelUpType : std::int32_t {
    Income = 0,             // the main level: income per cycle
    Time = 1,               // a shorter work cycle (rooms)
    Position = 2,           // one more work place
    File = 3,               // more documents per minute
    SecretaryCapacity = 4,  // more folders a secretary carries
    SecretaryPosition = 5,  // one more secretary (the position level of station 1)
};

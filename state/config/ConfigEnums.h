// Enumerations that appear as columns of the configuration tables, with the value range the
// table loader accepts for each.
#pragma once

#include <cstdint>

// What a station is: an office (None) or a kind of room; also a character's target.
enum class RoomType : std::int32_t {
    None = 0,
    Toilet = 1,
    Lounge = 2,
    MeetingRoom = 3,
    Gym = 4,
    ReceptionRooom = 5,
    Canteen = 6,
    President = 7,
};

enum class TaskType : std::int32_t {
    None = 0,
    Unlock = 1,
    LevelUp = 2,
    Arrest = 3,
    Skill = 4,
};

// Kinds of reward and effect.
enum class ItemTypes : std::int32_t {
    None = 0,
    Money = 1,
    Gem = 2,
    Approval = 3,
};

// Tables write enumerations as integers; these are the values a column may hold.
template <class E>
struct ConfigEnumInfo;

template <>
struct ConfigEnumInfo<RoomType> {
    static constexpr const char* name = "RoomType";
    static constexpr std::int32_t first = 0;
    static constexpr std::int32_t last = 7;
};

template <>
struct ConfigEnumInfo<TaskType> {
    static constexpr const char* name = "TaskType";
    static constexpr std::int32_t first = 0;
    static constexpr std::int32_t last = 4;
};

template <>
struct ConfigEnumInfo<ItemTypes> {
    static constexpr const char* name = "ItemTypes";
    static constexpr std::int32_t first = 0;
    static constexpr std::int32_t last = 3;
};

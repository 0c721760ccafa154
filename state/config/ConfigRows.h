// The row records of the configuration tables and the table types holding them. Each record's
// fields are its table's columns in order, `id` first; Reflect lists them once for the loader,
// the writer and the validator. Money columns are integer pairs X and X_ten (mantissa, exponent);
// ColumnMoney turns a pair into the amount.
#pragma once

#include <cstdint>
#include <string>

#include "state/Money.h"
#include "state/config/ConfigEnums.h"
#include "state/config/ConfigFields.h"
#include "state/config/ConfigTable.h"

inline Money ColumnMoney(std::int32_t value, std::int32_t ten) {
    return Money(static_cast<float>(value), ten);
}

// The levels of one station (every station has its own table); row id k serves level k.
struct Office_Level_Entity {
    std::int32_t id = 0;
    std::int32_t income = 0;
    std::int32_t income_ten = 0;
    std::int32_t cost = 0;
    std::int32_t cost_ten = 0;
    float time = 0;
    std::int32_t time_cost = 0;
    std::int32_t time_cost_ten = 0;
    std::int32_t position = 0;
    std::int32_t position_cost = 0;
    std::int32_t position_cost_ten = 0;
    float file = 0;
    std::int32_t file_cost = 0;
    std::int32_t file_cost_ten = 0;

    static void Reflect(ConfigFields<Office_Level_Entity>& f) {
        using R = Office_Level_Entity;
        f("id", &R::id);
        f("income", &R::income).AtLeast(0);
        f("income_ten", &R::income_ten);
        f("cost", &R::cost).AtLeast(0);
        f("cost_ten", &R::cost_ten);
        // A zero time, position or file marks the first level that upgrade cannot reach.
        f("time", &R::time).AtLeast(0);
        f("time_cost", &R::time_cost).AtLeast(0);
        f("time_cost_ten", &R::time_cost_ten);
        f("position", &R::position).AtLeast(0);
        f("position_cost", &R::position_cost).AtLeast(0);
        f("position_cost_ten", &R::position_cost_ten);
        f("file", &R::file).AtLeast(0);
        f("file_cost", &R::file_cost).AtLeast(0);
        f("file_cost_ten", &R::file_cost_ten);
    }
};

// The levels of the secretary station (station 1).
struct Staff_Level_Entity {
    std::int32_t id = 0;
    std::int32_t capacity = 0;
    std::int32_t capacity_cost = 0;
    std::int32_t capacity_cost_ten = 0;
    std::int32_t position = 0;
    std::int32_t position_cost = 0;
    std::int32_t position_cost_ten = 0;

    static void Reflect(ConfigFields<Staff_Level_Entity>& f) {
        using R = Staff_Level_Entity;
        f("id", &R::id);
        // Every capacity level up to the last row can be bought, and a secretary that carries
        // nothing would never empty a pile.
        f("capacity", &R::capacity).AtLeast(1);
        f("capacity_cost", &R::capacity_cost).AtLeast(0);
        f("capacity_cost_ten", &R::capacity_cost_ten);
        f("position", &R::position).AtLeast(0);
        f("position_cost", &R::position_cost).AtLeast(0);
        f("position_cost_ten", &R::position_cost_ten);
    }
};

// Price factors by station level.
struct Level_Entity {
    std::int32_t id = 0;
    std::int32_t cost = 0;
    std::int32_t cost_ten = 0;
    std::int32_t income = 0;
    std::int32_t income_ten = 0;

    static void Reflect(ConfigFields<Level_Entity>& f) {
        using R = Level_Entity;
        f("id", &R::id);
        f("cost", &R::cost).AtLeast(0);
        f("cost_ten", &R::cost_ten);
        f("income", &R::income).AtLeast(0);
        f("income_ten", &R::income_ten);
    }
};

// The president's office has its own price factors, in the same columns.
using Level_President_Entity = Level_Entity;

// Star `id` is reached from station level `level`.
struct Star_Entity {
    std::int32_t id = 0;
    std::int32_t level = 0;
    std::int32_t income = 0;
    std::int32_t car = 0;

    static void Reflect(ConfigFields<Star_Entity>& f) {
        using R = Star_Entity;
        f("id", &R::id);
        f("level", &R::level).AtLeast(0);
        f("income", &R::income);
        f("car", &R::car).AtLeast(0);
    }
};

struct Station_Entity {
    std::int32_t id = 0;
    std::string name;
    RoomType roomType = RoomType::None;
    std::int32_t unlockLv = 0;
    std::int32_t unlock = 0;
    std::int32_t unlock_ten = 0;
    std::string property1;
    std::string description1;
    std::string property1_icon1;
    std::string property1_icon2;
    std::string property2;
    std::string description2;
    std::string property2_icon1;
    std::string property2_icon2;
    std::string property3;
    std::string description3;
    std::string property3_icon1;
    std::string property3_icon2;

    static void Reflect(ConfigFields<Station_Entity>& f) {
        using R = Station_Entity;
        f("id", &R::id);
        f("name", &R::name);
        f("roomType", &R::roomType);
        f("unlockLv", &R::unlockLv).AtLeast(0);
        f("unlock", &R::unlock).AtLeast(0);
        f("unlock_ten", &R::unlock_ten);
        f("property1", &R::property1);
        f("description1", &R::description1);
        f("property1_icon1", &R::property1_icon1).SpriteName();
        f("property1_icon2", &R::property1_icon2).SpriteName();
        f("property2", &R::property2);
        f("description2", &R::description2);
        f("property2_icon1", &R::property2_icon1).SpriteName();
        f("property2_icon2", &R::property2_icon2).SpriteName();
        f("property3", &R::property3);
        f("description3", &R::description3);
        f("property3_icon1", &R::property3_icon1).SpriteName();
        f("property3_icon2", &R::property3_icon2).SpriteName();
    }
};

struct Area_Entity {
    std::int32_t id = 0;
    std::string name;
    std::int32_t unlockLv = 0;
    std::int32_t unlock = 0;
    std::int32_t unlock_ten = 0;

    static void Reflect(ConfigFields<Area_Entity>& f) {
        using R = Area_Entity;
        f("id", &R::id);
        f("name", &R::name);
        f("unlockLv", &R::unlockLv).AtLeast(0);
        f("unlock", &R::unlock).AtLeast(0);
        f("unlock_ten", &R::unlock_ten);
    }
};

// `desc` may hold "*StationName*" and "*Value*"; `ui_icon` may hold "*StationNumber*".
struct Skill_Entity {
    std::int32_t id = 0;
    std::string desc;
    std::string ui_icon;

    static void Reflect(ConfigFields<Skill_Entity>& f) {
        using R = Skill_Entity;
        f("id", &R::id);
        f("desc", &R::desc);
        f("ui_icon", &R::ui_icon);
    }
};

// One purchasable skill step; `skill_object` is a station id written as decimal text.
struct Skill_Up_Entity {
    std::int32_t id = 0;
    std::string name;
    std::int32_t skill = 0;
    std::string skill_object;
    float skill_num = 0;
    std::int32_t cost = 0;
    std::int32_t cost_ten = 0;

    static void Reflect(ConfigFields<Skill_Up_Entity>& f) {
        using R = Skill_Up_Entity;
        f("id", &R::id);
        f("name", &R::name);
        f("skill", &R::skill).IdOf("Skill");
        f("skill_object", &R::skill_object);
        f("skill_num", &R::skill_num);
        f("cost", &R::cost).AtLeast(0);
        f("cost_ten", &R::cost_ten);
    }
};

struct Task_Entity {
    std::int32_t id = 0;
    TaskType taskType = TaskType::None;
    std::string taskDetail;
    std::int32_t taskStation = 0;
    std::int32_t taskTarget = 0;
    ItemTypes taskReward = ItemTypes::None;
    std::int32_t reward = 0;

    static void Reflect(ConfigFields<Task_Entity>& f) {
        using R = Task_Entity;
        f("id", &R::id);
        f("taskType", &R::taskType);
        f("taskDetail", &R::taskDetail);
        f("taskStation", &R::taskStation);
        f("taskTarget", &R::taskTarget);
        f("taskReward", &R::taskReward);
        f("reward", &R::reward);
    }
};

// Level `id` ends at `exp` total experience.
struct Exp_Entity {
    std::int32_t id = 0;
    std::int32_t exp = 0;

    static void Reflect(ConfigFields<Exp_Entity>& f) {
        using R = Exp_Entity;
        f("id", &R::id);
        f("exp", &R::exp);
    }
};

// One reception: `subGroup` lists its Event_SubGroup ids in order of play, comma-separated.
struct Event_MainGroup_Entity {
    std::int32_t id = 0;
    std::string subGroup;
    std::string role;

    static void Reflect(ConfigFields<Event_MainGroup_Entity>& f) {
        using R = Event_MainGroup_Entity;
        f("id", &R::id);
        f("subGroup", &R::subGroup).IdListOf("Event_SubGroup");
        f("role", &R::role).NotEmpty();
    }
};

// One dialogue step: `event_text` lists the Event_Text ids of its choices, comma-separated.
struct Event_SubGroup_Entity {
    std::int32_t id = 0;
    std::string event_text;

    static void Reflect(ConfigFields<Event_SubGroup_Entity>& f) {
        using R = Event_SubGroup_Entity;
        f("id", &R::id);
        f("event_text", &R::event_text).IdListOf("Event_Text");
    }
};

struct Event_Text_Entity {
    std::int32_t id = 0;
    std::string text;
    std::string anim_role;
    std::string anim_pres;
    std::string reply;
    ItemTypes effect1 = ItemTypes::None;
    float effect1_value = 0;
    ItemTypes effect2 = ItemTypes::None;
    float effect2_value = 0;

    static void Reflect(ConfigFields<Event_Text_Entity>& f) {
        using R = Event_Text_Entity;
        f("id", &R::id);
        f("text", &R::text);
        f("anim_role", &R::anim_role);
        f("anim_pres", &R::anim_pres);
        f("reply", &R::reply);
        f("effect1", &R::effect1);
        f("effect1_value", &R::effect1_value);
        f("effect2", &R::effect2);
        f("effect2_value", &R::effect2_value);
    }
};

// Tables kept for the design sheets; the game reads none of them.
struct AdOrCoin_Entity {
    std::int32_t id = 0;
    std::string type;
    std::int32_t ad = 0;
    std::int32_t coin = 0;
    std::int32_t cost = 0;

    static void Reflect(ConfigFields<AdOrCoin_Entity>& f) {
        using R = AdOrCoin_Entity;
        f("id", &R::id);
        f("type", &R::type);
        f("ad", &R::ad);
        f("coin", &R::coin);
        f("cost", &R::cost);
    }
};

// Gym, lounge and toilet level rows share one layout.
template <class R>
void ReflectRoomLevel(ConfigFields<R>& f) {
    f("id", &R::id);
    f("time", &R::time);
    f("time_cost", &R::time_cost);
    f("time_cost_ten", &R::time_cost_ten);
    f("position", &R::position);
    f("position_cost", &R::position_cost);
    f("position_cost_ten", &R::position_cost_ten);
}

struct Gym_Level_Entity {
    std::int32_t id = 0;
    float time = 0;
    std::int32_t time_cost = 0;
    std::int32_t time_cost_ten = 0;
    std::int32_t position = 0;
    std::int32_t position_cost = 0;
    std::int32_t position_cost_ten = 0;

    static void Reflect(ConfigFields<Gym_Level_Entity>& f) { ReflectRoomLevel(f); }
};

struct Lounge_Level_Entity {
    std::int32_t id = 0;
    float time = 0;
    std::int32_t time_cost = 0;
    std::int32_t time_cost_ten = 0;
    std::int32_t position = 0;
    std::int32_t position_cost = 0;
    std::int32_t position_cost_ten = 0;

    static void Reflect(ConfigFields<Lounge_Level_Entity>& f) { ReflectRoomLevel(f); }
};

struct Toilet_Level_Entity {
    std::int32_t id = 0;
    float time = 0;
    std::int32_t time_cost = 0;
    std::int32_t time_cost_ten = 0;
    std::int32_t position = 0;
    std::int32_t position_cost = 0;
    std::int32_t position_cost_ten = 0;

    static void Reflect(ConfigFields<Toilet_Level_Entity>& f) { ReflectRoomLevel(f); }
};

// The table types, named after their sheets; each holds its rows in `Data`.
using Office_Level = ConfigTable<Office_Level_Entity>;
using Staff_Level = ConfigTable<Staff_Level_Entity>;
using Level = ConfigTable<Level_Entity>;
using Level_President = ConfigTable<Level_President_Entity>;
using Star = ConfigTable<Star_Entity>;
using Station = ConfigTable<Station_Entity>;
using Area = ConfigTable<Area_Entity>;
using Skill = ConfigTable<Skill_Entity>;
using Skill_Up = ConfigTable<Skill_Up_Entity>;
using Task = ConfigTable<Task_Entity>;
using Exp = ConfigTable<Exp_Entity>;
using Event_MainGroup = ConfigTable<Event_MainGroup_Entity>;
using Event_SubGroup = ConfigTable<Event_SubGroup_Entity>;
using Event_Text = ConfigTable<Event_Text_Entity>;
using AdOrCoin = ConfigTable<AdOrCoin_Entity>;
using Gym_Level = ConfigTable<Gym_Level_Entity>;
using Lounge_Level = ConfigTable<Lounge_Level_Entity>;
using Toilet_Level = ConfigTable<Toilet_Level_Entity>;

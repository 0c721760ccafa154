// The keys of the event bus. Each value is its own name, so publishers may write the text directly.
#pragma once

#include <string_view>

namespace Kelvo::Event {

class EventName {
public:
    // No argument; one int; or an int and a text (the demonstration only).
    static constexpr std::string_view OnTestEvent = "OnTestEvent";
    // No argument: after every change of the player's money.
    static constexpr std::string_view OnMoneyChanged = "OnMoneyChanged";
    // No argument: after every change of the player's gems.
    static constexpr std::string_view OnGemChanged = "OnGemChanged";
    static constexpr std::string_view OnFileSigned = "OnFileSigned";
    // One float: the approval rating.
    static constexpr std::string_view OnApprovalChanged = "OnApprovalChanged";
    // One int: a station id.
    static constexpr std::string_view OnSkillIncomeChanged = "OnSkillIncomeChanged";
    static constexpr std::string_view OnSkillSpeedChanged = "OnSkillSpeedChanged";
    // Two ints: station id and level, when a station is unlocked or levels up.
    static constexpr std::string_view OnStationLevelUp = "OnStationLevelUp";
    // No argument: after an arrest has been counted.
    static constexpr std::string_view OnCriminalArrested = "OnCriminalArrested";
    // No argument: after a skill has been bought.
    static constexpr std::string_view OnSkillUpgrade = "OnSkillUpgrade";
};

}  // namespace Kelvo::Event

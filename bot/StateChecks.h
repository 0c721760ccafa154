// StateChecks: what must hold of the player's saved state at every moment of play. Check returns
// the first fault found, empty when none: a balance (money) not finite or negative, gems or
// experience negative, an approval not finite, the signed-files counter outside 0..its target,
// a negative pile or a negative number of folders in a secretary's hands, or a guide flag that
// went back down since the last check.
#pragma once

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "state/GameData.h"

namespace bot {

class StateChecks {
public:
    std::string Check() {
        const ::Money money = GameData::Money();
        if (!std::isfinite(money.Mantissa)) return "the balance is not finite";
        if (money.Mantissa < 0) return "the balance is negative";
        if (GameData::Gem() < 0) return "the gem count is negative";
        if (GameData::Exp() < 0) return "the experience is negative";
        if (!std::isfinite(GameData::Approval())) return "the approval is not finite";
        if (GameData::SignedFiles() < 0 || GameData::SignedFiles() > GameData::MaxSignFiles())
            return "the signed-files counter " + std::to_string(GameData::SignedFiles()) +
                   " is outside 0.." + std::to_string(GameData::MaxSignFiles());
        for (const auto& [id, count] : GameData::StationFolderDic())
            if (count < 0) return "a negative pile at station " + std::to_string(id);
        for (const auto& [id, count] : GameData::SecretaryFolderDic())
            if (count < 0) return "negative folders in hand for station " + std::to_string(id);
        const bool flags[] = {GameData::IsGuideStart(), GameData::IsGuideCompleted(),
                              GameData::IsSkillUpGuideCompleted(),
                              GameData::IsReceptionGuideCompleted()};
        const char* names[] = {"guide started", "guide completed", "skill-up guide completed",
                               "reception guide completed"};
        for (int i = 0; i < 4; ++i) {
            if (seen_[i] && !flags[i]) return std::string("the flag '") + names[i] + "' went down";
            seen_[i] = seen_[i] || flags[i];
        }
        return {};
    }

private:
    bool seen_[4] = {false, false, false, false};
};

// The first error of the log; empty when none.
inline std::string FirstError(const engine::LogCapture& log) {
    const auto errors = log.Texts(engine::LogLevel::Error);
    return errors.empty() ? std::string() : errors.front();
}

// The first error written since the last call; empty when none. The lines read are dropped, so a
// run that checks at every step holds no history of its log and reads only the new lines.
inline std::string TakeFirstError(engine::LogCapture& log) {
    std::string first = FirstError(log);
    log.Clear();
    return first;
}

}  // namespace bot

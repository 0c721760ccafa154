// ExpManager: the scene singleton that turns the saved experience into the player level (the
// `Exp` table), feeds the top bar's level bar, and marks the next station and the next area the
// level does not reach yet with their level-needed look ("Locked": name, slider, the level
// needed under "StarImage_1", "level/needed" under "Slider"); once the level reaches them they
// get their buyable look. The world start-up calls Init first and ShowNextAreaAndRoom fourth.
#pragma once

#include <string>

#include "framework/common/SingletonMono.h"

namespace engine {
class Transform;
}

class ExpManager : public Kelvo::Common::SingletonMono<ExpManager> {
public:
    void Init();
    void ShowNextAreaAndRoom();
    // Adds experience (saved), updates the level bar and the unlock looks.
    void AddExp(int expValue);
    // Progress within the current level; reaches 1 at the last level and goes on past it.
    float GetExpProgress() const;
    int Level() const { return level; }

private:
    void ApplyLevelRule();
    void ShowLevelOnBar() const;
    // Fills a level-needed look (the "Locked" node) with the name and the level needed.
    void FillLevelLook(engine::Transform* locked, const std::string& name, int needed) const;

    int exp = 0;
    int level = 1;
    int maxExp = 0;  // `exp` of the last row
    int nextUnlockAreaId = -1;
    int nextUnlockRoomId = -1;
    int nextAreaUnlockLv = -1;
    int nextRoomUnlockLv = -1;
};

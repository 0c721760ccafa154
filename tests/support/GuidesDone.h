// The save of a player who has been through every guide, for the scene tests of the rest of the
// game: no guide stops the game, directs the camera or holds back a tap.
#pragma once

#include "state/GameData.h"

namespace testsupport {

inline void CompleteEveryGuide() {
    GameData::CompleteGuide();
    GameData::CompleteSkillUpGuide();
    GameData::CompleteReceptionGuide();
}

}  // namespace testsupport

// ILevelBar: the top bar's level badge and experience bar as the experience manager feeds it.
// The level widget registers itself (Registered<ILevelBar>::Set).
#pragma once

#include "world/Registered.h"

class ILevelBar {
public:
    virtual ~ILevelBar() = default;
    // The player level and the progress within it (0 to 1, above 1 past the last level).
    virtual void Init(int level, float progress) = 0;
};

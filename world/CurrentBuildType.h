// CurrentBuildType: the build the world runs as: the scene's GameConfig when it has one, else the
// build named on the command line, else the normal build. Reading it never creates a GameConfig,
// whose start would switch the log off outside the test build.
#pragma once

#include "state/EBuildType.h"
#include "state/GameConfig.h"

inline EBuildType CurrentBuildType() {
    if (GameConfig::IsInitialized()) return GameConfig::Instance()->BuildType;
    return GameConfig::LaunchBuildType().value_or(EBuildType::APK);
}

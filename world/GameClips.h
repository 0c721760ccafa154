// GameClips: the clips the world's own components play (build, upgrade and tap sounds). They
// are the default AudioData record, the same clips the world manager's record names.
#pragma once

#include "state/AudioData.h"

inline const AudioData& GameClips() {
    static const AudioData clips;
    return clips;
}

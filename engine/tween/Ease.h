// Ease: the shapes a tween can follow over its normalised time.
#pragma once

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
};

class Easing {
public:
    // Eased progress for t in [0, 1]; 0 at 0 and 1 at 1 (the Back shapes overshoot in between).
    static float Evaluate(Ease ease, float t);
};

}  // namespace engine

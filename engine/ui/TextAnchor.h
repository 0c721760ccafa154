// Nine-way anchoring of text in its rectangle and of children in a layout group.
#pragma once

namespace engine {

// Row-major from the top left, so `value % 3` is the column and `value / 3` the row.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

}  // namespace engine

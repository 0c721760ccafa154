// RichText: splits a text with <color=#rrggbb[aa]>...</color> and <size=N>...</size> tags into
// runs of one colour and size. Anything else that looks like a tag stays as written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct RichTextRun {
    std::string text;
    Color color;
    int size = 0;
};

class RichText {
public:
    static std::vector<RichTextRun> Parse(std::string_view text, Color baseColor, int baseSize);
    // "#rrggbb" or "#rrggbbaa"; false for anything else.
    static bool ParseHexColor(std::string_view hex, Color& out);
};

}  // namespace engine

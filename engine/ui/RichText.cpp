// RichText: the tag parser behind Text's rich-text runs.
#include "engine/ui/RichText.h"

#include <charconv>

namespace engine {

namespace {
// Splits tagged text into styled runs in one pass from left to right. Parse keeps a stack of
// colours and one of sizes, whose tops are the current style, and collects plain characters until
// a valid tag changes that style. Tags that fail to parse fall through to the plain-text path. The
// helpers decode hex digits and strip quotes from tag values.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Strips one pair of matching quotes; a single or mismatched quote stays and makes the value fail
// to parse later.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}
}  // namespace

bool RichText::ParseHexColor(std::string_view hex, Color& out) {
    if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return false;
    float c[4] = {0, 0, 0, 1};
    // Each step reads the two digits after i, so "#ff8000" gives 1, 128/255 and 0, with alpha left
    // at 1. out is written only once every digit has proved valid.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        int hi = HexDigit(hex[i + 1]), lo = HexDigit(hex[i + 2]);
        if (hi < 0 || lo < 0) return false;
        c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

std::vector<RichTextRun> RichText::Parse(std::string_view text, Color baseColor, int baseSize) {
    std::vector<RichTextRun> runs;
    std::vector<Color> colors{baseColor};
    std::vector<int> sizes{baseSize};
    std::string pending;
    auto flush = [&] {
        if (pending.empty()) return;
        // Joins neighbours of equal style: "a<size=20></size>b" becomes the single run "ab".
        if (!runs.empty() && runs.back().color == colors.back() && runs.back().size == sizes.back())
            runs.back().text += pending;
        else
            runs.push_back({pending, colors.back(), sizes.back()});
        pending.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool handled = false;
                // The base entry is never popped, so a closing tag with nothing open stays as
                // text. Colour and size close independently and may overlap.
                if (tag == "/color" && colors.size() > 1) {
                    // Flush before changing a stack, or the text collected so far would take the
                    // new style.
                    flush();
                    colors.pop_back();
                    handled = true;
                } else if (tag == "/size" && sizes.size() > 1) {
                    flush();
                    sizes.pop_back();
                    handled = true;
                } else if (tag.substr(0, 6) == "color=") {
                    Color c;
                    if (ParseHexColor(Unquote(tag.substr(6)), c)) {
                        flush();
                        colors.push_back(c);
                        handled = true;
                    }
                } else if (tag.substr(0, 5) == "size=") {
                    std::string_view v = Unquote(tag.substr(5));
                    int n = 0;
                    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
                    // The whole value must be a positive number that fits an int; "12px" and "0"
                    // are left as text.
                    if (ec == std::errc() && end == v.data() + v.size() && n > 0) {
                        flush();
                        sizes.push_back(n);
                        handled = true;
                    }
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only one character is consumed, so a real tag right after a stray '<' is still found.
        pending += text[i++];
    }
    flush();
    return runs;
}

}  // namespace engine

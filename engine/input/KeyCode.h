// KeyCode: the keyboard keys the game can ask about, and their names ("Escape", "A", "F5") as
// input scripts write them.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, Comma, Period, Slash, BackQuote,
    KeypadPlus, KeypadMinus, KeypadEnter,
    Count  // number of key codes; not a key
};

// The key of that exact name; none for an unknown name (and for "None").
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace engine

// Number parsing and logging behind ListExtensions::StringToArray.
#include "framework/common/ListExtensions.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace Kelvo::Common {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

template <class T>
bool ParseNumber(std::string_view piece, T& value) {
    piece = Trim(piece);
    // from_chars takes no leading '+', which people do write.
    if (piece.size() > 1 && piece.front() == '+' && piece[1] != '-') piece.remove_prefix(1);
    if (piece.empty()) return false;
    T parsed{};
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), parsed);
    if (ec != std::errc() || end != piece.data() + piece.size()) return false;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(parsed)) return false;
    }
    value = parsed;
    return true;
}

}  // namespace

bool ListExtensions::ParsePiece(std::string_view piece, std::int32_t& value) {
    return ParseNumber(piece, value);
}
bool ListExtensions::ParsePiece(std::string_view piece, std::int64_t& value) {
    return ParseNumber(piece, value);
}
bool ListExtensions::ParsePiece(std::string_view piece, float& value) {
    return ParseNumber(piece, value);
}
bool ListExtensions::ParsePiece(std::string_view piece, double& value) {
    return ParseNumber(piece, value);
}

void ListExtensions::LogBadPiece(std::string_view whole, std::string_view piece) {
    engine::Log::Error(
        fmt::format("StringToArray: '{}' in \"{}\" is not a number; skipped", piece, whole));
}

}  // namespace Kelvo::Common

// Generic list helpers: row lookups by id or key, cloning, sorting, snapshot iteration and
// parsing of comma-separated lists.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Kelvo::Common {

// Rows looked up by integer id carry a public 32-bit `id`.
template <class T>
concept HasIntId = std::same_as<std::remove_cv_t<decltype(T::id)>, std::int32_t>;

// Rows looked up by text id carry a public text `id`.
template <class T>
concept HasTextId = std::same_as<std::remove_cv_t<decltype(T::id)>, std::string>;

// Rows looked up by key carry a public text `key`.
template <class T>
concept HasTextKey = std::same_as<std::remove_cv_t<decltype(T::key)>, std::string>;

// A comparer object in the manner of the sort helpers: Compare(a, b) < 0 puts a first.
template <class C, class T>
concept ListComparer = requires(const C& c, const T& a, const T& b) {
    { c.Compare(a, b) } -> std::convertible_to<int>;
};

class ListExtensions {
public:
    // First element, in list order, whose id equals `id`; null when none does.
    template <HasIntId T>
    static const T* Get(const std::vector<T>& list, std::int32_t id) {
        for (const T& item : list)
            if (item.id == id) return &item;
        return nullptr;
    }
    template <HasIntId T>
    static T* Get(std::vector<T>& list, std::int32_t id) {
        return const_cast<T*>(Get(std::as_const(list), id));
    }

    // First element whose text id equals `id` exactly (byte for byte); null when none does.
    template <HasTextId T>
    static const T* Get(const std::vector<T>& list, std::string_view id) {
        for (const T& item : list)
            if (item.id == id) return &item;
        return nullptr;
    }
    template <HasTextId T>
    static T* Get(std::vector<T>& list, std::string_view id) {
        return const_cast<T*>(Get(std::as_const(list), id));
    }

    // First element whose key equals `key` exactly; null when none does.
    template <HasTextKey T>
    static const T* GetDic(const std::vector<T>& list, std::string_view key) {
        for (const T& item : list)
            if (item.key == key) return &item;
        return nullptr;
    }
    template <HasTextKey T>
    static T* GetDic(std::vector<T>& list, std::string_view key) {
        return const_cast<T*>(GetDic(std::as_const(list), key));
    }

    // A new list with the same elements in the same order. A list of pointers shares the
    // pointed-to objects.
    template <class T>
    static std::vector<T> Clone(const std::vector<T>& list) {
        return list;
    }

    // A sorted clone; `list` itself keeps its order. Not stable.
    template <class T, ListComparer<T> C>
    static std::vector<T> CustomSort(const std::vector<T>& list, const C& fn) {
        std::vector<T> sorted = Clone(list);
        std::sort(sorted.begin(), sorted.end(),
                  [&fn](const T& a, const T& b) { return fn.Compare(a, b) < 0; });
        return sorted;
    }

    // The same with a comparison function returning <0, 0 or >0.
    template <class T, class F>
    requires std::is_invocable_r_v<int, const F&, const T&, const T&>
    static std::vector<T> CustomSort2(const std::vector<T>& list, const F& fn) {
        std::vector<T> sorted = Clone(list);
        std::sort(sorted.begin(), sorted.end(),
                  [&fn](const T& a, const T& b) { return fn(a, b) < 0; });
        return sorted;
    }

    // Calls `fn` on each element of a snapshot taken first, so `fn` may add to or remove from
    // `list` without changing which elements are visited (or invalidating the walk).
    template <class T, class F>
    requires std::is_invocable_v<F&, const T&>
    static void ForEach(const std::vector<T>& list, F&& fn) {
        const std::vector<T> snapshot = Clone(list);
        for (const T& item : snapshot) fn(item);
    }

    template <class T>
    static int Length(const std::vector<T>& list) {
        return static_cast<int>(list.size());
    }

    // `str` split at every comma. Texts keep every piece as it is (empty ones too). Numbers may
    // have blanks around them; a piece that is empty or not a number is logged together with the
    // whole text and left out.
    template <class T>
    static std::vector<T> StringToArray(std::string_view str) {
        std::vector<T> out;
        std::size_t start = 0;
        while (true) {
            std::size_t comma = str.find(',', start);
            std::string_view piece = str.substr(
                start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
            if constexpr (std::is_same_v<T, std::string>) {
                out.emplace_back(piece);
            } else {
                static_assert(std::is_arithmetic_v<T>, "StringToArray converts to text or numbers");
                T value{};
                if (ParsePiece(piece, value))
                    out.push_back(value);
                else
                    LogBadPiece(str, piece);
            }
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
        return out;
    }

    // One number with optional blanks around it; false when empty, not a number or out of range.
    static bool ParsePiece(std::string_view piece, std::int32_t& value);
    static bool ParsePiece(std::string_view piece, std::int64_t& value);
    static bool ParsePiece(std::string_view piece, float& value);
    static bool ParsePiece(std::string_view piece, double& value);

private:
    static void LogBadPiece(std::string_view whole, std::string_view piece);
};

}  // namespace Kelvo::Common

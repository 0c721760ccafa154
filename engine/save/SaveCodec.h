// How saved values become JSON and back: a type tag and an encoder/decoder per C++ type.
#pragma once

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// A saved type is one of: bool, a signed or unsigned integer, an enum (saved as its underlying
// integer), float, double, std::string, std::vector<T>, std::map<K, V>, or a record: a plain
// struct that lists its fields by name once,
//
//     struct Money {
//         float Mantissa = 0;
//         int Exponent = 0;
//         template <class F> static void SaveFields(F& f) {
//             f("Mantissa", &Money::Mantissa);
//             f("Exponent", &Money::Exponent);
//         }
//     };
//
// Records are written by field name, so a field added later reads its default from an older
// save, and a field that is gone is skipped. A record's header needs nothing from this file.
//
// Every codec gives Tag() (stored beside the value; a read under another tag is a wrong type),
// Encode(value) -> json, and Decode(json, value&) -> bool, which never throws and returns false
// when the JSON is not a value of the type. The codecs of integers, bools, lists and maps also
// give Append(text, value), which writes the same text as Encode(value).dump() without building
// the JSON tree first: saveDetail::AppendText takes it where there is one, so saving a large map
// of integers costs little more than the write of its row.

namespace engine {

template <class T, class = void>
struct SaveCodec;

namespace saveDetail {

// Appends the JSON text of `value`, the same as SaveCodec<T>::Encode(value).dump(). Throws what
// dump() throws (a string that is not UTF-8).
template <class T>
void AppendText(std::string& text, const T& value);

// An integer that is saved as a number (not a bool).
template <class T>
concept PlainInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;

// Room for any integer's text: a sign and the digits of the largest 64-bit value.
inline constexpr std::size_t kIntegerDigits = std::numeric_limits<std::uint64_t>::digits10 + 1;
inline constexpr std::size_t kIntegerChars = 1 + kIntegerDigits;

inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the decimal text of `v` at `at` (room for kIntegerChars) and returns its end. Numbers
// below 10000 (ids and levels, nearly every saved integer) take a table look-up or two; the
// text is the same as std::to_chars gives.
template <PlainInteger T>
inline char* WriteInteger(char* at, T v) {
    // The magnitude, also of the most negative value.
    using U = std::conditional_t<(sizeof(T) > sizeof(std::uint32_t)), std::uint64_t, std::uint32_t>;
    U u = static_cast<U>(v);
    if constexpr (std::is_signed_v<T>) {
        if (v < 0) {
            *at++ = '-';
            u = U{0} - u;
        }
    }
    if (u < 10) {
        *at = static_cast<char>('0' + u);
        return at + 1;
    }
    if (u < 100) {
        std::memcpy(at, kDigitPairs + 2 * u, 2);
        return at + 2;
    }
    if (u < 10000) {
        const U high = u / 100;
        const U low = u % 100;
        if (high < 10) {
            *at++ = static_cast<char>('0' + high);
        } else {
            std::memcpy(at, kDigitPairs + 2 * high, 2);
            at += 2;
        }
        std::memcpy(at, kDigitPairs + 2 * low, 2);
        return at + 2;
    }
    return std::to_chars(at, at + kIntegerDigits, u).ptr;
}

// A map of integers (a level per station, thousands of them) as [[k,v],...]. The pairs are
// written into a buffer on the stack and handed to the text a few kilobytes at a time: one
// append per pair cost more than the numbers themselves.
template <class Map>
void AppendIntegerPairs(std::string& text, const Map& m) {
    constexpr std::size_t kPairChars = 4 + 2 * kIntegerChars;  // ",[k,v]"
    char chunk[4096];
    char* const last = chunk + sizeof chunk - kPairChars;  // the last place a pair may start
    char* at = chunk;
    // Every pair is written after a comma; the first one's is skipped.
    std::size_t skip = 1;
    text += '[';
    for (const auto& [k, v] : m) {
        if (at > last) {
            text.append(chunk + skip, at);
            at = chunk;
            skip = 0;
        }
        at[0] = ',';
        at[1] = '[';
        at = WriteInteger(at + 2, k);
        *at++ = ',';
        at = WriteInteger(at, v);
        *at++ = ']';
    }
    if (at > chunk) text.append(chunk + skip, at);
    text += ']';
}

// Stands in for the field visitor when asking whether a type is a record.
struct FieldProbe {
    template <class R, class M>
    void operator()(const char*, M R::*) {}
};

// Floats that JSON cannot hold (infinities, NaNs with their payload) travel as their bit
// pattern in hex, so every float and double comes back bit for bit.
template <class Bits>
inline std::string BitsText(Bits bits) {
    char text[2 + 2 * sizeof(Bits) + 1];
    std::snprintf(text, sizeof text, "0x%0*llx", static_cast<int>(2 * sizeof(Bits)),
                  static_cast<unsigned long long>(bits));
    return text;
}

template <class Bits>
inline bool ParseBitsText(const std::string& text, Bits& bits) {
    if (text.size() != 2 + 2 * sizeof(Bits) || text[0] != '0' || text[1] != 'x') return false;
    unsigned long long value = 0;
    for (std::size_t i = 2; i < text.size(); ++i) {
        char c = text[i];
        int digit = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                           : -1;
        if (digit < 0) return false;
        value = value * 16 + static_cast<unsigned long long>(digit);
    }
    bits = static_cast<Bits>(value);
    return true;
}

template <class T, class Bits>
inline nlohmann::json EncodeFloating(T v) {
    if (std::isfinite(v)) return static_cast<double>(v);
    return BitsText(std::bit_cast<Bits>(v));
}

template <class T, class Bits>
inline bool DecodeFloating(const nlohmann::json& j, T& out) {
    if (j.is_string()) {
        Bits bits{};
        if (!ParseBitsText(j.get_ref<const std::string&>(), bits)) return false;
        out = std::bit_cast<T>(bits);
        return true;
    }
    if (!j.is_number()) return false;
    double d = j.get<double>();
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return false;
    out = static_cast<T>(d);
    return true;
}

}  // namespace saveDetail

template <class T>
concept SaveRecord = std::is_class_v<T> && requires(saveDetail::FieldProbe& f) {
    T::SaveFields(f);
};

template <>
struct SaveCodec<bool> {
    static std::string Tag() { return "bool"; }
    static nlohmann::json Encode(bool v) { return v; }
    static void Append(std::string& text, bool v) { text += v ? "true" : "false"; }
    static bool Decode(const nlohmann::json& j, bool& out) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    }
};

template <class T>
struct SaveCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static std::string Tag() {
        std::string tag(1, std::is_signed_v<T> ? 'i' : 'u');
        tag += std::to_string(8 * sizeof(T));
        return tag;
    }
    static nlohmann::json Encode(T v) { return v; }
    static void Append(std::string& text, T v) {
        char digits[saveDetail::kIntegerChars];
        text.append(digits, saveDetail::WriteInteger(digits, v));
    }
    static bool Decode(const nlohmann::json& j, T& out) {
        if (j.is_number_unsigned()) {
            auto u = j.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
            out = static_cast<T>(u);
            return true;
        }
        if (!j.is_number_integer()) return false;
        auto s = j.get<std::int64_t>();
        if constexpr (std::is_signed_v<T>) {
            if (s < std::numeric_limits<T>::min() || s > std::numeric_limits<T>::max()) {
                return false;
            }
        } else {
            if (s < 0) return false;  // non-negative values parse as unsigned above
        }
        out = static_cast<T>(s);
        return true;
    }
};

template <class T>
struct SaveCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    using Underlying = std::underlying_type_t<T>;
    static std::string Tag() { return SaveCodec<Underlying>::Tag(); }
    static nlohmann::json Encode(T v) { return static_cast<Underlying>(v); }
    static void Append(std::string& text, T v) {
        SaveCodec<Underlying>::Append(text, static_cast<Underlying>(v));
    }
    static bool Decode(const nlohmann::json& j, T& out) {
        Underlying raw{};
        if (!SaveCodec<Underlying>::Decode(j, raw)) return false;
        out = static_cast<T>(raw);
        return true;
    }
};

template <>
struct SaveCodec<float> {
    static std::string Tag() { return "f32"; }
    static nlohmann::json Encode(float v) {
        return saveDetail::EncodeFloating<float, std::uint32_t>(v);
    }
    static bool Decode(const nlohmann::json& j, float& out) {
        return saveDetail::DecodeFloating<float, std::uint32_t>(j, out);
    }
};

template <>
struct SaveCodec<double> {
    static std::string Tag() { return "f64"; }
    static nlohmann::json Encode(double v) {
        return saveDetail::EncodeFloating<double, std::uint64_t>(v);
    }
    static bool Decode(const nlohmann::json& j, double& out) {
        return saveDetail::DecodeFloating<double, std::uint64_t>(j, out);
    }
};

template <>
struct SaveCodec<std::string> {
    static std::string Tag() { return "str"; }
    static nlohmann::json Encode(const std::string& v) { return v; }
    static bool Decode(const nlohmann::json& j, std::string& out) {
        if (!j.is_string()) return false;
        out = j.get_ref<const std::string&>();
        return true;
    }
};

template <class T>
struct SaveCodec<std::vector<T>> {
    static std::string Tag() {
        std::string tag = "list<";
        tag += SaveCodec<T>::Tag();
        tag += '>';
        return tag;
    }
    static nlohmann::json Encode(const std::vector<T>& v) {
        nlohmann::json j = nlohmann::json::array();
        for (const auto& item : v) j.push_back(SaveCodec<T>::Encode(item));
        return j;
    }
    static void Append(std::string& text, const std::vector<T>& v) {
        text += '[';
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i > 0) text += ',';
            saveDetail::AppendText(text, v[i]);
        }
        text += ']';
    }
    static bool Decode(const nlohmann::json& j, std::vector<T>& out) {
        if (!j.is_array()) return false;
        out.clear();
        out.reserve(j.size());
        for (const auto& element : j) {
            T item{};
            if (!SaveCodec<T>::Decode(element, item)) return false;
            out.push_back(std::move(item));
        }
        return true;
    }
};

// A map is a list of [key, value] pairs, so integer keys stay integers and the order is kept.
template <class K, class V>
struct SaveCodec<std::map<K, V>> {
    static std::string Tag() {
        std::string tag = "map<";
        tag += SaveCodec<K>::Tag();
        tag += ',';
        tag += SaveCodec<V>::Tag();
        tag += '>';
        return tag;
    }
    static nlohmann::json Encode(const std::map<K, V>& m) {
        nlohmann::json j = nlohmann::json::array();
        for (const auto& [k, v] : m) {
            j.push_back(nlohmann::json::array({SaveCodec<K>::Encode(k), SaveCodec<V>::Encode(v)}));
        }
        return j;
    }
    static void Append(std::string& text, const std::map<K, V>& m) {
        if constexpr (saveDetail::PlainInteger<K> && saveDetail::PlainInteger<V>) {
            saveDetail::AppendIntegerPairs(text, m);
        } else {
            text += '[';
            bool first = true;
            for (const auto& [k, v] : m) {
                text += first ? "[" : ",[";
                saveDetail::AppendText(text, k);
                text += ',';
                saveDetail::AppendText(text, v);
                text += ']';
                first = false;
            }
            text += ']';
        }
    }
    static bool Decode(const nlohmann::json& j, std::map<K, V>& out) {
        if (!j.is_array()) return false;
        out.clear();
        for (const auto& pair : j) {
            if (!pair.is_array() || pair.size() != 2) return false;
            K k{};
            V v{};
            if (!SaveCodec<K>::Decode(pair[0], k) || !SaveCodec<V>::Decode(pair[1], v)) {
                return false;
            }
            out.insert_or_assign(std::move(k), std::move(v));
        }
        return true;
    }
};

template <SaveRecord T>
struct SaveCodec<T> {
    static std::string Tag() { return "rec"; }

    static nlohmann::json Encode(const T& record) {
        nlohmann::json j = nlohmann::json::object();
        auto write = [&](const char* name, auto T::*member) {
            using M = std::remove_cvref_t<decltype(record.*member)>;
            j[name] = SaveCodec<M>::Encode(record.*member);
        };
        T::SaveFields(write);
        return j;
    }

    // Fields missing from the saved object keep the values `record` already holds.
    static bool Decode(const nlohmann::json& j, T& record) {
        if (!j.is_object()) return false;
        bool ok = true;
        auto read = [&](const char* name, auto T::*member) {
            using M = std::remove_cvref_t<decltype(record.*member)>;
            if (!ok) return;
            auto it = j.find(name);
            if (it != j.end()) ok = SaveCodec<M>::Decode(*it, record.*member);
        };
        T::SaveFields(read);
        return ok;
    }
};

namespace saveDetail {

template <class T>
void AppendText(std::string& text, const T& value) {
    if constexpr (requires { SaveCodec<T>::Append(text, value); })
        SaveCodec<T>::Append(text, value);
    else
        text += SaveCodec<T>::Encode(value).dump();
}

}  // namespace saveDetail

}  // namespace engine

// How a Money balance is saved: a record of its mantissa and exponent, each kept bit for bit.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/save/SaveCodec.h"
#include "state/Money.h"

namespace engine {

template <>
struct SaveCodec<Money, void> {
    static std::string Tag() { return "rec"; }
    static nlohmann::json Encode(const Money& m) {
        nlohmann::json j = nlohmann::json::object();
        j["Mantissa"] = SaveCodec<float>::Encode(m.Mantissa);
        j["Exponent"] = SaveCodec<std::int32_t>::Encode(m.Exponent);
        return j;
    }
    static bool Decode(const nlohmann::json& j, Money& out) {
        if (!j.is_object()) return false;
        auto mantissa = j.find("Mantissa");
        auto exponent = j.find("Exponent");
        if (mantissa == j.end() || exponent == j.end()) return false;
        Money m;
        if (!SaveCodec<float>::Decode(*mantissa, m.Mantissa)) return false;
        if (!SaveCodec<std::int32_t>::Decode(*exponent, m.Exponent)) return false;
        out = m;
        return true;
    }
};

}  // namespace engine

// Reading the base numbers asset.
#include "state/BaseData.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace {

BaseData& Current() {
    static BaseData data;
    return data;
}

// Line and column (both from 1) of a byte offset, for parse errors.
std::pair<std::size_t, std::size_t> LineColumn(const std::string& text, std::size_t offset) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

bool ReadInt(const nlohmann::json& j, std::int32_t& out) {
    if (!j.is_number_integer()) return false;
    if (j.is_number_unsigned()) {
        auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
        out = static_cast<std::int32_t>(u);
        return true;
    }
    auto s = j.get<std::int64_t>();
    if (s < std::numeric_limits<std::int32_t>::min() ||
        s > std::numeric_limits<std::int32_t>::max())
        return false;
    out = static_cast<std::int32_t>(s);
    return true;
}

bool ReadFloat(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

}  // namespace

std::vector<std::string> BaseData::Read(const std::string& file, BaseData& out) {
    std::vector<std::string> errors;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back(fmt::format("{}: cannot be read", file));
        return errors;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The parser reports the offset just past the offending character.
        auto [line, column] = LineColumn(text, e.byte == 0 ? 0 : e.byte - 1);
        errors.push_back(fmt::format("{}:{}:{}: not valid JSON", file, line, column));
        return errors;
    }
    if (!j.is_object()) {
        errors.push_back(fmt::format("{}: expected an object of base numbers", file));
        return errors;
    }
    BaseData read = out;
    for (const auto& [name, value] : j.items()) {
        bool ok = true;
        if (name == "money_base") {
            ok = ReadInt(value, read.money_base);
        } else if (name == "criminal_base_count") {
            ok = ReadInt(value, read.criminal_base_count);
        } else if (name == "criminal_spawn_interval") {
            ok = ReadFloat(value, read.criminal_spawn_interval);
        } else if (name == "criminal_catch_time") {
            ok = ReadFloat(value, read.criminal_catch_time);
        } else {
            errors.push_back(fmt::format("{}: unknown field '{}'", file, name));
            continue;
        }
        if (!ok) {
            errors.push_back(fmt::format("{}: field '{}' has a value of the wrong kind: {}", file,
                                         name, value.dump()));
        }
    }
    if (errors.empty()) out = read;
    return errors;
}

std::vector<std::string> BaseData::LoadAsset(const std::string& dataDir) {
    const std::string file = dataDir + "/" + AssetPath;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        engine::Log::Warning(
            fmt::format("{} is missing: the base numbers keep their default values", file));
        return {};
    }
    BaseData data;
    std::vector<std::string> errors = Read(file, data);
    for (const std::string& e : errors) engine::Log::Error(e);
    if (errors.empty()) Current() = data;
    return errors;
}

const BaseData& BaseData::Asset() {
    return Current();
}

void BaseData::SetAsset(const BaseData& data) {
    Current() = data;
}

void BaseData::ResetAsset() {
    Current() = BaseData{};
}

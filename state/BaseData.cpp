// Reading the base numbers asset.
#include "state/BaseData.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"

namespace {

// Holds the one asset of the run as a function-local static, built with the default numbers on
// first use, so it is valid even if nothing has been loaded. LoadAsset, SetAsset and ResetAsset
// assign into this same object.
BaseData& Current() {
    static BaseData data;
    return data;
}

bool ReadInt(const engine::Json& j, std::int32_t& out) {
    if (!j.is_number_integer()) return false;
    // The unsigned case goes first because a value above the int64 range would change when read as
    // signed: 18446744073709551615 could come out as -1 and pass the range check. 2147483648 is
    // refused here, one above the int32 maximum. A number written as 100.0 never gets this far,
    // since it is not an integer.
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

bool ReadFloat(const engine::Json& j, float& out) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    // The range is checked before the cast, because converting a double outside float's range is
    // undefined. Whole numbers are accepted too, so 5 reads as 5.0, while 1e39 is refused.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

}  // namespace

std::vector<std::string> BaseData::Read(const std::string& file, BaseData& out) {
    std::vector<std::string> errors;
    engine::Json j;
    std::string error;
    if (!engine::JsonFile::Read(file, j, error)) {
        errors.push_back(std::move(error));
        return errors;
    }
    if (!j.is_object()) {
        errors.push_back(fmt::format("{}: expected an object of base numbers", file));
        return errors;
    }
    // Fields are read into a copy, so one bad field leaves all of `out` untouched. The loop
    // carries on after an error, so a single run reports every bad field.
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
            errors.push_back(fmt::format("{}: unknown field '{}'", file, engine::Excerpt(name)));
            continue;
        }
        if (!ok) {
            errors.push_back(fmt::format("{}: field '{}' has a value of the wrong kind: {}", file,
                                         name, engine::JsonExcerpt(value)));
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
    // Starts from a fresh BaseData rather than the current asset, so a field the file omits gets
    // its default, not a value set earlier through SetAsset.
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

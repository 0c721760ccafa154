// BaseData: the base numbers that no table holds (starting balance, pace of the police mode).
// There is one asset, data/BaseData.json, read once at start-up; DataConfig and the world
// manager both read it through Asset(), so they can never disagree.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct BaseData {
    // The values of a new asset.
    std::int32_t money_base = 100;
    std::int32_t criminal_base_count = 1;
    float criminal_spawn_interval = 5;
    float criminal_catch_time = 5;

    // Relative to the data folder.
    static constexpr const char* AssetPath = "BaseData.json";

    // Reads an asset file into `out` (fields it leaves out keep their defaults). Returns the
    // problems, "<file>[:<line>:<column>]: ...": unreadable file, bad JSON, an unknown field or
    // a value of the wrong type. `out` is left as it was on failure.
    static std::vector<std::string> Read(const std::string& file, BaseData& out);

    // Reads `<dataDir>/BaseData.json` and makes it the asset of the run. A missing file
    // keeps the defaults with a warning; any other problem is returned (and logged) and the
    // asset stays as it was.
    static std::vector<std::string> LoadAsset(const std::string& dataDir);

    // The asset of the run: the defaults until LoadAsset or SetAsset.
    static const BaseData& Asset();
    static void SetAsset(const BaseData& data);
    static void ResetAsset();
};

// The analytics sink: design events appended as JSON lines. A line is written and flushed per
// event, so a crash loses nothing already reported.
#include "engine/analytics/AnalyticsSink.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// One shared instance backs all the static methods. The setters fill it, and AddDesignEvent reads
// the folder and dimension afresh for each event, so a change affects only later lines.
struct SinkState {
    std::filesystem::path folder;
    std::vector<std::string> dimensionValues;
    std::string dimension;
    bool warnedNoFolder = false;
    bool writeFailing = false;  // report a broken file once, not for every event
};

SinkState& S() {
    static SinkState s;
    return s;
}

}  // namespace

// Clearing writeFailing lets a failure in the new folder be reported even if the old one had
// already logged its error.
void AnalyticsSink::SetFolder(const std::filesystem::path& folder) {
    S().folder = folder;
    S().writeFailing = false;
}

const std::filesystem::path& AnalyticsSink::Folder() {
    return S().folder;
}

std::filesystem::path AnalyticsSink::FilePath() {
    if (S().folder.empty()) return {};
    return S().folder / FileName;
}

// Replaces the whole list. The current dimension is not checked again, so it stays in use even
// when the new list lacks it.
void AnalyticsSink::ConfigureAvailableCustomDimensions01(std::vector<std::string> values) {
    S().dimensionValues = std::move(values);
}

bool AnalyticsSink::SetCustomDimension01(const std::string& value) {
    SinkState& s = S();
    if (std::find(s.dimensionValues.begin(), s.dimensionValues.end(), value) ==
        s.dimensionValues.end()) {
        Log::Warning(
            fmt::format("Analytics: custom dimension 1 value \"{}\" is not declared", value));
        return false;
    }
    s.dimension = value;
    return true;
}

const std::string& AnalyticsSink::CustomDimension01() {
    return S().dimension;
}

void AnalyticsSink::AddDesignEvent(std::string_view eventName, std::optional<int> value) {
    SinkState& s = S();
    if (s.folder.empty()) {
        if (!s.warnedNoFolder)
            Log::Warning("Analytics: no save folder is set, design events are dropped");
        s.warnedNoFolder = true;
        return;
    }
    // The ordered variant keeps insertion order, so an event "level" with 3 starts
    // {"name":"level","value":3,"time":.
    nlohmann::ordered_json line;
    line["name"] = std::string(eventName);
    if (value)
        line["value"] = *value;
    else
        line["value"] = nullptr;
    line["time"] = WallClock::Now();
    if (!s.dimension.empty()) line["custom01"] = s.dimension;

    std::filesystem::path path = FilePath();
    // Binary mode keeps the newline a single byte on every platform. Opening does not create a
    // missing folder; that ends in the error branch below.
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (out) {
        // Replacing bad UTF-8 keeps one odd name from throwing out of a frame.
        out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        out.flush();
    }
    // Tested after the flush, so it catches a failed open as well as a buffered write that fails
    // only on reaching the file.
    if (!out) {
        if (!s.writeFailing)
            Log::Error(fmt::format("Analytics: cannot append to {}", path.string()));
        s.writeFailing = true;
        return;
    }
    // Success re-arms the report: fail, fail, success, fail logs two errors.
    s.writeFailing = false;
}

void AnalyticsSink::Reset() {
    S() = SinkState{};
}

}  // namespace engine

// AnalyticsSink: the analytics service on this platform. Each design event becomes one JSON
// line, {"name", "value", "time"} plus the custom dimension once set, appended to
// analytics.jsonl in the save folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnalyticsSink {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    // The save folder; the app sets it once it has chosen where saves go. Until then events are
    // dropped (with one warning).
    static void SetFolder(const std::filesystem::path& folder);
    static const std::filesystem::path& Folder();
    // Folder()/analytics.jsonl, or empty while no folder is set.
    static std::filesystem::path FilePath();

    // Declares the values that custom dimension 1 may take.
    static void ConfigureAvailableCustomDimensions01(std::vector<std::string> values);
    // Sets custom dimension 1 for the events that follow; a value not declared is refused with a
    // warning and the dimension keeps its value.
    static bool SetCustomDimension01(const std::string& value);
    static const std::string& CustomDimension01();

    // Appends one event line; `value` is written as null when the event has none.
    static void AddDesignEvent(std::string_view eventName, std::optional<int> value);

    // Back to the start state (no folder, no dimensions), for tests.
    static void Reset();
};

}  // namespace engine

// The engine's log: debug, info, warning and error lines, a global switch, and a capture sink for
// tests. Debug lines reach the sinks only, never the console: they are for tests and tools.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Debug(std::string_view text);
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // When off, nothing is written anywhere (the console nor a capture).
    static void SetEnabled(bool enabled);
    static bool Enabled();

    // Where lines go besides the console; the console can be silenced for headless runs.
    static void SetConsole(bool on);

    using Sink = std::function<void(const LogEntry&)>;
    // Adds a sink; returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects every line written while it lives (tests read them back). Nested captures each see
// all lines.
class LogCapture {
public:
    explicit LogCapture(bool silenceConsole = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    std::vector<std::string> Texts(LogLevel level) const;
    int Count(LogLevel level) const;
    // Lines of the given level that contain the fragment.
    int Count(LogLevel level, std::string_view fragment) const;
    bool Contains(std::string_view fragment) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    int sinkId_ = -1;
    bool restoreConsole_ = false;
};

}  // namespace engine

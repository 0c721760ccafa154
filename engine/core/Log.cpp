/*
 * Sends each log line to the console and to the registered sinks, both governed by one LogState
 * shared by the whole program. The level methods go through Write, which checks the global switch,
 * prints, and then passes an entry to the sinks. LogCapture is such a sink for as long as it lives
 * and answers its queries from the entries it stored.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct LogState {
    bool enabled = true;
    bool console = true;
    int nextId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

// Created on first use, so logging also works from the initializers of other static objects.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "[debug] ";
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}

}  // namespace

void Log::Debug(std::string_view text) {
    Write(LogLevel::Debug, text);
}
void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    if (!s.enabled) return;
    if (s.console && level != LogLevel::Debug) {
        std::FILE* out = level == LogLevel::Info ? stdout : stderr;
        // The length is passed along because a string_view need not end in a zero.
        std::fprintf(out, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    // Without sinks the text is never copied into an entry.
    if (s.sinks.empty()) return;
    LogEntry entry{level, std::string(text)};
    // A sink may add or remove sinks; walk a copy.
    auto sinks = s.sinks;
    // A sink removed during this walk still gets the current line; one added gets only later
    // lines.
    for (auto& [id, sink] : sinks) sink(entry);
}

void Log::SetEnabled(bool enabled) {
    State().enabled = enabled;
}
bool Log::Enabled() {
    return State().enabled;
}
void Log::SetConsole(bool on) {
    State().console = on;
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    // Ids are not reused, so removing with an old id cannot hit a newer sink.
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    for (auto it = sinks.begin(); it != sinks.end(); ++it) {
        if (it->first == id) {
            sinks.erase(it);
            return;
        }
    }
}

LogCapture::LogCapture(bool silenceConsole) {
    sinkId_ = Log::AddSink([this](const LogEntry& e) { entries_.push_back(e); });
    // Only a capture that found the console on turns it off and later restores it. An inner nested
    // capture finds it off already and leaves it so for the outer one.
    if (silenceConsole && State().console) {
        State().console = false;
        restoreConsole_ = true;
    }
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sinkId_);
    if (restoreConsole_) State().console = true;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.level == level) out.push_back(e.text);
    return out;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& e : entries_) n += e.level == level ? 1 : 0;
    return n;
}

// An empty fragment is found in every text, so it counts all lines of the level.
int LogCapture::Count(LogLevel level, std::string_view fragment) const {
    int n = 0;
    for (const auto& e : entries_)
        n += (e.level == level && e.text.find(fragment) != std::string::npos) ? 1 : 0;
    return n;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& e : entries_)
        if (e.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine

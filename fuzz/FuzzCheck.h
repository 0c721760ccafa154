// What every fuzz target shares: the checks that turn a wrong result into a crash the fuzzer
// keeps, and a quiet log that still counts what was written to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace fuzz {

// Stops the run: libFuzzer saves the input as a crash, the corpus replay test fails.
[[noreturn]] inline void Fail(std::string_view what) {
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

inline void Check(bool holds, std::string_view what) {
    if (!holds) Fail(what);
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Keeps the console quiet for one input and collects the log lines, so that a target can check
// that a refused input was reported.
class QuietLog : public engine::LogCapture {
public:
    QuietLog() : engine::LogCapture(true) {}
    int Errors() const { return Count(engine::LogLevel::Error); }
};

}  // namespace fuzz

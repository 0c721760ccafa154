// The command line of desk-of-state: flags, their values and the usage text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::optional<int64_t> frames;
    std::optional<double> seconds;  // game seconds to run
    float dt = 1.0f / 60.0f;        // fixed step in headless mode
    std::optional<uint32_t> seed;
    std::optional<std::string> saveDir;
    std::string buildType = "APK";           // APK, Video or Test
    std::optional<std::string> screenshot;   // PNG of the last frame
    std::optional<std::string> script;       // input script, played from the main scene's start
    std::optional<std::string> scene;        // opened after the loading scene in place of the main
    std::optional<std::string> saveJournal;  // Test build: every commit of the save witnessed
    bool checkData = false;                  // load and validate the data, report, and exit
    bool help = false;
};

struct ParseResult {
    bool ok = true;
    std::string error;  // what was wrong, for the message before the usage
    Options options;
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app

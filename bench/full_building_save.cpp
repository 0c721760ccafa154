// Writes the save of a whole building (see bench/support/FullBuilding.h) into a folder, with
// every area open and the guides done, for the real game to open with --save-dir: the memory
// and frame figures of a full building are measured on it. A tool run by hand, not a test.
// Run: build/bench/bench/full_building_save FOLDER
#include <cstdio>
#include <filesystem>

#include "bench/support/FullBuilding.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: full_building_save FOLDER\n");
        return 2;
    }
    engine::Log::SetConsole(false);
    std::string error;
    if (!benchsupport::SaveWholeBuilding(argv[1], error)) {
        std::fprintf(stderr, "full_building_save: %s\n", error.c_str());
        return 1;
    }
    std::printf("full building saved in %s\n",
                (std::filesystem::path(argv[1]) / engine::SaveStore::FileName).c_str());
    return 0;
}

// Writes the save of a whole building (see bench/support/FullBuilding.h) into a folder, with
// the guides done, for the real game to open with --save-dir: the memory and frame figures of a
// full building are measured on it. A tool run by hand, not a test.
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
    engine::SaveOpenResult opened = engine::SaveStore::Open(argv[1]);
    if (opened.status != engine::SaveOpenStatus::OpenedFresh &&
        opened.status != engine::SaveOpenStatus::OpenedExisting) {
        std::fprintf(stderr, "full_building_save: cannot use %s: %s\n", argv[1],
                     opened.message.c_str());
        return 1;
    }
    if (!ExcelConfig::LoadAll(engine::Paths::DataDir())) {
        std::fprintf(stderr, "full_building_save: the tables did not load\n");
        return 1;
    }
    GameData::Init(*opened.store);
    benchsupport::SaveFullBuildingAtMaxLevels(*ExcelConfig::Instance());
    GameData::StartGuide();
    GameData::CompleteGuide();
    GameData::CompleteSkillUpGuide();
    GameData::CompleteReceptionGuide();
    GameData::Reset();
    std::printf("full building saved in %s\n",
                (std::filesystem::path(argv[1]) / engine::SaveStore::FileName).c_str());
    return 0;
}

// Checks loaded configuration tables against what the game relies on: value ranges, ids that
// lists and references name, level tables with their end rows, stars, experience levels and
// receptions. Used by the table test and by `--check-data`.
#pragma once

#include <string>
#include <vector>

#include "state/config/ExcelConfig.h"

// One message per problem, "<file>:<line>[:<column>]: ..." where the row came from a file;
// empty when the tables are sound.
std::vector<std::string> ValidateConfig(const ExcelConfig& config);

// A picture the tables name, and the cell that names it.
struct TableSprite {
    std::string where;  // "<file>:<line>:<column>: column '<name>'"
    std::string name;   // under data/sprites
};

// Every picture the tables name: each non-empty cell of a sprite column, and each skill step's
// icon (ExcelConfig::SkillIconName). The data check loads them all.
std::vector<TableSprite> TableSpriteNames(const ExcelConfig& config);

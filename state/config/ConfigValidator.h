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

// The start-up check of the shipped data: the base numbers and the configuration tables are
// read and validated before anything touches the save.
#pragma once

#include <string>
#include <vector>

namespace app {

struct DataCheckResult {
    // False while the build ships no <data>/config folder at all.
    bool tablesShipped = false;
    // One per problem, "<file>:<line>:<column>: ..." where the file says where; empty when sound.
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }
};

class DataCheck {
public:
    // Reads <dataDir>/BaseData.json and the tables (making them those of the run), then
    // validates the tables.
    static DataCheckResult Run(const std::string& dataDir);
};

}  // namespace app

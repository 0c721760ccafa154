// ExpManager: the level rule over the Exp table.
#include "world/ExpManager.h"

#include "engine/core/Reflect.h"
#include "state/GameData.h"
#include "state/config/ExcelConfig.h"

// Copies the saved experience and scans the Exp rows in order for the level.
void ExpManager::Init() {
    exp = GameData::Exp();
    const ExcelConfig* config = ExcelConfig::Instance();
    if (!config || config->Exp.Data.empty()) return;
    const auto& rows = config->Exp.Data;
    // Stands when no total exceeds exp: with totals 100 and 250, 250 keeps the last id.
    level = rows.back().id;
    for (const auto& row : rows) {
        if (row.exp > exp) {
            level = row.id;
            break;
        }
    }
}

void ExpManager::ShowNextAreaAndRoom() {}

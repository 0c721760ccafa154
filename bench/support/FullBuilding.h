// The whole building, headless: a fresh save in which every station is built at its highest
// levels (main, time, position and file; for the secretaries' station, capacity and position),
// with every area open, five folders on each office's pile and the guides completed, then
// "Map1 Area" loaded with the null renderer and one frame played, in which the world manager
// starts the world, so that the president, every secretary and every office worker exist, each
// once. The variant without rooms leaves every station whose room type is not None unbuilt
// (level 0), so that no worker ever takes a break: the same building, to compare with.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/save/SaveStore.h"
#include "framework/event/EventSystem.h"
#include "state/GameData.h"
#include "state/config/ExcelConfig.h"
#include "world/StationManager.h"

namespace benchsupport {

enum class Rooms { Built, None };

// The highest level of every station in the save's five tables that a player can reach (for the
// secretaries' station the capacity is kept as its time; a room's main level stays 1, as its
// panel has no income row), and the pile it starts with on a full building.
struct StationLevels {
    GameData::StationMap levels, times, positions, files;
};

inline StationLevels MaxStationLevels(const ExcelConfig& config) {
    StationLevels out;
    for (const auto& row : config.Station.Data) {
        int level = 1, time = 1, position = 1, file = 1;
        if (row.id == 1) {
            time = config.MaxSecretaryCapacityLevel().value_or(1);  // capacity, kept as time
            position = config.MaxSecretaryPositionLevel().value_or(1);
        } else if (const Office_Level* table = config.OfficeLevelOf(row.id)) {
            if (row.roomType == RoomType::None) level = ExcelConfig::MaxMainLevel(*table).value_or(1);
            time = ExcelConfig::MaxTimeLevel(*table).value_or(1);
            position = ExcelConfig::MaxPositionLevel(*table).value_or(1);
            file = ExcelConfig::MaxFileLevel(*table).value_or(1);
        }
        out.levels[row.id] = level;
        out.times[row.id] = time;
        out.positions[row.id] = position;
        out.files[row.id] = file;
    }
    return out;
}

// Whether the save has every station at its highest levels.
inline bool EveryStationAtMaximum(const StationLevels& max) {
    auto reached = [](const GameData::StationMap& saved, const GameData::StationMap& highest) {
        for (const auto& [id, level] : highest) {
            auto it = saved.find(id);
            if (it == saved.end() || it->second < level) return false;
        }
        return true;
    };
    return reached(GameData::StationIdLvDic(), max.levels) &&
           reached(GameData::StationTimeDic(), max.times) &&
           reached(GameData::StationPositionDic(), max.positions) &&
           reached(GameData::StationFileDic(), max.files);
}

inline void SaveFullBuildingAtMaxLevels(const ExcelConfig& config, Rooms rooms = Rooms::Built) {
    StationLevels max = MaxStationLevels(config);
    if (rooms == Rooms::None)
        for (const auto& row : config.Station.Data)
            if (row.roomType != RoomType::None) max.levels[row.id] = 0;
    GameData::StationMap piles;
    for (const auto& row : config.Station.Data) piles[row.id] = row.id >= 2 ? 5 : 0;
    GameData::InitStationIdLvDic(max.levels);
    GameData::InitStationTimeDic(max.times);
    GameData::InitStationPositionDic(max.positions);
    GameData::InitStationFileDic(max.files);
    GameData::InitStationFolderDic(piles);
    // A building this far along has every wing open.
    for (const auto& area : config.Area.Data) {
        const std::vector<std::int32_t>& open = GameData::UnlockedAreas();
        if (std::find(open.begin(), open.end(), area.id) == open.end())
            GameData::UnlockArea(area.id);
    }
}

// Opens the save in `folder`, lets `prepare` fill it and loads "Map1 Area" with the null
// renderer, or with the OpenGL renderer of `window` when given; one frame is played, in which the
// world manager starts the world, as in the game. Returns the open store (it must outlive the
// run), or null with `error` set.
inline std::unique_ptr<engine::SaveStore> OpenMainScene(const std::string& folder,
                                                        const std::function<void()>& prepare,
                                                        std::string& error,
                                                        engine::Window* window = nullptr) {
    engine::Log::SetConsole(false);
    engine::Renderer::Install(window);
    engine::Engine::ResetWorld();
    Kelvo::Event::EventSystem::RemoveAllListener();
    GameData::Reset();
    auto store = std::move(engine::SaveStore::Open(folder).store);
    if (!store) {
        error = "the save did not open";
        return nullptr;
    }
    if (!ExcelConfig::Instance() && !ExcelConfig::LoadAll(engine::Paths::DataDir())) {
        error = "the tables did not load";
        return nullptr;
    }
    GameData::Init(*store);
    if (prepare) prepare();
    if (!engine::SceneManager::LoadSceneNow("Map1 Area")) {
        error = "the main scene did not load";
        return nullptr;
    }
    engine::Engine::Frame(1.0f / 60.0f);
    if (!StationManager::IsInitialized() || StationManager::Instance()->Stations().empty()) {
        error = "the world did not start";
        return nullptr;
    }
    return store;
}

// The whole building as above; the world starts with everyone in it.
inline std::unique_ptr<engine::SaveStore> OpenFullBuilding(const std::string& folder,
                                                           std::string& error,
                                                           Rooms rooms = Rooms::Built) {
    return OpenMainScene(
        folder,
        [rooms] {
            SaveFullBuildingAtMaxLevels(*ExcelConfig::Instance(), rooms);
            // A building this far along is past every guide.
            GameData::CompleteGuide();
            GameData::CompleteSkillUpGuide();
            GameData::CompleteReceptionGuide();
        },
        error);
}

// Writes into `folder` the save that the real game opens as a whole building: every station at
// its highest levels with full piles, every area open and the guides done. False, with `error`
// set, when the folder or the tables cannot be used.
inline bool SaveWholeBuilding(const std::string& folder, std::string& error) {
    engine::SaveOpenResult opened = engine::SaveStore::Open(folder);
    if (opened.status != engine::SaveOpenStatus::OpenedFresh &&
        opened.status != engine::SaveOpenStatus::OpenedExisting) {
        error = "cannot use " + folder + ": " + opened.message;
        return false;
    }
    if (!ExcelConfig::Instance() && !ExcelConfig::LoadAll(engine::Paths::DataDir())) {
        error = "the tables did not load";
        return false;
    }
    GameData::Init(*opened.store);
    SaveFullBuildingAtMaxLevels(*ExcelConfig::Instance());
    GameData::StartGuide();
    GameData::CompleteGuide();
    GameData::CompleteSkillUpGuide();
    GameData::CompleteReceptionGuide();
    GameData::Reset();
    return true;
}

}  // namespace benchsupport

// A save in a temporary folder with GameData loaded from it, as the game has it before the main
// scene loads: a new game's, until a test changes it. Reopen starts the game again from it.
// Going away, it drops the bus listeners and the loaded state.
#pragma once

#include <memory>

#include "engine/save/SaveStore.h"
#include "engine/save/SaveTestFolder.h"
#include "framework/event/EventSystem.h"
#include "state/GameData.h"

namespace testsupport {

class NewGameSave {
public:
    NewGameSave() { Reopen(); }
    ~NewGameSave() {
        Kelvo::Event::EventSystem::RemoveAllListener();
        GameData::Reset();
    }
    NewGameSave(const NewGameSave&) = delete;
    NewGameSave& operator=(const NewGameSave&) = delete;

    void Reopen() {
        GameData::Reset();
        store_.reset();
        store_ = engine::SaveStore::Open(folder_.Path()).store;
        GameData::Init(*store_);
    }

private:
    engine::test::SaveTestFolder folder_;
    std::unique_ptr<engine::SaveStore> store_;
};

}  // namespace testsupport

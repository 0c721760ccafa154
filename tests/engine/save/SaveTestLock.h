// Another connection that holds a save file's lock from its creation until Release, as a second
// copy of the game in the middle of a write would: the store's writes meanwhile are refused.
#pragma once

#include <sqlite3.h>

#include <filesystem>

namespace engine::test {

class SaveTestLock {
public:
    explicit SaveTestLock(const std::filesystem::path& file) {
        if (sqlite3_open(file.c_str(), &db_) == SQLITE_OK)
            held_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~SaveTestLock() {
        Release();
        sqlite3_close(db_);
    }
    SaveTestLock(const SaveTestLock&) = delete;
    SaveTestLock& operator=(const SaveTestLock&) = delete;

    bool Held() const { return held_; }
    void Release() {
        if (held_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        held_ = false;
    }

private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

}  // namespace engine::test

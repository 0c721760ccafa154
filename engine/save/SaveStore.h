// The save store: one SQLite file of key -> typed value, every save committed at once, or with
// the other saves of its batch when one is open (the game opens one per frame).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/save/SaveCodec.h"
#include "engine/save/SaveJournal.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SaveStore;

enum class SaveOpenStatus {
    OpenedFresh,     // no save was there (or an empty file): a new game
    OpenedExisting,  // the save was read (when it cannot be written, the message says so)
    BrokenSetAside,  // the file was not this game's readable save: kept under a new name, a new
                     // game starts
    Unavailable,     // the folder or file cannot be used: the run goes on, saved in memory only
};

struct SaveOpenResult {
    SaveOpenStatus status = SaveOpenStatus::Unavailable;
    // Never null: even an unavailable save gives a working (in-memory) store.
    std::unique_ptr<SaveStore> store;
    // Where a broken save was moved to (BrokenSetAside only).
    std::filesystem::path setAsidePath;
    // For the player; empty when there is nothing to tell.
    std::string message;
};

class SaveStore {
public:
    static constexpr const char* FileName = "save.db";

    // $XDG_DATA_HOME/desk-of-state, else $HOME/.local/share/desk-of-state.
    static std::filesystem::path DefaultFolder();
    // Where the game keeps files it can make again (the kept navigation bakes):
    // $XDG_CACHE_HOME/desk-of-state, else $HOME/.cache/desk-of-state.
    static std::filesystem::path CacheFolder();

    // Opens (creating the folder if needed) `folder`/save.db. The file is first looked at read
    // only. Anything but an empty file or a readable save of this game (damaged bytes, another
    // application's database) is renamed to save.db.broken-<timestamp> (with its -wal/-shm
    // files) and a fresh save starts. A database with a `save_values` table of another shape is
    // left exactly as it is and the run is saved in memory only.
    static SaveOpenResult Open(const std::filesystem::path& folder);

    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // The database file; empty for a store held in memory.
    const std::filesystem::path& Path() const { return path_; }

    bool HasKey(std::string_view key);

    // The saved value, or `defaultValue` when the key is missing or its value is not a T (the
    // latter with a warning naming the key).
    template <class T>
    T Load(std::string_view key, T defaultValue) {
        std::optional<std::string> stored = ReadText(key, SaveCodec<T>::Tag());
        if (!stored) return defaultValue;
        T value{};
        if (!DecodeText(*stored, value)) {
            WarnUndecodable(key, SaveCodec<T>::Tag());
            return defaultValue;
        }
        return value;
    }

    // A stored value's text (the JSON that Save wrote) read as a T: false when it is not JSON
    // or not a value of T, `value` then holding no meaning. Never throws.
    template <class T>
    static bool DecodeText(std::string_view text, T& value) {
        nlohmann::json json;
        if (!ParseText(text, json)) return false;
        try {
            return SaveCodec<T>::Decode(json, value);
        } catch (const nlohmann::json::exception&) {
            return false;
        }
    }

    // Writes and commits at once (inside a batch: at the batch's end); a failure is logged with
    // the key and the run goes on.
    template <class T>
    void Save(std::string_view key, const T& value) {
        static const std::string tag = SaveCodec<T>::Tag();
        WriteText(key, tag, [&value](std::string& text) { saveDetail::AppendText(text, value); });
    }

    void DeleteKey(std::string_view key);
    void DeleteAll();

    // The writes made while a batch is open are committed together when the outermost batch
    // ends, so a crash or a kill keeps all of them or none. Loads see them at once. Batches
    // nest; one that wrote nothing costs nothing. A commit that fails is logged and reported
    // like a failed write, and its writes are undone in the file (not in the caller's memory).
    void BeginBatch();
    void EndBatch();
    // A batch for the life of a scope.
    class Batch {
    public:
        explicit Batch(SaveStore& store) : store_(store) { store_.BeginBatch(); }
        ~Batch() { store_.EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        SaveStore& store_;
    };

    // From now on every commit is witnessed in `file` (SaveJournal.h). False, with `error`,
    // when the file cannot be opened. For test tools; off in a player's run.
    bool OpenJournal(const std::filesystem::path& file, std::string& error);

    // Called at the first write that fails (a read-only file, a table that refuses the value),
    // with a message for the player; later failures are only logged. Not called when the open
    // already said that the save cannot be written.
    void SetWriteFailureHandler(std::function<void(const std::string& message)> handler) {
        onWriteFailure_ = std::move(handler);
    }

private:
    SaveStore(sqlite3* db, std::filesystem::path path);
    bool Prepare();

    // The stored text when the key holds a value tagged `tag`; nothing (after a warning) when
    // it holds something else or cannot be read.
    std::optional<std::string> ReadText(std::string_view key, const std::string& tag);
    static bool ParseText(std::string_view text, nlohmann::json& out);
    // Writes the text that `write` appends to an empty string (JSON of a value tagged `tag`).
    void WriteText(std::string_view key, const std::string& tag,
                   const std::function<void(std::string& text)>& write);
    // Runs a bound write statement: its own commit, or a part of the open batch's. The other
    // arguments describe it, for the journal and a failure's message.
    void RunWrite(sqlite3_stmt* st, SaveJournal::Write::Kind kind, std::string_view key,
                  std::string_view tag, std::string_view text);
    // Opens the batch's transaction at its first write; false (logged) when SQLite refuses.
    bool JoinBatch();
    void CommitBatch();
    void WarnUndecodable(std::string_view key, const std::string& tag);
    // Logs a failed write of `what` and tells the player the first time.
    void WriteFailed(const std::string& what);

    sqlite3* db_ = nullptr;
    std::filesystem::path path_;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* exists_ = nullptr;
    sqlite3_stmt* deleteKey_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    std::function<void(const std::string&)> onWriteFailure_;
    std::string text_;  // the text of the value being saved; its buffer is kept between saves
    bool writeFailureTold_ = false;
    int batchDepth_ = 0;
    bool inTransaction_ = false;  // the open batch has written, so a transaction is open
    std::unique_ptr<SaveJournal> journal_;
    std::vector<SaveJournal::Write> batchWrites_;  // the open batch's writes, for the journal
};

}  // namespace engine

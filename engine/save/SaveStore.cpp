// The save store over SQLite: opening and checking the file, setting a broken one aside, and the
// prepared statements every load and save goes through.
#include "engine/save/SaveStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFolderName = "desk-of-state";
// A second copy of the game writing the same save is the only contender; wait briefly, never
// long enough to freeze a frame for good.
constexpr int kBusyTimeoutMs = 200;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS save_values ("
    "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value TEXT NOT NULL) WITHOUT ROWID";

enum class Probe { Readable, Broken, Failed };

struct ProbeResult {
    Probe kind = Probe::Failed;
    std::string detail;
    bool hasTable = false;
};

std::string ErrorText(sqlite3* db, int rc) {
    if (db != nullptr && sqlite3_errcode(db) == rc) return sqlite3_errmsg(db);
    return sqlite3_errstr(rc);
}

// Damage to the file itself, as opposed to a folder or lock problem that may pass.
bool MeansBroken(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

ProbeResult Fail(sqlite3* db, int rc) {
    return {MeansBroken(rc) ? Probe::Broken : Probe::Failed, ErrorText(db, rc)};
}

// Reads the schema, runs a quick integrity check, and tells whether our table is there.
ProbeResult ProbeDatabase(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(
        db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'save_values'",
        -1, &st, nullptr);
    if (rc != SQLITE_OK) return Fail(db, rc);
    rc = sqlite3_step(st);
    bool hasTable = rc == SQLITE_ROW && sqlite3_column_int(st, 0) > 0;
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return Fail(db, rc);

    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
    if (rc != SQLITE_OK) return Fail(db, rc);
    rc = sqlite3_step(st);
    std::string verdict;
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(st, 0);
        verdict = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return Fail(db, rc);
    if (verdict != "ok") return {Probe::Broken, "integrity check: " + verdict};
    return {Probe::Readable, "", hasTable};
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

sqlite3* OpenConnection(const std::string& name, int& rc) {
    sqlite3* db = nullptr;
    rc = sqlite3_open_v2(name.c_str(), &db,
                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                         nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return db;
}

// Opens the file and checks it before anything is written to it. Closing after a failed check
// must not fold a -wal file into the main file, so that what is set aside is what was found.
sqlite3* OpenChecked(const fs::path& path, ProbeResult& probe) {
    int rc = SQLITE_OK;
    sqlite3* db = OpenConnection(path.string(), rc);
    if (db == nullptr) {
        probe = {MeansBroken(rc) ? Probe::Broken : Probe::Failed, sqlite3_errstr(rc)};
        return nullptr;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    probe = ProbeDatabase(db);
    if (probe.kind != Probe::Readable) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return db;
}

// WAL with NORMAL sync: a commit survives the process being killed; only a power cut may drop
// the last few. Both are per connection, so they are set on every open.
bool Configure(sqlite3* db, std::string& error) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &st, nullptr);
    std::string mode;
    if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(st, 0);
        mode = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_OK) {
        error = ErrorText(db, rc);
        return false;
    }
    if (mode != "wal" && mode != "memory") {
        Log::Warning(fmt::format("Save: the save file runs in journal mode {}, not WAL", mode));
    }
    if ((rc = Exec(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK ||
        (rc = Exec(db, kCreateTable)) != SQLITE_OK) {
        error = ErrorText(db, rc);
        return false;
    }
    return true;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    return fs::path(path.string() + std::string(suffix));
}

constexpr std::string_view kSideFiles[] = {"-wal", "-shm"};

// Renames the file and its side files to an unused save.db.broken-<timestamp>[-n]. The side
// files keep SQLite's naming, so the kept file opens with its journal if anyone looks at it.
std::optional<fs::path> SetAside(const fs::path& path, std::string& error) {
    std::string base = path.string() + ".broken-" + Timestamp();
    fs::path aside;
    for (int n = 1;; ++n) {
        aside = n == 1 ? fs::path(base) : fs::path(fmt::format("{}-{}", base, n));
        std::error_code ec;
        bool taken = fs::exists(aside, ec);
        for (auto suffix : kSideFiles) taken = taken || fs::exists(WithSuffix(aside, suffix), ec);
        if (!taken) break;
    }
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        error = fmt::format("cannot rename {}: {}", path.string(), ec.message());
        return std::nullopt;
    }
    for (auto suffix : kSideFiles) {
        fs::path side = WithSuffix(path, suffix);
        if (!fs::exists(side, ec)) continue;
        fs::rename(side, WithSuffix(aside, suffix), ec);
        // A journal left beside a new file would be replayed into it.
        if (ec) {
            error = fmt::format("cannot rename {}: {}", side.string(), ec.message());
            return std::nullopt;
        }
    }
    return aside;
}

// Resets a statement when a load or save is done with it, whichever way it leaves.
struct StatementUse {
    sqlite3_stmt* st;
    ~StatementUse() {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
};

void BindText(sqlite3_stmt* st, int index, std::string_view text) {
    sqlite3_bind_text(st, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string ColumnText(sqlite3_stmt* st, int column) {
    const unsigned char* text = sqlite3_column_text(st, column);
    int size = sqlite3_column_bytes(st, column);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text), size) : "";
}

}  // namespace

fs::path SaveStore::DefaultFolder() {
    // Relative values are invalid for XDG variables and are ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && *xdg != '\0' && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / kFolderName;
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        const passwd* entry = getpwuid(getuid());
        home = entry != nullptr ? entry->pw_dir : nullptr;
    }
    if (home != nullptr && *home != '\0') return fs::path(home) / ".local" / "share" / kFolderName;
    return fs::path(kFolderName);
}

SaveOpenResult SaveStore::Open(const fs::path& folder) {
    SaveOpenResult result;
    fs::path path = folder / FileName;

    // The run goes on without a save file: the game still works, progress ends with it.
    auto unavailable = [&](const std::string& why) {
        Log::Error(fmt::format("Save: cannot use {}: {}; progress is kept in memory only",
                               path.string(), why));
        result.status = SaveOpenStatus::Unavailable;
        result.message = fmt::format(
            "Your progress cannot be saved: {} could not be opened. You can play on, but this "
            "session will not be kept.",
            path.string());
        int rc = SQLITE_OK;
        sqlite3* db = OpenConnection(":memory:", rc);
        if (db != nullptr && Exec(db, kCreateTable) == SQLITE_OK) {
            result.store.reset(new SaveStore(db, {}));
        } else {
            sqlite3_close_v2(db);
            result.store.reset(new SaveStore(nullptr, {}));
        }
        result.store->Prepare();
        return std::move(result);
    };

    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return unavailable(fmt::format("cannot create the folder: {}", ec.message()));

    ProbeResult probe;
    sqlite3* db = OpenChecked(path, probe);
    if (probe.kind == Probe::Failed) return unavailable(probe.detail);
    if (probe.kind == Probe::Broken) {
        std::string error;
        std::optional<fs::path> aside = SetAside(path, error);
        if (!aside) return unavailable(probe.detail + "; " + error);
        Log::Error(fmt::format("Save: {} is not a readable save ({}); kept as {}, a new save "
                               "starts",
                               path.string(), probe.detail, aside->string()));
        result.status = SaveOpenStatus::BrokenSetAside;
        result.setAsidePath = *aside;
        result.message = fmt::format(
            "Your saved game could not be read, so a new game has started. The old save was "
            "kept as {}.",
            aside->string());
        db = OpenChecked(path, probe);
        if (db == nullptr) {
            SaveOpenResult failed = unavailable(probe.detail);
            failed.setAsidePath = *aside;
            return failed;
        }
    } else {
        result.status = probe.hasTable ? SaveOpenStatus::OpenedExisting
                                       : SaveOpenStatus::OpenedFresh;
    }

    std::string error;
    if (!Configure(db, error)) {
        sqlite3_close_v2(db);
        return unavailable(error);
    }
    std::unique_ptr<SaveStore> store(new SaveStore(db, path));
    if (!store->Prepare()) {
        // A table of our name that is not ours: the file is readable, so it stays as it is.
        std::string why = sqlite3_errmsg(db);
        store.reset();
        return unavailable(why);
    }
    result.store = std::move(store);
    return result;
}

SaveStore::SaveStore(sqlite3* db, fs::path path) : db_(db), path_(std::move(path)) {}

SaveStore::~SaveStore() {
    for (sqlite3_stmt* st : {upsert_, select_, exists_, deleteKey_, deleteAll_}) {
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(db_);
}

bool SaveStore::Prepare() {
    if (db_ == nullptr) return false;
    struct Statement {
        sqlite3_stmt** target;
        const char* sql;
    };
    const Statement statements[] = {
        {&upsert_,
         "INSERT INTO save_values (key, type, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&select_, "SELECT type, value FROM save_values WHERE key = ?1"},
        {&exists_, "SELECT 1 FROM save_values WHERE key = ?1"},
        {&deleteKey_, "DELETE FROM save_values WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM save_values"},
    };
    for (const Statement& s : statements) {
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.target, nullptr) !=
            SQLITE_OK) {
            return false;
        }
    }
    return true;
}

bool SaveStore::HasKey(std::string_view key) {
    if (exists_ == nullptr) return false;
    StatementUse use{exists_};
    BindText(exists_, 1, key);
    int rc = sqlite3_step(exists_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        Log::Error(fmt::format("Save: cannot read key \"{}\": {}", key, sqlite3_errmsg(db_)));
    }
    return rc == SQLITE_ROW;
}

std::optional<nlohmann::json> SaveStore::ReadJson(std::string_view key, const std::string& tag) {
    if (select_ == nullptr) return std::nullopt;
    std::string type;
    std::string text;
    {
        StatementUse use{select_};
        BindText(select_, 1, key);
        int rc = sqlite3_step(select_);
        if (rc == SQLITE_DONE) return std::nullopt;
        if (rc != SQLITE_ROW) {
            Log::Error(fmt::format("Save: cannot read key \"{}\": {}; using the default", key,
                                   sqlite3_errmsg(db_)));
            return std::nullopt;
        }
        type = ColumnText(select_, 0);
        text = ColumnText(select_, 1);
    }
    if (type != tag) {
        Log::Warning(fmt::format("Save: key \"{}\" holds a value of type {}, read as {}; using "
                                 "the default",
                                 key, type, tag));
        return std::nullopt;
    }
    nlohmann::json value;
    std::string error;
    if (!JsonFile::Parse(text, std::string(key), value, error)) {
        WarnUndecodable(key, tag);
        return std::nullopt;
    }
    return value;
}

void SaveStore::WarnUndecodable(std::string_view key, const std::string& tag) {
    Log::Warning(fmt::format("Save: key \"{}\" does not hold a readable {} value; using the "
                             "default",
                             key, tag));
}

void SaveStore::WriteJson(std::string_view key, const std::string& tag,
                          const nlohmann::json& value) {
    if (upsert_ == nullptr) {
        Log::Error(fmt::format("Save: cannot save key \"{}\": the store is not open", key));
        return;
    }
    std::string text;
    try {
        text = value.dump();
    } catch (const nlohmann::json::exception& e) {
        // Strings that are not UTF-8 cannot be written as JSON text.
        Log::Error(fmt::format("Save: cannot save key \"{}\": {}", key, e.what()));
        return;
    }
    StatementUse use{upsert_};
    BindText(upsert_, 1, key);
    BindText(upsert_, 2, tag);
    BindText(upsert_, 3, text);
    if (sqlite3_step(upsert_) != SQLITE_DONE) {
        Log::Error(fmt::format("Save: cannot save key \"{}\": {}", key, sqlite3_errmsg(db_)));
    }
}

void SaveStore::DeleteKey(std::string_view key) {
    if (deleteKey_ == nullptr) return;
    StatementUse use{deleteKey_};
    BindText(deleteKey_, 1, key);
    if (sqlite3_step(deleteKey_) != SQLITE_DONE) {
        Log::Error(fmt::format("Save: cannot delete key \"{}\": {}", key, sqlite3_errmsg(db_)));
    }
}

void SaveStore::DeleteAll() {
    if (deleteAll_ == nullptr) return;
    StatementUse use{deleteAll_};
    if (sqlite3_step(deleteAll_) != SQLITE_DONE) {
        Log::Error(fmt::format("Save: cannot delete the saved keys: {}", sqlite3_errmsg(db_)));
    }
}

}  // namespace engine

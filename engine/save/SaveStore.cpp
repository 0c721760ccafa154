// The save store over SQLite: opening and checking the file, setting a broken one aside, and the
// prepared statements every load and save goes through.
#include "engine/save/SaveStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <optional>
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

// Every statement the store runs, in the order of SaveStore's statement members.
constexpr const char* kStatementSql[] = {
    ("INSERT INTO save_values (key, type, value) VALUES (?1, ?2, ?3) "
     "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"),
    "SELECT type, value FROM save_values WHERE key = ?1",
    "SELECT 1 FROM save_values WHERE key = ?1",
    "DELETE FROM save_values WHERE key = ?1",
    "DELETE FROM save_values",
};

// The first bytes of every SQLite database file.
constexpr std::string_view kSqliteHeader{"SQLite format 3\0", 16};

// What the file at the save's place turned out to be, looked at without writing to it.
enum class Found {
    Nothing,  // no file, an empty one, or a database with nothing in it: a new save starts
    OurSave,  // a readable save of this game
    Broken,   // damaged bytes or another application's database: set aside
    Refused,  // a save_values table of another shape: left exactly as it is
    Failed,   // cannot be looked at now (permissions, locks): left as it is
};

struct Finding {
    Found kind = Found::Failed;
    std::string detail;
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

Finding Fail(sqlite3* db, int rc) {
    return {MeansBroken(rc) ? Found::Broken : Found::Failed, ErrorText(db, rc)};
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    return fs::path(path.string() + std::string(suffix));
}

bool IsNonEmptyFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec) && fs::file_size(path, ec) > 0;
}

// The first `count` bytes of the file (fewer when it is shorter); nothing when it cannot be read.
std::optional<std::string> ReadHead(const fs::path& path, std::size_t count, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    std::string head(count, '\0');
    head.resize(std::fread(head.data(), 1, count, file));
    bool failed = std::ferror(file) != 0;
    if (failed) error = std::strerror(errno);
    std::fclose(file);
    if (failed) return std::nullopt;
    return head;
}

// The path as the path part of a SQLite file: URI.
std::string UriPath(const fs::path& path) {
    std::string out;
    for (char c : path.string()) {
        if (c == '%' || c == '?' || c == '#')
            out += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else
            out += c;
    }
    return out;
}

// Whether every statement of the store prepares against the file's save_values table.
bool RunsOurStatements(sqlite3* db, std::string& error) {
    for (const char* sql : kStatementSql) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        sqlite3_finalize(st);
        if (rc != SQLITE_OK) {
            error = ErrorText(db, rc);
            return false;
        }
    }
    return true;
}

// Reads the schema, runs a quick integrity check, and tells whose database this is.
Finding ProbeDatabase(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db,
                                "SELECT count(*) FILTER (WHERE type = 'table' AND name = "
                                "'save_values'), count(*) FROM sqlite_schema WHERE name NOT "
                                "LIKE 'sqlite\\_%' ESCAPE '\\'",
                                -1, &st, nullptr);
    if (rc != SQLITE_OK) return Fail(db, rc);
    rc = sqlite3_step(st);
    bool hasTable = rc == SQLITE_ROW && sqlite3_column_int(st, 0) > 0;
    int objects = rc == SQLITE_ROW ? sqlite3_column_int(st, 1) : 0;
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
    if (verdict != "ok") return {Found::Broken, "integrity check: " + verdict};

    if (hasTable) {
        std::string error;
        if (RunsOurStatements(db, error)) return {Found::OurSave, ""};
        return {Found::Refused, "its save_values table is not this game's: " + error};
    }
    if (objects > 0) return {Found::Broken, "it is another application's database"};
    return {Found::Nothing, ""};
}

// Looks at the file through a read-only connection, so that nothing is written to a file that
// is then refused or set aside. Closing must not fold a -wal file into the main file either.
Finding LookAtFile(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        if (ec) return {Found::Failed, ec.message()};
        return {Found::Nothing, ""};
    }
    // A folder or device in its place is left to SQLite to refuse.
    if (fs::is_regular_file(path, ec)) {
        std::uintmax_t size = fs::file_size(path, ec);
        if (ec) return {Found::Failed, ec.message()};
        // SQLite would take an empty file for a new database and delete a journal beside it.
        if (size == 0) {
            if (IsNonEmptyFile(WithSuffix(path, "-wal")))
                return {Found::Broken, "an empty file with a journal beside it"};
            return {Found::Nothing, ""};
        }
        // SQLite reads a file too short for its header as an empty database.
        std::string error;
        std::optional<std::string> head = ReadHead(path, kSqliteHeader.size(), error);
        if (!head) return {Found::Failed, error};
        if (*head != kSqliteHeader) return {Found::Broken, "not a SQLite database"};
    }

    // Even a read-only connection makes -wal and -shm files for a file in WAL mode. With no
    // journal to read, the file is opened as immutable, which makes none; a journal that holds
    // commits must be read, and a -shm made for it goes again when the file is refused.
    const bool journal = IsNonEmptyFile(WithSuffix(path, "-wal"));
    const fs::path shm = WithSuffix(path, "-shm");
    const bool hadShm = fs::exists(shm, ec);
    std::string uri =
        "file:" + UriPath(fs::absolute(path, ec)) + (journal ? "?mode=ro" : "?mode=ro&immutable=1");
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    Finding found;
    if (rc != SQLITE_OK) {
        found = {MeansBroken(rc) ? Found::Broken : Found::Failed, sqlite3_errstr(rc)};
    } else {
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        found = ProbeDatabase(db);
    }
    sqlite3_close_v2(db);
    if (found.kind == Found::Refused && !hadShm) fs::remove(shm, ec);
    return found;
}

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

sqlite3* OpenConnection(const std::string& name, int& rc) {
    sqlite3* db = nullptr;
    rc = sqlite3_open_v2(name.c_str(), &db,
                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return db;
}

bool IsReadOnly(sqlite3* db) {
    return sqlite3_db_readonly(db, "main") == 1;
}

// WAL with NORMAL sync: a commit survives the process being killed; only a power cut may drop
// the last few. Both are per connection, so they are set on every open. A new file is turned to
// WAL and given its table without waiting for the disk (a new game started some 20 ms later for
// it): a power cut then can only spoil a save that holds nothing yet, which the next start sets
// aside. A file that cannot be written (SQLite opens a write-protected file read-only) is only
// read.
bool Configure(sqlite3* db, bool fresh, std::string& error) {
    int rc = SQLITE_OK;
    if ((rc = Exec(db, fresh ? "PRAGMA synchronous=OFF" : "PRAGMA synchronous=NORMAL")) !=
        SQLITE_OK) {
        error = ErrorText(db, rc);
        return false;
    }
    if (!IsReadOnly(db)) {
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &st, nullptr);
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
        if ((rc = Exec(db, kCreateTable)) != SQLITE_OK) {
            error = ErrorText(db, rc);
            return false;
        }
    }
    if (fresh && (rc = Exec(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) {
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

// The game's folder in $`variable`, else in $HOME/`underHome`.
fs::path UserFolder(const char* variable, const fs::path& underHome) {
    // Relative values are invalid for XDG variables and are ignored.
    const char* xdg = std::getenv(variable);
    if (xdg != nullptr && *xdg != '\0' && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / kFolderName;
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        const passwd* entry = getpwuid(getuid());
        home = entry != nullptr ? entry->pw_dir : nullptr;
    }
    if (home != nullptr && *home != '\0') return fs::path(home) / underHome / kFolderName;
    return fs::path(kFolderName);
}

}  // namespace

fs::path SaveStore::DefaultFolder() {
    return UserFolder("XDG_DATA_HOME", fs::path(".local") / "share");
}

fs::path SaveStore::CacheFolder() {
    return UserFolder("XDG_CACHE_HOME", ".cache");
}

SaveOpenResult SaveStore::Open(const fs::path& folder) {
    SaveOpenResult result;
    fs::path path = folder / FileName;

    // The run goes on without a save file: the game still works, progress ends with it.
    // `forPlayer` says what is wrong with the file, after its name.
    auto unavailable = [&](const std::string& why, const std::string& forPlayer) {
        Log::Error(fmt::format("Save: cannot use {}: {}; progress is kept in memory only",
                               path.string(), why));
        result.status = SaveOpenStatus::Unavailable;
        std::string message = fmt::format(
            "Your progress cannot be saved: {} {}. You can play on, but this session will not "
            "be kept.",
            path.string(), forPlayer);
        result.message = result.message.empty() ? message : result.message + " " + message;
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
    const std::string cannotOpen = "could not be opened";

    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        return unavailable(fmt::format("cannot create the folder: {}", ec.message()), cannotOpen);

    Finding found = LookAtFile(path);
    switch (found.kind) {
        case Found::Failed:
            return unavailable(found.detail, cannotOpen);
        case Found::Refused:
            return unavailable(found.detail + "; the file is left as it is",
                               "is not a save of this game, so it was left as it is");
        case Found::Broken: {
            std::string error;
            std::optional<fs::path> aside = SetAside(path, error);
            if (!aside) return unavailable(found.detail + "; " + error, cannotOpen);
            Log::Error(
                fmt::format("Save: {} is not a readable save ({}); kept as {}, a new save "
                            "starts",
                            path.string(), found.detail, aside->string()));
            result.status = SaveOpenStatus::BrokenSetAside;
            result.setAsidePath = *aside;
            result.message = fmt::format(
                "Your saved game could not be read, so a new game has started. The old save was "
                "kept as {}.",
                aside->string());
            break;
        }
        case Found::OurSave:
            result.status = SaveOpenStatus::OpenedExisting;
            break;
        case Found::Nothing:
            result.status = SaveOpenStatus::OpenedFresh;
            break;
    }

    int rc = SQLITE_OK;
    sqlite3* db = OpenConnection(path.string(), rc);
    if (db == nullptr) return unavailable(sqlite3_errstr(rc), cannotOpen);
    std::string error;
    if (!Configure(db, result.status != SaveOpenStatus::OpenedExisting, error)) {
        sqlite3_close_v2(db);
        return unavailable(error, cannotOpen);
    }
    const bool readOnly = IsReadOnly(db);
    std::unique_ptr<SaveStore> store(new SaveStore(db, path));
    if (!store->Prepare()) {
        std::string why = sqlite3_errmsg(db);
        store.reset();
        return unavailable(why, readOnly ? "is read-only" : cannotOpen);
    }
    if (readOnly) {
        // The save was read; the player is told now rather than at the first save.
        Log::Error(
            fmt::format("Save: {} is read-only; the save was read, but progress is not "
                        "kept",
                        path.string()));
        result.message = fmt::format(
            "Your progress cannot be saved: {} is read-only. Your game was loaded and you can "
            "play on, but what you do now will not be kept.",
            path.string());
        store->writeFailureTold_ = true;
    }
    result.store = std::move(store);
    return result;
}

SaveStore::SaveStore(sqlite3* db, fs::path path) : db_(db), path_(std::move(path)) {}

SaveStore::~SaveStore() {
    // A store closed inside a batch keeps what the batch saved, as a store without one would.
    if (inTransaction_) CommitBatch();
    for (sqlite3_stmt* st : {upsert_, select_, exists_, deleteKey_, deleteAll_}) {
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(db_);
}

bool SaveStore::Prepare() {
    if (db_ == nullptr) return false;
    sqlite3_stmt** targets[] = {&upsert_, &select_, &exists_, &deleteKey_, &deleteAll_};
    static_assert(std::size(targets) == std::size(kStatementSql));
    for (std::size_t i = 0; i < std::size(targets); ++i) {
        if (sqlite3_prepare_v3(db_, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, targets[i],
                               nullptr) != SQLITE_OK) {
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

std::optional<std::string> SaveStore::ReadText(std::string_view key, const std::string& tag) {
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
        Log::Warning(
            fmt::format("Save: key \"{}\" holds a value of type {}, read as {}; using "
                        "the default",
                        key, type, tag));
        return std::nullopt;
    }
    return text;
}

bool SaveStore::ParseText(std::string_view text, nlohmann::json& out) {
    std::string error;
    return JsonFile::Parse(text, "saved value", out, error);
}

void SaveStore::WarnUndecodable(std::string_view key, const std::string& tag) {
    Log::Warning(
        fmt::format("Save: key \"{}\" does not hold a readable {} value; using the "
                    "default",
                    key, tag));
}

void SaveStore::WriteText(std::string_view key, const std::string& tag,
                          const std::function<void(std::string& text)>& write) {
    if (upsert_ == nullptr) {
        Log::Error(fmt::format("Save: cannot save key \"{}\": the store is not open", key));
        return;
    }
    std::string& text = text_;
    text.clear();
    try {
        write(text);
    } catch (const nlohmann::json::exception& e) {
        // Strings that are not UTF-8 cannot be written as JSON text.
        Log::Error(fmt::format("Save: cannot save key \"{}\": {}", key, e.what()));
        return;
    }
    StatementUse use{upsert_};
    BindText(upsert_, 1, key);
    BindText(upsert_, 2, tag);
    BindText(upsert_, 3, text);
    RunWrite(upsert_, SaveJournal::Write::Kind::Put, key, tag, text);
}

void SaveStore::DeleteKey(std::string_view key) {
    if (deleteKey_ == nullptr) return;
    StatementUse use{deleteKey_};
    BindText(deleteKey_, 1, key);
    RunWrite(deleteKey_, SaveJournal::Write::Kind::Delete, key, {}, {});
}

void SaveStore::DeleteAll() {
    if (deleteAll_ == nullptr) return;
    StatementUse use{deleteAll_};
    RunWrite(deleteAll_, SaveJournal::Write::Kind::Clear, {}, {}, {});
}

void SaveStore::RunWrite(sqlite3_stmt* st, SaveJournal::Write::Kind kind, std::string_view key,
                         std::string_view tag, std::string_view text) {
    const bool batched = batchDepth_ > 0 && JoinBatch();
    // Copies: the statement is bound to the caller's text, which must stay as it is.
    SaveJournal::Write write;
    if (journal_) write = {kind, std::string(key), std::string(tag), std::string(text)};
    const std::uint64_t seq = journal_ && !batched ? journal_->Intent({write}) : 0;
    const bool done = sqlite3_step(st) == SQLITE_DONE;
    if (!done) {
        using Kind = SaveJournal::Write::Kind;
        WriteFailed(kind == Kind::Put      ? fmt::format("save key \"{}\"", key)
                    : kind == Kind::Delete ? fmt::format("delete key \"{}\"", key)
                                           : std::string("delete the saved keys"));
    }
    if (batched && !done && sqlite3_get_autocommit(db_)) {
        // Some failures (a full disk, an I/O error) undo the whole transaction: the batch's
        // earlier writes are gone with it, and its later ones start a new one.
        inTransaction_ = false;
        batchWrites_.clear();
    }
    if (!journal_) return;
    if (!batched)
        journal_->Outcome(seq, done);
    else if (done)
        batchWrites_.push_back(std::move(write));
}

void SaveStore::BeginBatch() {
    ++batchDepth_;
}

void SaveStore::EndBatch() {
    if (batchDepth_ == 0) {
        Log::Error("Save: a batch was ended that was never begun");
        return;
    }
    if (--batchDepth_ == 0 && inTransaction_) CommitBatch();
}

bool SaveStore::JoinBatch() {
    if (inTransaction_) return true;
    if (Exec(db_, "BEGIN") != SQLITE_OK) {
        // The write is then committed on its own.
        Log::Error(fmt::format("Save: cannot begin a batch of saves: {}", sqlite3_errmsg(db_)));
        return false;
    }
    inTransaction_ = true;
    return true;
}

void SaveStore::CommitBatch() {
    inTransaction_ = false;
    // A batch whose every write was refused changes nothing worth witnessing.
    const bool witnessed = journal_ && !batchWrites_.empty();
    const std::uint64_t seq = witnessed ? journal_->Intent(batchWrites_) : 0;
    batchWrites_.clear();
    const bool committed = Exec(db_, "COMMIT") == SQLITE_OK;
    if (!committed) {
        WriteFailed("commit a batch of saves");
        // A commit that failed may leave its transaction open; the next batch starts clean.
        if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
    }
    if (witnessed) journal_->Outcome(seq, committed);
}

bool SaveStore::OpenJournal(const fs::path& file, std::string& error) {
    journal_ = SaveJournal::Open(file, error);
    return journal_ != nullptr;
}

void SaveStore::WriteFailed(const std::string& what) {
    std::string reason = sqlite3_errmsg(db_);
    Log::Error(fmt::format("Save: cannot {}: {}", what, reason));
    if (writeFailureTold_ || !onWriteFailure_) return;
    writeFailureTold_ = true;
    onWriteFailure_(fmt::format(
        "Your progress cannot be saved: {} cannot be written ({}). You can play on, but what you "
        "do now may not be kept.",
        path_.string(), reason));
}

}  // namespace engine

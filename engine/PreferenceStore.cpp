/*
 * Keeps typed preferences as rows of one SQLite table, each with a kind that decides how its value
 * is read back. Setters go through Write and getters through Read; both take m_mutex, reuse cached
 * statements and report errors to RecordFailure rather than to their caller. WriteInTransaction
 * compares the failure count before and after a batch to choose between commit and rollback. The
 * default store is a writable file if possible, then an in-memory copy of a file that can only be
 * read, then an empty in-memory store; m_notKept holds the reason when writes do not reach a file.
 */
#include "engine/PreferenceStore.h"

#include <sqlite3.h>

#include <cctype>

#include "engine/DataFolder.h"
#include "engine/Log.h"

namespace engine {

namespace {

// The value column declares no type, so SQLite keeps what was bound without converting it: the
// text "12" stays text. The kind column tells Read which accessor to use.
constexpr const char* kCreateSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value"
    ") WITHOUT ROWID";

// A prepared statement that finalises itself, or (borrowed) one that is reset for its next use.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) m_stmt = nullptr;
    }
    explicit Statement(sqlite3_stmt* borrowed) : m_stmt(borrowed), m_borrowed(true) {}
    ~Statement() {
        if (!m_borrowed) {
            sqlite3_finalize(m_stmt);
        } else if (m_stmt) {
            // The reset ends the statement's hold on the database, and clearing the bindings drops
            // the copied text. Users declare their lock_guard before the Statement, so this runs
            // while m_mutex is still held.
            sqlite3_reset(m_stmt);
            sqlite3_clear_bindings(m_stmt);
        }
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return m_stmt != nullptr; }
    sqlite3_stmt* get() const { return m_stmt; }
    bool BindText(int index, std::string_view text) {
        // The length is passed because a string_view need not end in NUL. SQLITE_TRANSIENT makes
        // SQLite copy the bytes, so the caller's text need not outlive the call.
        return sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()),
                                 SQLITE_TRANSIENT) == SQLITE_OK;
    }

  private:
    sqlite3_stmt* m_stmt = nullptr;
    bool m_borrowed = false;
};

std::mutex g_defaultMutex;
std::shared_ptr<PreferenceStore> g_default;

}  // namespace

// One row as read; only the field that matches kind carries the value, the others keep their
// defaults.
struct PreferenceStore::Row {
    Kind kind;
    std::string text;
    int64_t integer = 0;
    double real = 0.0;
};

// An empty path opens a private in-memory database; otherwise the file is created when absent. The
// schema version is checked before the table is created, so tables of a newer schema are left
// alone.
Result<std::unique_ptr<PreferenceStore>> PreferenceStore::Open(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    const bool memory = file.empty();
    // NOMUTEX turns off SQLite's own locking of the connection, so calls that share it between
    // threads must hold m_mutex.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (memory) flags |= SQLITE_OPEN_MEMORY;
    const std::string name = memory ? std::string(":memory:") : file.string();
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        Error error = engine::Fail("cannot open preference store " + name + ": " +
                                   (db ? sqlite3_errmsg(db) : "out of memory"));
        // SQLite can hand back a connection even when opening fails; it carries the error message
        // and still has to be closed, after that message has been copied.
        sqlite3_close(db);
        return error;
    }
    // SQLite quietly opens a file it may not write for reading only; that is no store to write.
    if (!memory && sqlite3_db_readonly(db, "main") == 1) {
        sqlite3_close(db);
        return engine::Fail(
            "cannot open preference store " + name + " for writing: the file can only be read",
            ErrorKind::ReadOnly);
    }
    // From here the store owns db, so each early return below closes it through the destructor.
    // The error text is built before that happens.
    std::unique_ptr<PreferenceStore> store(
        new PreferenceStore(db, memory ? std::filesystem::path() : file));
    auto fail = [&](const std::string& what, ErrorKind kind = ErrorKind::Failed) {
        return engine::Fail("cannot open preference store " + name + ": " + what, kind);
    };
    sqlite3_busy_timeout(db, 2000);
    if (!memory) {
        // WAL keeps readers and the writer apart; FULL syncs the journal on every commit so a
        // power loss right after a write still keeps it.
        if (!store->Exec("PRAGMA journal_mode=WAL")) return fail(sqlite3_errmsg(db));
        if (!store->Exec("PRAGMA synchronous=FULL")) return fail(sqlite3_errmsg(db));
    }
    // SQLite reports user_version 0 for a database that never set it, so a new file counts as
    // older than any positive schema version.
    int version = 0;
    {
        Statement s(db, "PRAGMA user_version");
        if (!s || sqlite3_step(s.get()) != SQLITE_ROW) return fail(sqlite3_errmsg(db));
        version = sqlite3_column_int(s.get(), 0);
    }
    if (version > kSchemaVersion) {
        return fail("written by a newer schema (" + std::to_string(version) +
                        ", this build reads " + std::to_string(kSchemaVersion) + ")",
                    ErrorKind::NewerVersion);
    }
    if (!store->Exec(kCreateSchema)) return fail(sqlite3_errmsg(db));
    if (version < kSchemaVersion) {
        const std::string set = "PRAGMA user_version=" + std::to_string(kSchemaVersion);
        if (!store->Exec(set.c_str())) return fail(sqlite3_errmsg(db));
    }
    return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
    auto opened = Open({});
    if (!opened) {
        Log::Error(opened.why());
        return nullptr;
    }
    std::unique_ptr<PreferenceStore> store = std::move(opened).value();
    // Open leaves m_notKept unset; setting it here makes KeepsWrites report that values are lost
    // with the store.
    store->m_notKept = "the store lives in memory";
    return store;
}

namespace {

// A file URI for SQLite: every byte outside the unreserved set and '/' percent-encoded.
std::string FileUri(const std::filesystem::path& file, const char* query) {
    // Escaping keeps characters such as '?', '#' and '%' in a file name from being read as URI
    // syntax. A space is 0x20, so its halves 2 and 0 pick the digits of "%20". Bytes are taken as
    // unsigned so that those above 0x7f are valid for isalnum and as table indexes.
    static const char* kHex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : std::filesystem::absolute(file).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri + "?" + query;
}

}  // namespace

// Tries up to three ways of opening the file and returns the first connection that can read its
// version. The caller owns that connection and must close it.
Result<sqlite3*> PreferenceStore::OpenForReading(const std::filesystem::path& file) {
    auto attempt = [&](const std::string& name, int flags) -> Result<sqlite3*> {
        sqlite3* db = nullptr;
        // Doubles as the success flag: it stays empty when opening, preparing or stepping fails,
        // since SQLite may open a file without reading it.
        std::optional<int> version;
        if (sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
            // Reading the version reads the file and its journal.
            Statement s(db, "PRAGMA user_version");
            if (s && sqlite3_step(s.get()) == SQLITE_ROW) version = sqlite3_column_int(s.get(), 0);
        }
        if (version && *version <= kSchemaVersion) return db;
        Error error =
            version ? engine::Fail("written by a newer schema (" + std::to_string(*version) +
                                       ", this build reads " + std::to_string(kSchemaVersion) + ")",
                                   ErrorKind::NewerVersion)
                    : engine::Fail(db ? sqlite3_errmsg(db) : "out of memory");
        // The statement's scope has ended by now; sqlite3_close refuses a connection that still
        // has unfinalised statements.
        sqlite3_close(db);
        return error;
    };
    if (!std::filesystem::is_regular_file(file))
        return engine::Fail("no such file", ErrorKind::NotFound);
    // With no journal beside it the file holds every committed write, and reading it as it lies
    // makes no index or journal next to it (a reader must leave the folder as it found it).
    std::filesystem::path journal = file;
    journal += "-wal";
    std::error_code ec;
    if (!std::filesystem::exists(journal, ec) && !ec) {
        auto db = attempt(FileUri(file, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        // A newer schema is a final answer, because another way of opening the same file would
        // find the same version. Other errors go on to the next attempt.
        if (db || db.kind() == ErrorKind::NewerVersion) return db;
    }
    // Reached when a journal exists, its presence could not be checked, or the first attempt
    // failed. Unlike an immutable open, this one also reads commits that are still in the journal.
    auto db = attempt(file.string(), SQLITE_OPEN_READONLY);
    if (db || db.kind() == ErrorKind::NewerVersion) return db;
    // A reader of a journalled file needs an index next to it; where none can be made, the file
    // is read as it lies (nothing else writes it, or this store could).
    return attempt(FileUri(file, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

// Copies the whole file into an in-memory store and closes the file, so later writes change only
// the copy.
Result<std::unique_ptr<PreferenceStore>> PreferenceStore::OpenReadOnly(
    const std::filesystem::path& file) {
    auto fail = [&](const Error& why) {
        return engine::Fail("cannot read preference store " + file.string() + ": " + why.message,
                            why.kind);
    };
    auto source = OpenForReading(file);
    if (!source) return fail(source.error());
    auto opened = Open({});
    if (!opened) {
        sqlite3_close(*source);
        return fail(opened.error());
    }
    std::unique_ptr<PreferenceStore> store = std::move(opened).value();
    sqlite3_backup* backup = sqlite3_backup_init(store->m_db, "main", *source, "main");
    // A step of -1 copies all remaining pages in one call, and success is SQLITE_DONE rather than
    // SQLITE_OK. If the backup could not start, the error is on the destination connection.
    const int rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(store->m_db);
    if (backup) sqlite3_backup_finish(backup);
    sqlite3_close(*source);
    if (rc != SQLITE_DONE) return fail(engine::Fail(sqlite3_errstr(rc)));
    // A file with no table yet reads as empty.
    if (!store->Exec(kCreateSchema)) return fail(engine::Fail(sqlite3_errmsg(store->m_db)));
    // File() names the source although the data is in memory; Default uses that to word its log
    // message. The m_notKept text is what stops Save from treating this as a store on disk.
    store->m_file = file;
    store->m_notKept = file.string() + " can only be read";
    return store;
}

// A store that was never going to reach a file reports that first; otherwise the first recorded
// failure is given, and later successes do not clear it.
Result<void> PreferenceStore::KeepsWrites() const {
    std::lock_guard lock(m_mutex);
    if (!m_notKept.empty()) return engine::Fail(m_notKept);
    if (!m_healthy) return engine::Fail(m_failure);
    return {};
}

PreferenceStore::~PreferenceStore() {
    // Statements go before the connection, which would otherwise refuse to close. Finalising a
    // slot that was never used is a harmless no-op on null.
    sqlite3_finalize(m_write);
    sqlite3_finalize(m_read);
    sqlite3_finalize(m_delete);
    sqlite3_close(m_db);
}

// Prepares the statement on first use and keeps it in the slot for later calls. A failure leaves
// the slot null, so the next call tries again. The caller holds m_mutex and must not finalise the
// result.
sqlite3_stmt* PreferenceStore::Prepared(sqlite3_stmt*& slot, const char* sql) const {
    if (!slot && sqlite3_prepare_v2(m_db, sql, -1, &slot, nullptr) != SQLITE_OK) slot = nullptr;
    return slot;
}

bool PreferenceStore::Exec(const char* sql) const {
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Expects m_mutex to be held and the failed call to be the last one on the connection, since the
// message comes from there. m_failure keeps the first failure for KeepsWrites, while m_failures
// and m_lastFailure follow each one for WriteInTransaction. Failed reads count too, so they also
// undo a transaction.
void PreferenceStore::RecordFailure(const char* what) const {
    const std::string message = std::string(what) + " failed: " + sqlite3_errmsg(m_db);
    if (m_healthy) m_failure = "a " + message;
    m_healthy = false;
    ++m_failures;
    m_lastFailure = message;
    Log::Error("Preference store: " + message);
}

void PreferenceStore::Write(std::string_view key, Kind kind, const void* text, size_t textLength,
                            int64_t integer, double real) {
    std::lock_guard lock(m_mutex);
    // REPLACE swaps the whole row, so storing an integer under a key that held text changes its
    // kind as well.
    Statement s(
        Prepared(m_write, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"));
    if (!s) return RecordFailure("write");
    bool bound =
        s.BindText(1, key) && sqlite3_bind_int(s.get(), 2, static_cast<int>(kind)) == SQLITE_OK;
    switch (kind) {
        case Kind::Text:
            bound = bound &&
                    sqlite3_bind_text(s.get(), 3, static_cast<const char*>(text),
                                      static_cast<int>(textLength), SQLITE_TRANSIENT) == SQLITE_OK;
            break;
        case Kind::Int:
            bound = bound && sqlite3_bind_int64(s.get(), 3, integer) == SQLITE_OK;
            break;
        case Kind::Float:
            bound = bound && sqlite3_bind_double(s.get(), 3, real) == SQLITE_OK;
            break;
    }
    if (!bound || sqlite3_step(s.get()) != SQLITE_DONE) RecordFailure("write");
}

std::optional<PreferenceStore::Row> PreferenceStore::Read(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    Statement s(Prepared(m_read, "SELECT kind, value FROM prefs WHERE key = ?1"));
    if (!s || !s.BindText(1, key)) {
        RecordFailure("read");
        return std::nullopt;
    }
    int rc = sqlite3_step(s.get());
    // No row means the key is absent, which is an ordinary result and not recorded as a failure.
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
        RecordFailure("read");
        return std::nullopt;
    }
    Row row;
    row.kind = static_cast<Kind>(sqlite3_column_int(s.get(), 0));
    switch (row.kind) {
        case Kind::Text: {
            // The text is fetched before its size, so the size counts the UTF-8 bytes just
            // returned. The pointer lasts only until the statement is reset, hence the copy. A
            // NULL value leaves the text empty.
            auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1));
            int n = sqlite3_column_bytes(s.get(), 1);
            if (p) row.text.assign(p, static_cast<size_t>(n));
            break;
        }
        case Kind::Int:
            row.integer = sqlite3_column_int64(s.get(), 1);
            break;
        case Kind::Float:
            row.real = sqlite3_column_double(s.get(), 1);
            break;
        default:
            return std::nullopt;  // a kind this build does not know holds nothing it can read
    }
    return row;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Write(key, Kind::Text, value.data(), value.size(), 0, 0.0);
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
    Write(key, Kind::Int, nullptr, 0, value, 0.0);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    // Widening a float to double loses nothing, so the cast back in GetFloat gives the number that
    // was stored.
    Write(key, Kind::Float, nullptr, 0, 0, static_cast<double>(value));
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto row = Read(key);
    if (row && row->kind == Kind::Text) return row->text;
    return std::string(defaultValue);
}

// Kinds are not converted: after SetFloat(key, 3) this returns defaultValue, as it does for an
// absent key or a failed read.
int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto row = Read(key);
    if (row && row->kind == Kind::Int) return static_cast<int32_t>(row->integer);
    return defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    auto row = Read(key);
    if (row && row->kind == Kind::Float) return static_cast<float>(row->real);
    return defaultValue;
}

// Also false when the read fails or the row has a kind that Read does not know.
bool PreferenceStore::HasKey(std::string_view key) const {
    return Read(key).has_value();
}

std::optional<PreferenceStore::Kind> PreferenceStore::KindOf(std::string_view key) const {
    auto row = Read(key);
    if (!row) return std::nullopt;
    return row->kind;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(m_mutex);
    Statement s(Prepared(m_delete, "DELETE FROM prefs WHERE key = ?1"));
    // Deleting an absent key also ends in SQLITE_DONE, so it is not a failure.
    if (!s || !s.BindText(1, key) || sqlite3_step(s.get()) != SQLITE_DONE) RecordFailure("delete");
}

void PreferenceStore::DeleteAll() {
    std::lock_guard lock(m_mutex);
    if (!Exec("DELETE FROM prefs")) RecordFailure("delete all");
}

// Writes outside a transaction are committed as they are made; this only moves journalled commits
// into the main file, so its result can be ignored.
void PreferenceStore::Save() {
    std::lock_guard lock(m_mutex);
    if (m_file.empty() || !m_notKept.empty()) return;  // nothing of this store goes to a file
    // Passive: never waits on a reader; a checkpoint that cannot run now runs at a later save.
    sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

// Runs the writes as one unit: all are committed, or none are. Setters return nothing, so a
// failure inside the batch is seen by the change in m_failures. A nested call cannot begin a
// second transaction; that records a failure, and the outer call then rolls back.
Result<void> PreferenceStore::WriteInTransaction(const std::function<void()>& writes) {
    uint64_t failuresBefore = 0;
    {
        std::lock_guard lock(m_mutex);
        // IMMEDIATE takes the write lock now, so the commit cannot fail for a reader's sake.
        if (!Exec("BEGIN IMMEDIATE")) {
            const std::string why =
                std::string("cannot start a transaction: ") + sqlite3_errmsg(m_db);
            RecordFailure("begin");
            return engine::Fail(why);
        }
        // The lock is released after this block because the setters called by writes take m_mutex
        // themselves.
        failuresBefore = m_failures;
    }
    // Takes the lock itself, so it is for the exception path only; the code after writes already
    // holds m_mutex and calls Exec directly.
    auto rollBack = [this] {
        std::lock_guard lock(m_mutex);
        Exec("ROLLBACK");
    };
    try {
        writes();
    } catch (...) {
        rollBack();
        throw;
    }
    std::lock_guard lock(m_mutex);
    if (m_failures != failuresBefore) {
        Exec("ROLLBACK");
        return engine::Fail("nothing was written: a " + m_lastFailure);
    }
    if (!Exec("COMMIT")) {
        // The message is copied before the rollback replaces it. A failed commit can leave the
        // transaction open, and the rollback ends it so that a later BEGIN can succeed.
        const std::string why =
            std::string("nothing was written: the commit failed: ") + sqlite3_errmsg(m_db);
        Exec("ROLLBACK");
        RecordFailure("commit");
        return engine::Fail(why);
    }
    return {};
}

// Each step runs only if the one before it succeeded, and why keeps the reason of the step that
// failed. That reason replaces the general text set by OpenReadOnly or OpenInMemory, so
// KeepsWrites tells why the file could not be written.
std::unique_ptr<PreferenceStore> PreferenceStore::OpenDataFolderStore() {
    std::string why;
    if (auto folder = DataFolder::Ensure(); !folder) {
        why = folder.why();
    } else if (auto file = DataFolder::Resolve(kFileName); !file) {
        why = file.why();
    } else if (auto opened = Open(*file)) {
        return std::move(opened).value();
    } else {
        why = opened.why();
        // What is stored is still the player's: read it, and keep the file as it is.
        if (std::filesystem::exists(*file)) {
            if (auto read = OpenReadOnly(*file)) {
                std::unique_ptr<PreferenceStore> store = std::move(read).value();
                store->m_notKept = why;
                return store;
            } else {
                why += "; " + read.why();
            }
        }
    }
    auto store = OpenInMemory();
    if (store) store->m_notKept = why;
    return store;
}

// The lock is held while opening, so simultaneous first calls share one store. The warning is
// logged only when this call opens the store; if even the in-memory store fails, null is returned
// and the next call tries again.
std::shared_ptr<PreferenceStore> PreferenceStore::Default() {
    std::lock_guard lock(g_defaultMutex);
    if (g_default) return g_default;
    g_default = OpenDataFolderStore();
    if (g_default) {
        if (auto kept = g_default->KeepsWrites(); !kept) {
            Log::Error(kept.why() +
                       (g_default->File().empty()
                            ? "; preferences are kept in memory for this run only"
                            : "; its values are read and changes last for this run only"));
        }
    }
    return g_default;
}

// Callers that already hold the previous store keep it alive through their shared_ptr; only later
// Default calls see the new one.
void PreferenceStore::SetDefault(std::shared_ptr<PreferenceStore> store) {
    std::lock_guard lock(g_defaultMutex);
    g_default = std::move(store);
}

void PreferenceStore::ResetDefault() {
    // With no store set, the next Default call opens the data folder's store again.
    SetDefault(nullptr);
}

}  // namespace engine

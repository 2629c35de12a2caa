#include "engine/PreferenceStore.h"

#include <sqlite3.h>

#include "engine/DataFolder.h"
#include "engine/Log.h"

namespace engine {

namespace {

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
            sqlite3_reset(m_stmt);
            sqlite3_clear_bindings(m_stmt);
        }
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return m_stmt != nullptr; }
    sqlite3_stmt* get() const { return m_stmt; }
    bool BindText(int index, std::string_view text) {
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

struct PreferenceStore::Row {
    Kind kind;
    std::string text;
    int64_t integer = 0;
    double real = 0.0;
};

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& file,
                                                       std::string* error) {
    sqlite3* db = nullptr;
    const bool memory = file.empty();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (memory) flags |= SQLITE_OPEN_MEMORY;
    const std::string name = memory ? std::string(":memory:") : file.string();
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        if (error)
            *error = "cannot open preference store " + name + ": " +
                     (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<PreferenceStore> store(
        new PreferenceStore(db, memory ? std::filesystem::path() : file));
    auto fail = [&](const std::string& what) -> std::unique_ptr<PreferenceStore> {
        if (error) *error = "cannot open preference store " + name + ": " + what;
        return nullptr;
    };
    sqlite3_busy_timeout(db, 2000);
    if (!memory) {
        // WAL keeps readers and the writer apart; FULL syncs the journal on every commit so a
        // power loss right after a write still keeps it.
        if (!store->Exec("PRAGMA journal_mode=WAL")) return fail(sqlite3_errmsg(db));
        if (!store->Exec("PRAGMA synchronous=FULL")) return fail(sqlite3_errmsg(db));
    }
    int version = 0;
    {
        Statement s(db, "PRAGMA user_version");
        if (!s || sqlite3_step(s.get()) != SQLITE_ROW) return fail(sqlite3_errmsg(db));
        version = sqlite3_column_int(s.get(), 0);
    }
    if (version > kSchemaVersion) {
        return fail("written by a newer schema (" + std::to_string(version) +
                    ", this build reads " + std::to_string(kSchemaVersion) + ")");
    }
    if (!store->Exec(kCreateSchema)) return fail(sqlite3_errmsg(db));
    if (version < kSchemaVersion) {
        const std::string set = "PRAGMA user_version=" + std::to_string(kSchemaVersion);
        if (!store->Exec(set.c_str())) return fail(sqlite3_errmsg(db));
    }
    return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
    std::string error;
    auto store = Open({}, &error);
    if (!store) Log::Error(error);
    return store;
}

PreferenceStore::~PreferenceStore() {
    sqlite3_finalize(m_write);
    sqlite3_finalize(m_read);
    sqlite3_finalize(m_delete);
    sqlite3_close(m_db);
}

sqlite3_stmt* PreferenceStore::Prepared(sqlite3_stmt*& slot, const char* sql) const {
    if (!slot && sqlite3_prepare_v2(m_db, sql, -1, &slot, nullptr) != SQLITE_OK) slot = nullptr;
    return slot;
}

bool PreferenceStore::Exec(const char* sql) const {
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void PreferenceStore::Fail(const char* what) const {
    m_healthy = false;
    Log::Error(std::string("Preference store: ") + what + " failed: " + sqlite3_errmsg(m_db));
}

void PreferenceStore::Write(std::string_view key, Kind kind, const void* text, size_t textLength,
                            int64_t integer, double real) {
    std::lock_guard lock(m_mutex);
    Statement s(Prepared(m_write, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"));
    if (!s) return Fail("write");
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
    if (!bound || sqlite3_step(s.get()) != SQLITE_DONE) Fail("write");
}

std::optional<PreferenceStore::Row> PreferenceStore::Read(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    Statement s(Prepared(m_read, "SELECT kind, value FROM prefs WHERE key = ?1"));
    if (!s || !s.BindText(1, key)) {
        Fail("read");
        return std::nullopt;
    }
    int rc = sqlite3_step(s.get());
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
        Fail("read");
        return std::nullopt;
    }
    Row row;
    row.kind = static_cast<Kind>(sqlite3_column_int(s.get(), 0));
    switch (row.kind) {
        case Kind::Text: {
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
    Write(key, Kind::Float, nullptr, 0, 0, static_cast<double>(value));
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto row = Read(key);
    if (row && row->kind == Kind::Text) return row->text;
    return std::string(defaultValue);
}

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
    if (!s || !s.BindText(1, key) || sqlite3_step(s.get()) != SQLITE_DONE) Fail("delete");
}

void PreferenceStore::DeleteAll() {
    std::lock_guard lock(m_mutex);
    if (!Exec("DELETE FROM prefs")) Fail("delete all");
}

void PreferenceStore::Save() {
    std::lock_guard lock(m_mutex);
    if (m_file.empty()) return;
    // Passive: never waits on a reader; a checkpoint that cannot run now runs at a later save.
    sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

std::shared_ptr<PreferenceStore> PreferenceStore::Default() {
    std::lock_guard lock(g_defaultMutex);
    if (g_default) return g_default;
    std::string why;
    if (DataFolder::Ensure(&why)) {
        if (auto file = DataFolder::Resolve(kFileName, &why)) {
            if (auto store = Open(*file, &why)) {
                g_default = std::move(store);
                return g_default;
            }
        }
    }
    Log::Error(why + "; preferences are kept in memory for this run only");
    g_default = OpenInMemory();
    return g_default;
}

void PreferenceStore::SetDefault(std::shared_ptr<PreferenceStore> store) {
    std::lock_guard lock(g_defaultMutex);
    g_default = std::move(store);
}

void PreferenceStore::ResetDefault() {
    SetDefault(nullptr);
}

}  // namespace engine

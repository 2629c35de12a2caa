#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Result.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The platform's key-value preference store: one SQLite file in the player's data folder.
//
// Each key holds one value of one kind (text, 32-bit int or 32-bit float); writing a key
// replaces whatever it held, of any kind. A typed read gives the default when the key holds no
// value of that kind. Every write is its own committed transaction (WAL journal, full sync)
// before the call returns, so a crash loses nothing that was written. Keys and values are
// always bound as statement parameters.
//
// The file carries a schema version (SQLite's user_version); a file written by a newer schema
// is refused rather than changed. Failures of the database are logged as errors and a write
// that failed leaves the stored value as it was.
//
// One connection per object; calls are serialised by an internal lock.
class PreferenceStore {
  public:
    enum class Kind { Text = 0, Int = 1, Float = 2 };

    static constexpr int kSchemaVersion = 1;
    // The file name of the default store under the data folder.
    static constexpr const char* kFileName = "prefs.sqlite";

    // Opens (creating when missing) the store file for reading and writing; the reason on
    // failure (also when the file can only be read: ErrorKind::ReadOnly).
    static Result<std::unique_ptr<PreferenceStore>> Open(const std::filesystem::path& file);
    // Reads a store file that cannot be written into memory: its values are read, writes last
    // only for the process, and the file is never changed. A file without a journal beside it
    // is read as it lies, so that nothing is made next to it; one with a journal (a store open
    // elsewhere, or left by a crash) is read with its journal. The reason on failure (a missing or
    // unreadable file, or one of a newer schema: ErrorKind::NewerVersion).
    static Result<std::unique_ptr<PreferenceStore>> OpenReadOnly(const std::filesystem::path& file);
    // A store that lives in memory only (no file).
    static std::unique_ptr<PreferenceStore> OpenInMemory();

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    int32_t GetInt(std::string_view key, int32_t defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;

    bool HasKey(std::string_view key) const;
    // The kind of value the key holds, or nothing when it holds none.
    std::optional<Kind> KindOf(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes are already committed; this folds the journal back into the main file.
    void Save();

    // Runs `writes` (calls of this store's setters and deletes, on this thread) as one
    // transaction: either every write of it is committed, or none is. A write that fails inside,
    // an exception out of `writes` (passed on after the roll-back), or a commit that fails rolls
    // back everything written since the start; the reason is returned. Writes from other threads
    // meanwhile join the transaction, so callers keep them apart. Not nested.
    Result<void> WriteInTransaction(const std::function<void()>& writes);

    // False once a write has failed since the store was opened.
    bool Healthy() const { return m_healthy; }
    // The file the store was opened from (also for a read-only one); empty for memory only.
    const std::filesystem::path& File() const { return m_file; }
    // Whether what is written reaches the file, and why not: not for a store in memory or read
    // from a file that cannot be written, and not once a write has failed.
    Result<void> KeepsWrites() const;

    // The store of the data folder (kFileName in it), without logging. When the folder or the
    // file cannot be written, what the file holds is read (OpenReadOnly); when nothing can be
    // read, an empty store in memory serves. Either way the game runs, and KeepsWrites() tells
    // that its values last only for the process, and why.
    static std::unique_ptr<PreferenceStore> OpenDataFolderStore();
    // The process's store: OpenDataFolderStore() on first use; a store that does not keep its
    // writes is logged as an error.
    static std::shared_ptr<PreferenceStore> Default();
    static void SetDefault(std::shared_ptr<PreferenceStore> store);
    // Closes and forgets the process's store; the next Default() opens it again.
    static void ResetDefault();

  private:
    PreferenceStore(sqlite3* db, std::filesystem::path file) : m_db(db), m_file(std::move(file)) {}
    // Opens the file for reading only (falling back to treating it as immutable when even the
    // shared-memory index cannot be made next to it) and checks its schema.
    static Result<sqlite3*> OpenForReading(const std::filesystem::path& file);

    struct Row;
    std::optional<Row> Read(std::string_view key) const;
    void Write(std::string_view key, Kind kind, const void* text, size_t textLength,
               int64_t integer, double real);
    bool Exec(const char* sql) const;
    // The prepared statement of a slot, prepared on first use and kept; nullptr on failure.
    sqlite3_stmt* Prepared(sqlite3_stmt*& slot, const char* sql) const;
    // Records and logs a failed call of the database; the first one is why writes are lost.
    void RecordFailure(const char* what) const;

    sqlite3* m_db;
    std::filesystem::path m_file;
    mutable std::mutex m_mutex;
    mutable sqlite3_stmt* m_write = nullptr;
    mutable sqlite3_stmt* m_read = nullptr;
    mutable sqlite3_stmt* m_delete = nullptr;
    mutable bool m_healthy = true;
    // Failed calls since the store was opened (a transaction rolls back when it grows).
    mutable uint64_t m_failures = 0;
    mutable std::string m_lastFailure;
    mutable std::string m_failure;  // the first failed write
    // Set for a store whose writes never reach a file, with the reason.
    std::string m_notKept;
};

}  // namespace engine

/*
 * Keeps leaderboards in SQLite and answers sign-in, report and load calls before they return. The
 * constructor opens the board file, and every failure on that path ends in a database in memory,
 * so reports and loads run the same statements either way. Reports upsert one row per board and
 * player; loads read a board's rows in order and work out ranks as they go. Reporting and loading
 * both need a signed-in user, a board id and an open database.
 */
#include "engine/OfflineGameService.h"

#include <sqlite3.h>

#include "engine/Log.h"
#include "engine/auth/AuthProviderIds.h"
#include "engine/auth/LocalProviderScript.h"

namespace engine {

namespace {

// The key of board and player allows one row per pair, which the conflict clause of the report
// statement relies on.
constexpr const char* kCreateSchema =
    "CREATE TABLE IF NOT EXISTS scores ("
    " board TEXT NOT NULL,"
    " player TEXT NOT NULL,"
    " name TEXT NOT NULL,"
    " score INTEGER NOT NULL,"
    " PRIMARY KEY (board, player)"
    ") WITHOUT ROWID";

// Keeps the better of the stored and the reported score of a player.
constexpr const char* kReport =
    "INSERT INTO scores (board, player, name, score) VALUES (?1, ?2, ?3, ?4)"
    " ON CONFLICT (board, player) DO UPDATE SET name = excluded.name,"
    " score = max(score, excluded.score)";

// The player id breaks ties, so equal scores come back in the same order on each load.
constexpr const char* kLoad =
    "SELECT player, name, score FROM scores WHERE board = ?1 ORDER BY score DESC, player ASC";

// A prepared statement that finalises itself.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) m_stmt = nullptr;
    }
    // Finalising null does nothing, so a failed prepare needs no special case. A live statement
    // would make sqlite3_close refuse to close the connection, so statements stay local to a
    // scope.
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return m_stmt != nullptr; }
    sqlite3_stmt* get() const { return m_stmt; }
    bool BindText(int index, const std::string& text) {
        // Parameter indexes start at 1, while the column indexes read by Text start at 0.
        // SQLITE_TRANSIENT makes SQLite copy the text, so it need not outlive the call.
        return sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()),
                                 SQLITE_TRANSIENT) == SQLITE_OK;
    }
    std::string Text(int column) const {
        // SQLite owns this text and may drop it at the next step, so it is copied out; a NULL
        // column becomes an empty string.
        const auto* text = sqlite3_column_text(m_stmt, column);
        return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
    }

  private:
    sqlite3_stmt* m_stmt = nullptr;
};

std::string Message(sqlite3* db) {
    // A failed open leaves a null handle when SQLite could not allocate one, so there is nothing
    // to ask for a message.
    return db ? sqlite3_errmsg(db) : "out of memory";
}

// The schema version of an open file, or why it cannot be read (a file that is not a database
// fails here, on its first read).
Result<int> ReadVersion(sqlite3* db) {
    Statement version(db, "PRAGMA user_version");
    if (!version || sqlite3_step(version.get()) != SQLITE_ROW) return Fail(Message(db));
    // A newly created database reports 0, which passes the check against kSchemaVersion and is
    // then stamped by PrepareSchema.
    return sqlite3_column_int(version.get(), 0);
}

}  // namespace

OfflineGameService::OfflineGameService(std::filesystem::path file, std::string userId,
                                       std::string userName)
    : m_file(std::move(file)), m_userId(std::move(userId)), m_userName(std::move(userName)) {
    Open();
}

OfflineGameService::~OfflineGameService() {
    sqlite3_close(m_db);
}

void OfflineGameService::OpenMemory() {
    // Also drops a board file that Open has just rejected; closing a null handle does nothing.
    sqlite3_close(m_db);
    m_db = nullptr;
    if (sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) !=
        SQLITE_OK) {
        Log::Error("Leaderboards: cannot open a board in memory: " + Message(m_db));
        // SQLite can hand back a handle even when opening fails, and it must still be closed. The
        // null left behind is what reports and loads test for.
        sqlite3_close(m_db);
        m_db = nullptr;
        return;
    }
    PrepareSchema();
    m_keeps = false;
}

bool OfflineGameService::PrepareSchema() {
    // Safe to repeat on an existing file: the table is created only if absent, so its rows stay,
    // and the version is set again.
    const std::string sql = std::string(kCreateSchema) +
                            "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";";
    return sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

void OfflineGameService::Open() {
    if (m_file.empty()) {
        OpenMemory();
        return;
    }
    const std::string name = m_file.string();
    const std::string unreadable = "Leaderboards: the board file " + name + " cannot be read (";
    const std::string fallback = "); the boards start empty and are not kept";

    // For reading and writing first. A file that is not a database opens and fails its first
    // read; nothing has been written to it then.
    if (sqlite3_open_v2(name.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
            SQLITE_OK &&
        sqlite3_db_readonly(m_db, "main") == 0) {
        // Reached only with a writable database, since SQLite may open a write-protected file
        // read-only despite the flags. The version is checked before anything is written, so a
        // rejected file stays unchanged.
        Result<int> version = ReadVersion(m_db);
        if (!version) {
            Log::Error(unreadable + version.error().message + fallback);
            OpenMemory();
            return;
        }
        if (*version > kSchemaVersion) {
            Log::Error(unreadable + "written by a newer version" + fallback);
            OpenMemory();
            return;
        }
        sqlite3_exec(m_db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
        // A failure here, such as a folder that refuses the journal, falls through to the
        // read-only attempt below.
        if (PrepareSchema()) {
            m_keeps = true;
            return;
        }
    }
    sqlite3_close(m_db);
    m_db = nullptr;

    // The file (or its folder) cannot be written: what it holds is read into memory.
    sqlite3* source = nullptr;
    const bool opened =
        sqlite3_open_v2(name.c_str(), &source, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    // Read before OpenMemory so that the reason for a failure is taken from the source's own
    // handle.
    Result<int> version = opened ? ReadVersion(source) : Result<int>(Fail(Message(source)));
    OpenMemory();
    if (opened && version && *version <= kSchemaVersion && m_db) {
        if (sqlite3_backup* copy = sqlite3_backup_init(m_db, "main", source, "main")) {
            // A step of -1 copies all pages at once. The copy replaces the whole memory database,
            // schema included, so PrepareSchema runs again afterwards for a source that had no
            // table yet.
            sqlite3_backup_step(copy, -1);
            sqlite3_backup_finish(copy);
        }
        PrepareSchema();
        Log::Info("Leaderboards: the board file " + name +
                  " cannot be written; reports last for this session only");
    } else if (opened && (!version || *version > kSchemaVersion)) {
        Log::Error(unreadable + (version ? "written by a newer version" : version.error().message) +
                   fallback);
    } else {
        // Nothing to read where nothing can be written: the data folder's own message says so.
        Log::Info("Leaderboards: no board file can be made at " + name +
                  "; reports last for this session only");
    }
    // Needed on each path, even after a failed open.
    sqlite3_close(source);
}

void OfflineGameService::SignIn(SignInCallback done) {
    // Each attempt takes one outcome from the script. Anything but SignIn also signs out a user
    // who was signed in before.
    if (m_script &&
        m_script->Next(AuthProviderIds::kGameService) != LocalProviderScript::Outcome::SignIn) {
        m_signedIn = false;
        if (done) done(false);
        return;
    }
    m_signedIn = true;
    if (done) done(true);
}

std::shared_ptr<Texture2D> OfflineGameService::LocalUserImage() const {
    return m_signedIn ? m_image : nullptr;
}

void OfflineGameService::ReportScore(int64_t score, const std::string& leaderboardId,
                                     ReportCallback done) {
    bool ok = false;
    if (m_signedIn && !leaderboardId.empty() && m_db) {
        Statement report(m_db, kReport);
        // The chain stops at the first step that fails, so the row is written only with all four
        // values bound. The statement returns no rows, so success is SQLITE_DONE.
        ok = report && report.BindText(1, leaderboardId) && report.BindText(2, m_userId) &&
             report.BindText(3, m_userName) &&
             sqlite3_bind_int64(report.get(), 4, score) == SQLITE_OK &&
             sqlite3_step(report.get()) == SQLITE_DONE;
        if (!ok)
            Log::Error("Leaderboards: cannot keep a score of " + leaderboardId + ": " +
                       Message(m_db));
    }
    // Runs after the statement's scope has ended, so the statement is finalised before the
    // callback can use the service again.
    if (done) done(ok);
}

void OfflineGameService::LoadScores(const std::string& leaderboardId, LoadCallback done) {
    if (!done) return;
    if (!m_signedIn) return done(Fail("the local user is not signed in"));
    if (leaderboardId.empty()) return done(Fail("no leaderboard id", ErrorKind::NotFound));
    if (!m_db) return done(Fail("no board is open"));
    Statement load(m_db, kLoad);
    if (!load || !load.BindText(1, leaderboardId))
        return done(Fail("cannot read " + leaderboardId + ": " + Message(m_db)));
    LeaderboardScores result;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(load.get())) == SQLITE_ROW) {
        LeaderboardScore entry{load.Text(0), load.Text(1), sqlite3_column_int64(load.get(), 2), 0};
        // Equal scores share the rank of the first of them.
        const bool tie = !result.scores.empty() && result.scores.back().value == entry.value;
        // Scores of 90, 70, 70 and 50 get ranks 1, 2, 2 and 4: a tie copies the rank before it,
        // and the next lower score counts all entries ahead of it.
        entry.rank =
            tie ? result.scores.back().rank : static_cast<int32_t>(result.scores.size()) + 1;
        // Copied before the entry is moved into the list; stays unset when the player has no score
        // on this board.
        if (entry.userId == m_userId) result.localUserScore = entry;
        result.scores.push_back(std::move(entry));
    }
    // The loop also ends on an error, and then the rows read so far are dropped instead of passing
    // for a full board.
    if (step != SQLITE_DONE)
        return done(Fail("cannot read " + leaderboardId + ": " + Message(m_db)));
    done(std::move(result));
}

void OfflineGameService::ShowLeaderboardUI(const std::string& leaderboardId) {
    Log::Info("Leaderboards: the view of \"" + leaderboardId + "\" is opened");
    m_openedViews.push_back(leaderboardId);
}

}  // namespace engine

#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/IGameService.h"

struct sqlite3;

namespace engine {

class LocalProviderScript;

// The game service where there is no platform: one local player, signed in from the start, and
// the leaderboards in one SQLite file. Each board keeps the best score reported by each player
// (scores never go down); a load ranks the entries kept there, best first. Opening a board's
// view is logged and remembered. Every answer comes before the call returns.
//
// A file that cannot be read (not a database, or of a newer schema) is logged as an error and
// left as it is: the boards start empty and last for the process only. A file that can be
// read but not written (a read-only data folder) is read, and what is reported after that lasts
// for the process only. Values are always bound as statement parameters. Main thread.
class OfflineGameService : public IGameService {
  public:
    static constexpr int kSchemaVersion = 1;
    static constexpr const char* kLocalUserId = "local";
    static constexpr const char* kLocalUserName = "Player";

    // The boards of `file`; an empty path keeps them in memory. Another player on the same file
    // (a second service with another id) adds rival entries.
    explicit OfflineGameService(std::filesystem::path file, std::string userId = kLocalUserId,
                                std::string userName = kLocalUserName);
    ~OfflineGameService() override;
    OfflineGameService(const OfflineGameService&) = delete;
    OfflineGameService& operator=(const OfflineGameService&) = delete;

    bool IsSignedIn() const override { return m_signedIn; }
    void SignIn(SignInCallback done) override;
    void SignOut() override { m_signedIn = false; }
    std::string LocalUserId() const override { return m_signedIn ? m_userId : std::string(); }
    std::string LocalUserName() const override { return m_signedIn ? m_userName : std::string(); }
    std::shared_ptr<Texture2D> LocalUserImage() const override;
    // What a sign-in does: with a script, an attempt the script ends with a cancel or a
    // failure leaves the user signed out (AuthProviderIds::kGameService); without one every
    // sign-in succeeds.
    void SetSignInScript(std::shared_ptr<LocalProviderScript> script) {
        m_script = std::move(script);
    }
    // The picture a signed-in user shows (none by default).
    void SetLocalUserImage(std::shared_ptr<Texture2D> image) { m_image = std::move(image); }

    void ReportScore(int64_t score, const std::string& leaderboardId, ReportCallback done) override;
    void LoadScores(const std::string& leaderboardId, LoadCallback done) override;
    void ShowLeaderboardUI(const std::string& leaderboardId) override;

    // The ids whose view was opened, in order.
    const std::vector<std::string>& OpenedViews() const { return m_openedViews; }
    // Whether what is reported reaches the file (false for memory, or after a fallback).
    bool KeepsReports() const { return m_keeps; }
    const std::filesystem::path& File() const { return m_file; }

  private:
    // Opens the file for writing, else reads it into memory, else starts empty in memory.
    void Open();
    bool PrepareSchema();
    void OpenMemory();

    std::filesystem::path m_file;
    std::string m_userId;
    std::string m_userName;
    bool m_signedIn = true;
    bool m_keeps = false;
    sqlite3* m_db = nullptr;
    std::shared_ptr<Texture2D> m_image;
    std::shared_ptr<LocalProviderScript> m_script;
    std::vector<std::string> m_openedViews;
};

}  // namespace engine

#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/IGameService.h"

namespace engine {

// The platform's leaderboard object: an id and what its last successful load gave. Loads go
// through the current game service (GameService::Current). Always owned by a shared pointer
// (GameService::CreateLeaderboard): an answer that comes after the object is gone is dropped.
// Main thread.
class Leaderboard : public std::enable_shared_from_this<Leaderboard> {
  public:
    using LoadCallback = std::function<void(bool success)>;

    explicit Leaderboard(std::string id) : m_id(std::move(id)) {}

    const std::string& id() const { return m_id; }
    // Loads the entries; `done` (may be empty) gets whether the load succeeded. A failed load
    // keeps what the last successful one gave.
    void LoadScores(LoadCallback done);
    bool loading() const { return m_loading; }
    const std::vector<LeaderboardScore>& scores() const { return m_scores.scores; }
    // The local user's entry of the last load (rank 0 when there is none).
    const LeaderboardScore& localUserScore() const { return m_scores.localUserScore; }

  private:
    std::string m_id;
    bool m_loading = false;
    LeaderboardScores m_scores;
};

}  // namespace engine

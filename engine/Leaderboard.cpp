/*
 * Starts score loads through the current game service and stores what comes back.
 */
#include "engine/Leaderboard.h"

#include "engine/GameService.h"

namespace engine {

void Leaderboard::LoadScores(LoadCallback done) {
    // Set before the call, so that an answer delivered during the call itself still leaves the
    // flag cleared.
    m_loading = true;
    GameService::Current().LoadScores(
        m_id, [weak = weak_from_this(), done = std::move(done)](Result<LeaderboardScores> scores) {
            std::shared_ptr<Leaderboard> self = weak.lock();
            if (!self) return;
            self->m_loading = false;
            const bool ok = scores.ok();
            if (ok) self->m_scores = std::move(scores).value();
            if (done) done(ok);
        });
}

}  // namespace engine

/*
 * Answers the screens' questions about the player, sign-in, leaderboards and rating. Each method
 * asks its own std::function entry first and turns to the game's systems only when that entry is
 * empty. The player system and song library are looked up afresh on each call through the
 * application controller, so a missing one gives a default answer or no action. The shared state
 * is the single Current() object and one cached leaderboard kept beside it.
 */
#include "game/screens/ScreenServices.h"

#include <memory>

#include "engine/DeviceBridge.h"
#include "engine/GameService.h"
#include "engine/Leaderboard.h"
#include "game/services/VIPManager.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/SongSaveDataManager.h"
#include "game/systems/PlayerSystem.h"
#include "game/systems/SimpleLeaderBoard.h"
#include "gamesystem/ApplicationController.h"

namespace Game {

namespace {

PlayerSystem* Players() {
    auto* app = QuillbeamGames::GameSystem::ApplicationController::Instance;
    return app ? app->GetAssetLifeCycle<PlayerSystem>() : nullptr;
}

SongSaveDataManager* Library() {
    auto* app = QuillbeamGames::GameSystem::ApplicationController::Instance;
    return app ? app->GetAssetLifeCycle<SongSaveDataManager>() : nullptr;
}

// The total-experience board, made once for its id and kept.
std::shared_ptr<engine::Leaderboard>& PlayerBoard() {
    // Lives outside ScreenServices, so assigning a fresh ScreenServices does not clear it and
    // Reset has to do so separately.
    static std::shared_ptr<engine::Leaderboard> board;
    return board;
}

}  // namespace

ScreenServices& ScreenServices::Current() {
    static ScreenServices services;
    return services;
}

void ScreenServices::Reset() {
    Current() = ScreenServices();
    PlayerBoard().reset();
}

bool ScreenServices::ConnectPlayerSystem() {
    auto* players = Players();
    // A repeated call for the same system returns true without adding a second handler, which
    // would raise the event twice per calculation. With no player system the answer is false, and
    // the caller can try again later.
    if (!players || players == m_connected) return players != nullptr;
    m_connected = players;
    // The player system is a data asset of the application controller and outlives the pages;
    // the event is raised on as long as anyone listens here.
    players->OnPlayerLevelLoaded.Add(
        [](bool instant) { Current().OnPlayerLevelLoaded.Invoke(instant); });
    return true;
}

PlayerLevelValues ScreenServices::PlayerLevel() const {
    if (playerLevel) return playerLevel();
    auto* players = Players();
    // Copies out just the PlayerLevelValues part, so the caller holds a snapshot that does not
    // follow later level changes.
    return players ? static_cast<const PlayerLevelValues&>(*players) : PlayerLevelValues{};
}

bool ScreenServices::IsSignedIn() const {
    return isSignedIn ? isSignedIn() : engine::GameService::Current().IsSignedIn();
}

void ScreenServices::LoadPlayerRank(std::function<void(std::optional<int64_t>)> done) const {
    // The callback is moved into the replacement entry, so nothing after this branch may use it.
    if (loadPlayerRank) {
        loadPlayerRank(std::move(done));
        return;
    }
    auto* players = Players();
    if (!players) {
        // With no player system the callback runs at once, before this method returns, so callers
        // must be ready for an immediate answer.
        if (done) done(std::nullopt);
        return;
    }
    auto& board = PlayerBoard();
    // The board is reused while its id matches; a changed id replaces it, which drops this cache's
    // hold on the old one.
    if (!board || board->id() != players->LeaderboardId())
        board = engine::GameService::CreateLeaderboard(players->LeaderboardId());
    // The callback holds the board weakly, so a board that stores its callback does not keep
    // itself alive. If the board is replaced or reset before the scores arrive, the lock fails and
    // the caller gets no rank even on success.
    std::weak_ptr<engine::Leaderboard> weak = board;
    board->LoadScores([weak, done](bool success) {
        auto b = weak.lock();
        if (!done) return;
        if (!success || !b)
            done(std::nullopt);
        else
            done(b->localUserScore().rank);
    });
}

void ScreenServices::ShowPlayerLeaderBoard() const {
    if (showPlayerLeaderBoard) {
        showPlayerLeaderBoard();
    } else if (auto* players = Players()) {
        SimpleLeaderBoard::ShowLeaderBoard(players->LeaderboardId());
    }
}

void ScreenServices::ShowPackLeaderBoard() const {
    if (showPackLeaderBoard) {
        showPackLeaderBoard();
        return;
    }
    auto* library = Library();
    // With no library, no list status or no pack for the current id, the press does nothing and
    // logs nothing.
    if (!library || !library->songListStatus) return;
    if (auto* pack = library->GetPackData(library->songListStatus->currentPackId))
        pack->ShowLeaderBoard(library->songListStatus->currentSongPackType);
}

bool ScreenServices::IsCoinRequireDouble() const {
    return isCoinRequireDouble ? isCoinRequireDouble() : VIPManager::IsCoinRequireDouble();
}

bool ScreenServices::AllowToShowRate() const {
    return allowToShowRate ? allowToShowRate() : VIPManager::AllowToShowRate();
}

void ScreenServices::SetRateShowed() const {
    if (setRateShowed)
        setRateShowed();
    else
        VIPManager::SetRateShowed();
}

void ScreenServices::ShowRateUsDialog() const {
    if (showRateUsDialog)
        showRateUsDialog();
    else
        engine::DeviceBridge::ShowRateUsDialog();
}

int32_t ScreenServices::PlayGameTime() const {
    return playGameTime ? playGameTime() : VIPManager::PlayGameTime();
}

}  // namespace Game

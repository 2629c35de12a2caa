#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/Event.h"
#include "game/systems/PlayerLevelValues.h"

namespace Game {

class PlayerSystem;

// What the result page and the top bar ask of the player's systems and the reward offers: the
// level and its change event, the game service's sign-in, rank and leaderboard view, the coin
// double's state and the store rating (the reward step itself is VIPManager's). An entry left empty
// asks the game's own systems (the player system of the application controller, the game service,
// the reward offers, the device bridge); tests set an entry to answer for them. Main thread only.
struct ScreenServices {
    std::function<PlayerLevelValues()> playerLevel;
    // Raised after every level calculation (true: the labels follow at once); the player
    // system's calculations reach it once ConnectPlayerSystem has run.
    engine::Event<bool> OnPlayerLevelLoaded;
    std::function<bool()> isSignedIn;
    // Loads the total-experience board and answers the local user's rank (none on failure).
    std::function<void(std::function<void(std::optional<int64_t>)>)> loadPlayerRank;
    std::function<void()> showPlayerLeaderBoard;
    // Opens the board of the current pack and difficulty.
    std::function<void()> showPackLeaderBoard;
    std::function<bool()> isCoinRequireDouble;
    std::function<bool()> allowToShowRate;
    std::function<void()> setRateShowed;
    std::function<void()> showRateUsDialog;
    std::function<int32_t()> playGameTime;

    // The answers, with the offline defaults for empty entries.
    PlayerLevelValues PlayerLevel() const;
    bool IsSignedIn() const;
    void LoadPlayerRank(std::function<void(std::optional<int64_t>)> done) const;
    void ShowPlayerLeaderBoard() const;
    void ShowPackLeaderBoard() const;
    bool IsCoinRequireDouble() const;
    bool AllowToShowRate() const;
    void SetRateShowed() const;
    void ShowRateUsDialog() const;
    int32_t PlayGameTime() const;

    // Forwards the level event of the application controller's player system (once per
    // system); false while there is none.
    bool ConnectPlayerSystem();

    // The one set of the game; Reset puts every entry back to empty and forgets the
    // leaderboard object (test fixtures call it).
    static ScreenServices& Current();
    static void Reset();

  private:
    const PlayerSystem* m_connected = nullptr;
};

}  // namespace Game

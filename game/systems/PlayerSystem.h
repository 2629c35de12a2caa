#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "game/systems/PlayerLevelValues.h"
#include "gamesystem/AssetLifeCycle.h"

namespace engine {
class Texture2D;
}

namespace Game {

class SongSaveDataManager;

// The player's level, computed (never stored) from the total of all best song scores: the
// experience is walked through the table of per-level requirements. The values from before the
// last calculation are kept for the top bar's level-up run. Every calculation reports the total
// to the player's game-service leaderboard. Main thread only.
class PlayerSystem : public QuillbeamGames::GameSystem::AssetLifeCycle, public PlayerLevelValues {
  public:
    // Editor data.
    std::string googlePlayPlayerLeaderboardId;
    // The same leaderboard on the other platform; nothing reads it.
    std::string gamecenterPlayerLeaderboardId;
    // Requirement of level 1, 2, 3 ... in order; past its end every level needs the last row.
    // Every row must be above 0.
    std::vector<int32_t> playerLevelDesign;
    std::shared_ptr<engine::Texture2D> defaultPlayerIconTexture;

    // Injected: the source of the scores.
    SongSaveDataManager* songSaveDataManager = nullptr;

    // Raised when the signed-in user's picture becomes available.
    engine::Event<> OnPlayerIconLoaded;
    // Raised after every calculation with its `instantUpdate`.
    engine::Event<bool> OnPlayerLevelLoaded;

    const std::string& LeaderboardId() const { return googlePlayPlayerLeaderboardId; }

    // The sum of every pack's total score, in library order (0 without a library).
    int64_t CurrentTotalExp() const;

    // Clears the last values and, on the routine host, calculates with `instantUpdate` on once
    // the song library has finished loading.
    void Init() override;
    // Recalculates from the library's scores, raises OnPlayerLevelLoaded and reports the total.
    // A table with no row, or with a row of 0 or less, is logged and changes nothing.
    void CalculateLevel(bool instantUpdate);

    // The signed-in game-service user's picture when there is one, else the default icon.
    std::shared_ptr<engine::Texture2D> GetPlayerIcon() const;

    // The game's asset: the leaderboard of that id and the table GenerateFakeLevelDesign makes.
    static std::shared_ptr<PlayerSystem> CreateForGame(std::string leaderboardId);

    // Refills the table: 110 rows from 55000, each 7000 more than the one before, never more
    // than 800000 (107 rising rows, then three of 800000).
    void GenerateFakeLevelDesign();
    static constexpr int32_t kFakeLevelRows = 110;
    static constexpr int32_t kFakeFirstRequirement = 55000;
    static constexpr int32_t kFakeRequirementStep = 7000;
    static constexpr int32_t kFakeMaxRequirement = 800000;
};

}  // namespace Game

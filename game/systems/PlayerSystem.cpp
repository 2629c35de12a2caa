/*
 * Works out the player's level from the summed pack scores and announces it. Init starts a routine
 * that waits for the song library and then calls CalculateLevel, which can be called again
 * whenever scores change. Each successful run moves the current values into the last ones, stores
 * the new ones, raises the event and then reports the total.
 */
#include "game/systems/PlayerSystem.h"

#include <algorithm>
#include <exception>

#include "engine/Block.h"
#include "engine/GameService.h"
#include "engine/Log.h"
#include "game/songs/SongSaveDataManager.h"
#include "game/systems/SimpleLeaderBoard.h"
#include "utility/singletons/RoutineManager.h"

namespace Game {

namespace {

// Waits frame by frame for the library (none counts as loaded), then calculates.
engine::Block FirstCalculation(PlayerSystem* self) {
    while (self->songSaveDataManager && !self->songSaveDataManager->IsInit) co_yield nullptr;
    // `self` is a plain pointer and the routine does not keep the system alive, so the system must
    // outlive the wait.
    self->CalculateLevel(true);
}

}  // namespace

int64_t PlayerSystem::CurrentTotalExp() const {
    int64_t total = 0;
    if (!songSaveDataManager) return total;
    for (const auto& pack : songSaveDataManager->GetPackDatas()) {
        // Empty entries in the library's list are skipped.
        if (pack) total += pack->GetTotalScore();
    }
    return total;
}

void PlayerSystem::Init() {
    if (auto* host = QuillbeamGames::RoutineManager::Instance()) {
        host->StartCoroutine(FirstCalculation(this));
    } else {
        engine::Log::Error("PlayerSystem has no routine host to run on; the level is not shown");
    }
    LastLevel = 0;
    LastLeftExp = 0;
    LastLevelRequirdExp = 0;
}

void PlayerSystem::CalculateLevel(bool instantUpdate) {
    if (playerLevelDesign.empty()) {
        engine::Log::Error(
            "PlayerSystem: playerLevelDesign has no row; the level is not calculated");
        return;
    }
    // The rows are checked before any value changes, so a bad table leaves both sets of values
    // intact. A last row of 0 would also be a division by zero further down.
    for (size_t row = 0; row < playerLevelDesign.size(); ++row) {
        if (playerLevelDesign[row] <= 0) {
            engine::Log::Error("PlayerSystem: playerLevelDesign row " + std::to_string(row) +
                               " is " + std::to_string(playerLevelDesign[row]) +
                               " (a requirement must be above 0); the level is not calculated");
            return;
        }
    }
    LastLevel = CurrentLevel;
    LastLeftExp = CurrentLeftExp;
    LastLevelRequirdExp = CurrentLevelRequirdExp;

    const int64_t total = CurrentTotalExp();
    const int64_t rows = static_cast<int64_t>(playerLevelDesign.size());
    int64_t remainder = total;
    int64_t index = 0;
    int64_t left = 0;
    int32_t required = 0;
    // Each step takes one level's requirement off the remainder while anything remains, so a
    // total that exactly uses up a level stays in it with a full bar.
    do {
        // With rows 55000 and 62000, a total of 67000 leaves 12000 after the first step; the
        // second sets `left` to 12000 and drives the remainder below 0, giving level 2 at
        // 12000/62000. A total of 0 still takes one step and gives level 1.
        if (index < rows) {
            required = playerLevelDesign[static_cast<size_t>(index)];
            left = remainder;
            remainder -= required;
            ++index;
        } else {
            // Past the table every level needs the last row: the steps left are counted at once.
            required = playerLevelDesign.back();
            // Division rounded up: 1700000 left at 800000 a level takes 3 steps, and `left` is
            // 1700000 - 2 * 800000 = 100000. An exact 1600000 takes 2 and ends with a full 800000.
            const int64_t steps = (remainder + required - 1) / required;
            left = remainder - (steps - 1) * required;
            remainder = 0;
            index += steps;
        }
    } while (remainder > 0);
    CurrentLeftExp = left;
    CurrentLevelRequirdExp = required;
    CurrentLevel = static_cast<int32_t>(std::min<int64_t>(index, INT32_MAX));

    // Raised after both sets of values are in place, so listeners can compare old and new.
    OnPlayerLevelLoaded.Invoke(instantUpdate);
    try {
        SimpleLeaderBoard::SubmitScore(total, googlePlayPlayerLeaderboardId);
    } catch (...) {
        // A report never fails the calculation.
        engine::Log::Exception(std::current_exception());
    }
}

std::shared_ptr<engine::Texture2D> PlayerSystem::GetPlayerIcon() const {
    auto& service = engine::GameService::Current();
    if (service.IsSignedIn()) {
        // A signed-in user may still have no picture; the default icon then serves.
        if (auto image = service.LocalUserImage()) return image;
    }
    return defaultPlayerIconTexture;
}

std::shared_ptr<PlayerSystem> PlayerSystem::CreateForGame(std::string leaderboardId) {
    auto players = std::make_shared<PlayerSystem>();
    players->SetName("PlayerSystem");
    players->googlePlayPlayerLeaderboardId = std::move(leaderboardId);
    players->GenerateFakeLevelDesign();
    return players;
}

void PlayerSystem::GenerateFakeLevelDesign() {
    playerLevelDesign.clear();
    int32_t requirement = kFakeFirstRequirement;
    for (int32_t row = 0; row < kFakeLevelRows; ++row) {
        playerLevelDesign.push_back(requirement);
        // The cap is applied at every step: 797000 + 7000 is cut to 800000 and stays there.
        requirement = std::min(requirement + kFakeRequirementStep, kFakeMaxRequirement);
    }
}

}  // namespace Game

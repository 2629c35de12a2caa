#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineObject.h"
#include "engine/Event.h"
#include "engine/IGameService.h"
#include "game/songs/DataBase.h"
#include "game/songs/RuntimeSongDataTypeDetail.h"
#include "game/songs/SongPackType.h"

namespace Game {

class RuntimeSongData;
}  // namespace Game

namespace engine {
class Leaderboard;
}

namespace Game {

// One song pack with up to three difficulty groups. Read from a pack file; `isUnlock`,
// `isGetPackshowed` and `watchAdCount` are persisted under the pack id. Main thread only.
class RuntimePackData : public DataBase {
  public:
    // Rewarded ads that unlock a Coin pack.
    static constexpr int32_t AdWatchUnlockRequireTime = 10;

    SongPackUnlockMethod unlockMethod = SongPackUnlockMethod::SongId;
    std::vector<std::string> unlockSongIds;
    int32_t unlockPrice = 0;
    bool isLicenseValid = false;
    // The groups in file order (at most one per type).
    std::vector<std::shared_ptr<RuntimeSongDataTypeDetail>> songDatas;
    // Built by LoadPackComplete: each group's type to its loaded songs.
    std::map<SongPackType, std::vector<RuntimeSongData*>> runtimeSongDatas;

    // Persisted.
    bool isUnlock = false;
    bool isGetPackshowed = false;
    int32_t watchAdCount = 0;

    // The pack's game-service leaderboard object, made by InitLeaderboardInstance.
    std::shared_ptr<engine::Leaderboard> leaderboard;

    // Raised when a pack becomes unlocked.
    static engine::Event<> OnPackUnlock;

    // Every pack of valid licence is available; one of invalid licence reads as locked
    // whatever its stored flags say.
    bool IsUnlock() const override { return isLicenseValid; }

    // The group of a type, or none.
    RuntimeSongDataTypeDetail* GetGroup(SongPackType type) const;
    // Appends the song to the one group of that type (nothing when there is none).
    void AddSongToGroup(SongPackType type, RuntimeSongData* song);
    // Sets each group's id and loads its stored progress, then builds `runtimeSongDatas`.
    void LoadPackComplete();

    // The ceiling of the sum of the songs' scores in the group of a type (0 without one).
    int32_t GetScore(SongPackType type) const;
    // The same over every group.
    int32_t GetTotalScore() const;
    // (progress, song count) of the group of a type; (0, 0) when the pack has none.
    std::pair<int32_t, int32_t> GetBattleProgress(SongPackType type) const;

    // Game-service leaderboards of the groups. None of these throws to its caller; a type the
    // pack has no group of does nothing.
    // Reports the group's score to the group's leaderboard.
    void UploadScore(SongPackType type) const;
    // Opens the group's leaderboard view (the sign-in first when needed).
    void ShowLeaderBoard(SongPackType type) const;
    // The group's leaderboard id; "" unless the pack has exactly one group of that type.
    std::string GetLeaderBoardId(SongPackType type) const;
    // Makes the leaderboard object (with the id "") when the user is signed in and there is none.
    void InitLeaderboardInstance();
    // Without a leaderboard object: makes one and returns without calling back. Otherwise loads
    // it; OnComplete gets true and the local user's entry when the load succeeds and the user's
    // rank is above 0, else false and none.
    using LeaderboardLoaded =
        std::function<void(bool success, std::optional<engine::LeaderboardScore> score)>;
    void LoadLeaderboard(LeaderboardLoaded OnComplete);

    bool IsHighlight() const;
    // The localisation terms of a pack's name ("SongPack/" + id) and keyword (that + "_KW").
    static std::string NameTerm(const std::string& packId);
    static std::string KeyWardTerm(const std::string& packId);
    // Those terms translated (the term itself when unknown).
    std::string GetLocalizedName() const;
    std::string GetLocalizedKeyWard() const;

    // Unlocking. A Coin pack takes `unlockPrice` coins and answers Success, or Error when the
    // coins are short or its licence is not valid (it could never read as unlocked: no coins are
    // taken). A SongId pack raises OnPackUnlock, runs OnComplete and answers Error (the screen
    // names the song that unlocks it). Any other method answers NotApplicable.
    UnlockResult Unlock(std::function<void()> OnComplete);
    // Only for a locked Coin pack (otherwise nothing runs): shows a rewarded ad (tag
    // "UnlockSongPack"). Success counts one ad and saves; when the pack then reads as unlocked
    // the get-pack pop-up shows (its close runs OnUnlockViewComplete) and OnPackUnlock is
    // raised. OnComplete runs last, whatever the answer.
    void UnlockWatchAd(std::function<void()> OnComplete,
                       std::function<void()> OnUnlockViewComplete);
    // "" when unlocked. SongId: the "LockMessage_SongId" text. Coin: the price, in the warning
    // colour when the player has fewer coins, after "<sprite=0>" when `isOnlyCurrency`, else in
    // the "LockMessage_Coin" text at "{[coin]}".
    std::string GetLockedMessage(bool isOnlyCurrency) const;
    // Coin: the "LockMessage_Ad" text with "{[time]}" replaced by "watched/10"; else "".
    std::string GetLockedAdMessage() const;

    // One prize of the reward overlay.
    struct RewardPrize {
        std::shared_ptr<engine::EngineObject> iconTexture;
        std::string rewardType = "Pack";
        SongPackType packType = SongPackType::Last;
        std::string title;
        std::string text;
    };
    using RewardOverlay =
        std::function<void(std::vector<RewardPrize> prizes, std::function<void()> onClose)>;
    // Where the pop-ups below go: the reward overlay installs itself here. While none is
    // installed a pop-up is logged and closes at once, so no caller waits for ever.
    static RewardOverlay ShowRewardOverlay;

    // Once per pack (`isGetPackshowed`; a second call runs OnComplete(false) at once): loads the
    // cover when needed, shows the pack as a prize, and right after asking for the overlay sets
    // `isUnlock` and `isGetPackshowed` and saves. Closing runs OnComplete(true).
    void ShowGetPack(std::function<void(bool)> OnComplete);
    // Loads the cover when needed, then shows the completed difficulty (the library's current
    // one) as a prize; closing runs `action`.
    void ShowCompletePack(std::function<void()> action);

    // TryUpdateProgress(songId) on every group in order.
    void UpdateProgress(const std::string& songId);
    // False without a group of that type, else whether every song of it is passed.
    bool GetIsPackClear(SongPackType type) const;

    // Saves every persisted member.
    void Save();

    static void ResetStatics() {
        OnPackUnlock.Clear();
        ShowRewardOverlay = nullptr;
    }
};

}  // namespace Game

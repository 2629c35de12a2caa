#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "game/songs/ChartEnums.h"
#include "game/songs/DataBase.h"
#include "game/songs/EnviromentChange.h"
#include "game/songs/NormalNoteData.h"
#include "game/songs/PathNoteData.h"
#include "game/songs/SongPackType.h"
#include "game/songs/TapNoteData.h"

namespace Game {

class PlayerSystem;
class RuntimePackData;
class SongBadge;

// One playable song with its chart. Read from a song file (or made by the own-music chart
// generator); the player's progress members are persisted under the song id. Every change of a
// persisted member made here is followed by saving the whole record. Main thread only.
class RuntimeSongData : public DataBase {
  public:
    static constexpr float kMaxScore = 100000.0f;
    // Minimum time a song's audio load keeps the loading overlay up, seconds.
    static constexpr float kSongLoadingTime = 0.25f;

    // From the song file.
    bool isCustomSong = false;
    bool isUnlockByDefault = false;
    std::string songPath;
    std::string author;
    std::string title;
    float previewTime = 0.0f;
    float bpm = 0.0f;
    std::string previourSongId;
    std::string nextSongId;
    EnvSetType envSetType = EnvSetType::Purple;
    float noteMinShowTime = 0.0f;
    std::vector<NormalNoteData> normalNoteDatas;
    std::vector<TapNoteData> tapNoteDatas;
    std::vector<PathNoteData> pathNoteDatas;
    std::vector<EnviromentChange> enviromentChangeSet;
    bool isLicenseValid = false;

    // Set by the loader.
    RuntimePackData* runtimeParantPack = nullptr;
    // Injected: recalculates the level after a new best (none: the score is only stored).
    PlayerSystem* playerSystem = nullptr;
    SongPackType songPackType = SongPackType::A;
    // The clip of a song made from the player's own music; built-in songs use the library's
    // audio cache.
    std::shared_ptr<engine::AudioClip> _song;

    // Persisted.
    bool isFullCombo = false;
    float score = 0.0f;
    bool passed = false;
    bool getRewardShowed = false;
    bool isNew = true;
    bool isWatchedAds = false;
    bool isCoinPurchased = false;
    bool isLuckyDrawed = false;

    // `_song` when set, else the library's cached clip for `songPath` (none while not loaded).
    std::shared_ptr<engine::AudioClip> song() const;
    void song(std::shared_ptr<engine::AudioClip> clip) { _song = std::move(clip); }
    bool HasSong() const { return song() != nullptr; }
    // Asks the library to load `songPath` with the minimum loading time, keeping a cached clip.
    std::shared_ptr<engine::Routine> LoadSong(std::function<void()> OnComplete);

    // `score` clamped to 0..100000; the clamped value is written back (not saved).
    float Score();
    bool IsSongPassed() const { return passed; }
    // Stores a run's score, recalculates the player level, then saves.
    void UpdateScore(float newScore);
    bool IsSongPlayed() const { return score > 0.0f; }

    // True when there is no previous song, else whether the previous song is passed (an id no
    // loaded song has counts as not passed).
    bool IsUnlock() const override;
    bool IsNextSongPassed() const;
    bool IsNextSongPlayed() const;

    // Whether the song may be offered on the lists: licence valid, passed, in an unlocked pack
    // without an unlock step of its own, or unlocked by ad, coins, lucky draw or default.
    bool IsSongAvailableOnList() const;
    bool IsNew() const { return isNew && IsSongAvailableOnList(); }
    // The player has seen the song: `isNew` false, saved.
    void SetUsed();

    // Coins that unlock the song: 300 in group C, 250 in B, else 200.
    int32_t UnlockRequireCoin() const;
    // Each unlock does nothing when the song is already available. With too few coins the
    // not-enough-coins bubble shows and nothing changes; otherwise the coins are taken,
    // `isCoinPurchased` is set and saved, OnComplete runs, then "UnlockSong" is logged.
    void UnlockByCoin(std::function<void()> OnComplete);
    // Shows a rewarded ad (tag "UnlockSong"); only a Success answer sets `isWatchedAds`, saves,
    // logs "UnlockSong" and then runs OnComplete.
    void UnlockByAd(std::function<void()> OnComplete);
    void UnlockByLuckyDraw();
    // Replaces the not-enough-coins bubble (tests watch it here); while empty the current
    // UIManager shows its bubble (nothing without one).
    static std::function<void()> ShowCurrencyNotEnoughBubble;
    static void ResetStatics() { ShowCurrencyNotEnoughBubble = nullptr; }

    // The owning pack's UpdateProgress(id); then whether this song's group of the pack is clear.
    bool UpdateProgress();
    // Each sets its flag and saves.
    void SetSongPassed();
    void MarkAsFullCombo();
    void SetSongShowed();

    // GetIndexInList over the songs of the owning pack's group of this song's type; 0 when the
    // group cannot be found.
    int32_t indexInPack() const;
    // How many songs of the list come before the first with this id (the list's length when
    // none has it).
    int32_t GetIndexInList(const std::vector<RuntimeSongData*>& list) const;

    void SetParentPack(RuntimePackData* pack, SongPackType type) {
        runtimeParantPack = pack;
        songPackType = type;
    }
    void SetSongPackType(SongPackType type) { songPackType = type; }

    // The library's badge for this song, or none.
    const SongBadge* songBadge() const;

    // Saves every persisted member; an own-music song saves nothing.
    void Save();

  private:
    void LogUnlock(const char* method) const;
};

}  // namespace Game

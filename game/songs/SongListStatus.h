#pragma once
#include <string>

#include "engine/Event.h"
#include "engine/Object.h"
#include "game/songs/SongPackType.h"

namespace Game {

class SongSaveDataManager;

// The player's current pack and difficulty on the song screens, persisted as the single entity
// "SongListStatus". The library's nested name for it is SongSaveDataManager::SongListStatus.
// Main thread only.
class SongListStatus : public engine::Object {
  public:
    static constexpr const char* kDefaultPackId = "Pack_01_EDM";

    // Persisted.
    SongPackType currentSongPackType = SongPackType::A;
    std::string currentPackId = kDefaultPackId;

    // Injected.
    SongSaveDataManager* songSaveDataManager = nullptr;

    engine::Event<> OnSongPackTypeChanged;
    engine::Event<> OnSongPackChanged;

    // Stores the type (A when the current pack has no group of it), saves, logs
    // "Change_Difficulty", then raises OnSongPackTypeChanged.
    void SetCurrentSongPackType(SongPackType preferSongPackType);
    // Stores the pack id (the type falls back to A, without event, when the new pack has no
    // group of the current type), saves, raises OnSongPackChanged, then logs "Change_Pack".
    void SetCurrentcurrentPackId(const std::string& currentPackId);
    // The next difficulty: A to B, B to C, C or Last back to A.
    void SwitchSongPack();

    void Save();

  private:
    // Whether the pack of that id has a group of the type (false without a library or pack).
    bool PackHasType(const std::string& packId, SongPackType type) const;
};

}  // namespace Game

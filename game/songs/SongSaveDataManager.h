#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Block.h"
#include "engine/EngineObject.h"
#include "engine/Routine.h"
#include "engine/Vector.h"
#include "game/PageNames.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/SongBadge.h"
#include "game/songs/SongListStatus.h"
#include "game/songs/SongPackType.h"
#include "gamesystem/AssetLifeCycle.h"
#include "utility/components/palette/Gradient.h"

namespace Game {

class AudioController;

// The song library: a data-asset system that, when initialised, reads every built-in pack file
// and the song files with their charts, one file at a time in routines on the routine host,
// while the splash shows the progress. It keeps the packs and songs, the player's current pack
// and difficulty, the song badges, and caches of covers and song audio loaded on demand.
//
// A pack or song file that is missing, refused or malformed is logged and skipped, so loading
// always comes to its end and `IsInit` turns true. Main thread only.
class SongSaveDataManager : public QuillbeamGames::GameSystem::AssetLifeCycle {
  public:
    using SongListStatus = Game::SongListStatus;

    // Songs a pack is assumed to hold for the loading progress.
    static constexpr int32_t kSongsPerPackEstimate = 24;
    static constexpr const char* kBadgeKey = "PP_SongBadge";
    static constexpr const char* kLoadingOverlay = PageNames::kLazyLoading;

    SongSaveDataManager() = default;

    // Editor data.
    std::vector<std::string> packs;
    std::vector<std::string> highlightPacks;
    // The per-difficulty display tables, each indexed by the SongPackType value (A, B, C and
    // Last, the player's own music). Sprites are sprite resource ids.
    std::vector<std::string> tapeColorView;      // tape covers
    std::vector<std::string> tapeRollColorView;  // tape rolls
    std::vector<std::string> hardTypeBGSprite;   // backgrounds
    std::vector<engine::Color> hardTypeTextColor;
    std::vector<QuillbeamGames::Gradient::ColorPair> hardTypeGradientColor;
    // Song rows: their normal pair and the pair while the row's song is previewed.
    std::vector<QuillbeamGames::Gradient::ColorPair> songListPackTypeGradientColor;
    std::vector<QuillbeamGames::Gradient::ColorPair> songListPackTypeGradientColorPreviewSong;
    // The content file (under the built-in root) that Init reads the tables from; empty keeps
    // the tables as they are (tests fill them by hand).
    std::string displayTablesFile;

    // State.
    std::vector<std::shared_ptr<RuntimePackData>> packDatas;
    std::vector<std::shared_ptr<RuntimeSongData>> songDatas;
    std::vector<SongBadge> songBadge;
    std::map<std::string, std::shared_ptr<engine::EngineObject>> cachedTexture;
    std::map<std::string, std::shared_ptr<engine::AudioClip>> cachedAudioClip;
    std::shared_ptr<SongListStatus> songListStatus;
    bool IsInit = false;

    // Loading progress: songs read so far and the estimate of all songs.
    static int32_t loadedSongCount;
    static int32_t allSongCount;

    // Injected.
    AudioController* audioController = nullptr;

    // Shows an overlay page and gives a block that ends once its show has run; leaves it.
    // Set by the screen layer; with none set audio loads show nothing.
    static std::function<engine::Block(const std::string&)> ShowOverlayPage;
    static std::function<void(const std::string&)> LeaveOverlayPage;
    // Called once every built-in pack has loaded (the splash's ending), when set.
    static std::function<void()> OnLoadingEnding;

    // Starts loading the built-in packs on the routine host and loads the player's choice.
    void Init() override;

    static float LoadingProccess();

    RuntimePackData* GetPackData(const std::string& id) const;
    const std::vector<std::shared_ptr<RuntimePackData>>& GetPackDatas() const { return packDatas; }
    bool IsPackHighlight(const RuntimePackData& pack) const;

    RuntimeSongData* GetSongData(const std::string& id) const;
    const std::vector<std::shared_ptr<RuntimeSongData>>& GetSongDatas() const { return songDatas; }
    RuntimeSongData* GetLuckyDrawSongData(const std::string& id) const;
    // A random song of that difficulty that is not available, of valid licence, in a pack with
    // an unlock step; none when no song matches.
    RuntimeSongData* GetOnNotOwnedSongData(SongPackType type) const;

    bool IsAnySongNew() const;
    bool IsAnySongNew_ButCurrentPack() const;
    // In the current pack, the song of the current difficulty at the group's battle progress;
    // none when the progress has reached the group's song count.
    RuntimeSongData* GetBattleSong() const;

    // The localisation term of a difficulty's name: "Normal" for B, "Hard" for C, else "Easy".
    static const char* GetSongTypeTerm(SongPackType type);
    static std::string GetSongTypeDisplayName(SongPackType type);
    // The entries of the display tables for a difficulty. A table without an entry for it gives
    // an empty sprite id, white, or a pair of whites.
    const std::string& GetPackTapeCoverBySongPackType(SongPackType type) const;
    const std::string& GetPackTypeRollSprite(SongPackType type) const;
    const std::string& GetPackTypeBGSprite(SongPackType type) const;
    QuillbeamGames::Gradient::ColorPair GetPackTypeColorPair(SongPackType type) const;
    QuillbeamGames::Gradient::ColorPair GetSongListPackTypeGradientColor(SongPackType type) const;
    QuillbeamGames::Gradient::ColorPair GetPreviewSongListPackTypeGradientColor(
        SongPackType type) const;
    // The text colour of a difficulty (white when the table has no entry for it).
    engine::Color GetPackTypeTextColor(SongPackType type) const;
    // The same as six hex digits RRGGBB without "#".
    std::string GetPackTypeTextColorHex(SongPackType type) const;

    const SongBadge* GetSongBadge(const std::string& id) const;

    std::shared_ptr<engine::EngineObject> GetTexture2D(const std::string& relativePath) const;
    std::shared_ptr<engine::Routine> LoadImage(const std::string& relativePath, bool isBuiltIn,
                                               float loadingTime, bool overrideIfExsit,
                                               std::function<void()> OnComplete);
    std::shared_ptr<engine::AudioClip> GetAudioClip(const std::string& relativePath) const;
    std::shared_ptr<engine::Routine> LoadAudio(const std::string& relativePath, bool isBuiltIn,
                                               float loadingTime, bool overrideIfExsit,
                                               std::function<void()> OnComplete);

    // The loading routines, public so that tools and tests can drive them.
    static engine::Block PrepareBuiltInPacks(SongSaveDataManager* self);
    static engine::Block LoadPack(SongSaveDataManager* self, std::string packFile, bool isBuiltIn);
    static engine::Block LoadSong(SongSaveDataManager* self, RuntimePackData* pack,
                                  std::string songFile, bool isBuiltIn, SongPackType type);
    static engine::Block LoadImageRunner(SongSaveDataManager* self, std::string relativePath,
                                         bool isBuiltIn, float loadingTime, bool overrideIfExsit,
                                         std::function<void()> OnComplete);
    static engine::Block LoadAudioRunner(SongSaveDataManager* self, std::string relativePath,
                                         bool isBuiltIn, float loadingTime, bool overrideIfExsit,
                                         std::function<void()> OnComplete);

    // Forgets the statics. Test fixtures call it.
    static void ResetStatics();

  private:
    // Fills the injected members of a record read from a file.
    void Inject(engine::Object& record);
    static void ReadBadges(SongSaveDataManager* self);
};

}  // namespace Game

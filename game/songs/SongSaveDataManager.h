#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Block.h"
#include "engine/EngineObject.h"
#include "engine/Routine.h"
#include "engine/Vector.h"
#include "game/PageNames.h"
#include "game/songs/CustomSongPlatform.h"
#include "game/songs/CustomSongSetting.h"
#include "game/songs/MusicAnalysis.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/SongBadge.h"
#include "game/songs/SongListStatus.h"
#include "game/songs/SongPackType.h"
#include "gamesystem/AssetLifeCycle.h"
#include "utility/components/palette/Gradient.h"

namespace Game {

class AudioController;
class MainGamePlayData;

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

    // The own-music chart (editor data, CustomSongChart.cpp). One setting per difficulty,
    // indexed by the SongPackType value; `customSongSettingFile` (under the built-in root) is
    // read by Init when set.
    std::vector<CustomSongSetting> customSongSetting;
    std::string customSongSettingFile;
    // Beats: a gap between segment boundaries of at most this many continues a path road.
    float customSongPathBPMRange = 2.0f;
    // Beats: tap notes closer than this to the last kept one are dropped.
    float merge_tap_beat = 0.0f;
    // Beats around a path road and around a tap note in which normal notes are removed.
    float removeNormalSpread_Path = 0.5f;
    float removeNormalSpread_Tap = 0.5f;
    bool isPathAvailable = true;
    bool isTapAvailable = true;
    // The music analysis the generator runs (the audio controller's analyser; set by the scene
    // wiring or a test). Not owned; static, as the run-time copy of the asset shares it.
    static IMusicAnalyzer* musicAnalyzer;
    // The own-music song being built or last built; in memory only.
    static std::shared_ptr<RuntimeSongData> customSongData;
    std::shared_ptr<RuntimePackData> _tmpCustomPackData;
    // The pack "Custom" that owns own-music songs, made on first use.
    RuntimePackData* tmpCustomPackData();

    // The own-music import (CustomSongImport.cpp). One import routine at a time is recorded;
    // it is cleared when an import ends with a started run or with a file that would not load.
    using MusicSource = Game::MusicSource;
    std::shared_ptr<engine::Routine> prepareCustomSongRoutine;
    // Clips of the player's files by path, kept for the life of the library.
    std::map<std::string, std::shared_ptr<engine::AudioClip>> customAudioClipCache;
    // Injected: starts the run of the imported song.
    MainGamePlayData* mainGamePlayData = nullptr;
    // Starts the run in place of `mainGamePlayData` when set (tools and tests).
    std::function<void(RuntimeSongData*, bool)> startBattle;
    // Not owned; set by the scene wiring (the device's picker) or a test; static as above.
    static ICustomSongFilePicker* filePicker;
    // Finds the own-music bar (the screen layer sets it); none shows nothing.
    static std::function<ICustomSongBar*()> FindCustomSongBar;
    // Shows the native alert (title, message, button text, the button's action); the device
    // bridge sets it.
    static std::function<void(const std::string&, const std::string&, const std::string&,
                              std::function<void()>)>
        ShowAlertDialog;

    // Logs "CustomSong_StartLoad", starts the import routine on the routine host, records and
    // returns it.
    std::shared_ptr<engine::Routine> TryLoadAudioClipAndStartSong(
        MusicSource musicSource, std::function<void(float)> OnProgressUpdate,
        SongPackType difficulty, std::function<void(const std::string&)> OnSongNameParse);
    // Logs "CustomSong_StopLoading" and stops the recorded import, when there is one.
    void StopLoadingCustomSong();
    void PickiOSMusicLibrary(
        std::function<void(std::optional<std::string>)> OnAudioClipLoadComplete);
    static engine::Block TryLoadAudioClipAndStartSongRunner(
        SongSaveDataManager* self, MusicSource musicSource,
        std::function<void(float)> OnProgressUpdate, SongPackType difficulty,
        std::function<void(const std::string&)> OnSongNameParse);
    // Loads a file of the player's into a clip named after the file (cached by path); none
    // (logged) when it is missing or cannot be decoded.
    static engine::Block LoadCustomMusicRunner(
        SongSaveDataManager* self, std::string songPath,
        std::function<void(std::shared_ptr<engine::AudioClip>)> OnLoadComplete);
    // The type from the text after the last "." (case-sensitive).
    static CustomAudioType TryGetAudioType(const std::string& path);
    // The part of a path after its last "/" or "\".
    static std::string CustomSongTitle(const std::string& path);

    // The generator's boundaries walk: path roads where boundaries lie close together and the
    // remaining boundaries as tap times.
    struct SegmentNotes {
        std::vector<PathNoteData> paths;
        std::vector<float> tapTimes;
    };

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

    // Own-music chart generation (CustomSongChart.cpp). PrepareCustomSong analyses the clip of
    // `songData` and writes the chart into `customSongData`; `OnProgressChange` gets the
    // analysis progress 0 to 1. With no onset it stops the import and makes no chart.
    static engine::Block PrepareCustomSong(SongSaveDataManager* self,
                                           std::shared_ptr<RuntimeSongData> songData,
                                           std::function<void(float)> OnProgressChange,
                                           SongPackType difficulty);
    static std::vector<NormalNoteData> GetNormalNoteData(
        const std::vector<float>& beatTimes, float bpm, int32_t randomSeed, float algorithmBPMScale,
        const AlgorithmPathData& algorithmPathData);
    std::vector<TapNoteData> GetTapNoteData(const std::vector<float>& beatTimes, float bpm) const;
    static std::vector<EnviromentChange> GetEnvironmentData(const std::vector<float>& beatTimes);
    SegmentNotes GetSegmentNotes(const std::vector<float>& segmentTimes, float bpm,
                                 int32_t s) const;
    RuntimeSongData& RemoveOverlayNote(RuntimeSongData& songData) const;
    // `customSongSetting[difficulty]`; none (logged) when there is no such entry.
    const CustomSongSetting* GetCustomSongSetting(SongPackType difficulty) const;
    // The sum of the UTF-16 code units of a clip's name.
    static int32_t GetCustomSongSeed(const std::string& clipName);
    // The largest finite BPM among the beats from 0 to `length` seconds; 96 when none is above 0.
    static float GetCustomSongBPM(const std::vector<AnalysisBeat>& beats, float length);
    static constexpr float kDefaultCustomBPM = 96.0f;

    // Forgets the statics. Test fixtures call it.
    static void ResetStatics();

  private:
    // Fills the injected members of a record read from a file.
    void Inject(engine::Object& record);
    static void ReadBadges(SongSaveDataManager* self);
};

}  // namespace Game

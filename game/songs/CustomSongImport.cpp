// The own-music import of the song library: from the picked file to a running game, with the
// progress figure the own-music bar shows. Main thread only; routines on the routine host.
#include <filesystem>
#include <span>

#include "engine/AudioDecoder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/localization/LocalizationManager.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/run/MainGamePlayData.h"
#include "game/songs/SongSaveDataManager.h"
#include "game/songs/iOSMusicWrapper.h"
#include "utility/singletons/RoutineManager.h"

namespace Game {

// Optional hook to the screen that shows the import. The import also runs without it, just without
// switching views.
std::function<ICustomSongBar*()> SongSaveDataManager::FindCustomSongBar;
// Not owned here. Only the file browser source needs it, and that import ends with an error while
// it is null.
ICustomSongFilePicker* SongSaveDataManager::filePicker = nullptr;
// Takes the title, the message, the button text and the action for the button. While it is unset,
// a denied permission ends the import without a dialog.
std::function<void(const std::string&, const std::string&, const std::string&,
                   std::function<void()>)>
    SongSaveDataManager::ShowAlertDialog;

namespace {

// The engine's scaled frame time, 0 without an engine.
float FrameDelta() {
    // The timed progress loops of the import advance by this figure, so they stand still while it
    // is 0.
    return engine::Engine::TryCurrent() ? engine::Time::deltaTime() : 0.0f;
}

// Looked up again at each use, so no bar pointer is kept across a yield, during which the screen
// could go away.
ICustomSongBar* FindBar() {
    return SongSaveDataManager::FindCustomSongBar ? SongSaveDataManager::FindCustomSongBar()
                                                  : nullptr;
}

const char* SongTypeName(SongPackType type) {
    switch (type) {
        case SongPackType::A:
            return "A";
        case SongPackType::B:
            return "B";
        case SongPackType::C:
            return "C";
        case SongPackType::Last:
            return "Last";
    }
    // Reached only by a value outside the enum.
    return "A";
}

}  // namespace

// Looks for the known endings anywhere in the text after the last dot, or in the whole path when
// there is no dot. Letter case counts, so "song.mp3" is MPEG and "song.MP3" is UNKNOWN. The import
// only logs the result, so UNKNOWN does not refuse a file.
CustomAudioType SongSaveDataManager::TryGetAudioType(const std::string& path) {
    const auto dot = path.rfind('.');
    const std::string ext = dot == std::string::npos ? path : path.substr(dot + 1);
    auto has = [&](const char* part) { return ext.find(part) != std::string::npos; };
    if (has("mp3") || has("mp2")) return CustomAudioType::MPEG;
    if (has("wav")) return CustomAudioType::WAV;
    if (has("ogg") || has("oga") || has("ogx")) return CustomAudioType::OGGVORBIS;
    if (has("aiff") || has("aif")) return CustomAudioType::AIFF;
    return CustomAudioType::UNKNOWN;
}

// Accepts both kinds of slash and keeps the extension: "/music/a.b.mp3" gives "a.b.mp3". A path
// without a slash is returned whole.
std::string SongSaveDataManager::CustomSongTitle(const std::string& path) {
    const auto cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Starts the import on the routine host and keeps the routine so that StopLoadingCustomSong can
// end it. Returns null when there is no host, and then neither callback is called.
std::shared_ptr<engine::Routine> SongSaveDataManager::TryLoadAudioClipAndStartSong(
    MusicSource musicSource, std::function<void(float)> OnProgressUpdate, SongPackType difficulty,
    std::function<void(const std::string&)> OnSongNameParse) {
    AnalyticsManager::LogCustomEvent("CustomSong_StartLoad",
                                     {{"SongType", std::string(SongTypeName(difficulty))}});
    auto* host = QuillbeamGames::RoutineManager::Instance();
    if (!host) {
        engine::Log::Error("The song library has no routine host to run the import on");
        return nullptr;
    }
    prepareCustomSongRoutine = host->StartCoroutine(TryLoadAudioClipAndStartSongRunner(
        this, musicSource, std::move(OnProgressUpdate), difficulty, std::move(OnSongNameParse)));
    return prepareCustomSongRoutine;
}

void SongSaveDataManager::StopLoadingCustomSong() {
    if (!prepareCustomSongRoutine) return;
    AnalyticsManager::LogCustomEvent("CustomSong_StopLoading", {});
    // The copy keeps the routine alive until the stop has finished, even if the member is cleared
    // meanwhile.
    auto routine = prepareCustomSongRoutine;
    if (auto* host = QuillbeamGames::RoutineManager::Instance())
        host->StopCoroutine(routine);
    else
        routine->Stop();
}

void SongSaveDataManager::PickiOSMusicLibrary(
    std::function<void(std::optional<std::string>)> OnAudioClipLoadComplete) {
    iOSMusicWrapper::OnAudioClipLoadComplete = std::move(OnAudioClipLoadComplete);
}

// The whole import as one routine: pick a file, wait for the answer, load the clip, make the
// chart, start the run. The reported progress goes to 0.5 before loading, to 0.8 during the
// analysis and to 1 before the start. Being static, it reaches the library through self, which
// must outlive it.
engine::Block SongSaveDataManager::TryLoadAudioClipAndStartSongRunner(
    SongSaveDataManager* self, MusicSource musicSource, std::function<void(float)> OnProgressUpdate,
    SongPackType difficulty, std::function<void(const std::string&)> OnSongNameParse) {
    float progress = 0.0f;
    // "" while nothing was picked, none once the pick was cancelled. Shared with the picker's
    // answer, which may come after this routine was stopped.
    auto path = std::make_shared<std::optional<std::string>>(std::string());
    // Captures locals by reference, which holds across yields because they live in the routine's
    // frame. The picker's callback below instead shares ownership of the path, since it can
    // outlive that frame.
    auto report = [&](float value) {
        if (OnProgressUpdate) OnProgressUpdate(value);
    };
    auto store = [path](std::optional<std::string> picked) { *path = std::move(picked); };

    // This source makes no permission check and opens no picker here; the answer arrives through
    // the wrapper's callback.
    if (musicSource == MusicSource::MusicLibrary) {
        if (auto* bar = FindBar()) bar->SwitchToLoadingView();
        iOSMusicWrapper::OnAudioClipLoadComplete = store;
    } else {
        if (!self->filePicker) {
            engine::Log::Error("No file picker is available for the player's own music");
            co_return;
        }
        switch (self->filePicker->CheckReadPermission()) {
            case ReadPermission::Denied: {
                // The dialog's button can be pressed after this routine has ended, so the action
                // captures the picker pointer itself and nothing from the frame.
                auto* picker = self->filePicker;
                if (ShowAlertDialog)
                    ShowAlertDialog("Permission Require!",
                                    "Allow the read permission to select your song",
                                    engine::LocalizationManager::GetTranslation("OK"),
                                    [picker] { picker->OpenApplicationSettings(); });
                co_return;
            }
            case ReadPermission::NotAsked:
                // The import does not wait for the player's answer; it has to be started again
                // afterwards.
                self->filePicker->RequestReadPermission();
                co_return;
            case ReadPermission::Granted:
                break;
        }
        // Switched only once permission is granted, so the early exits above leave the bar in its
        // normal view.
        if (auto* bar = FindBar()) bar->SwitchToLoadingView();
        self->filePicker->PickFile("audio/*", store);
    }

    while (path->has_value() && path->value().empty()) co_yield nullptr;
    // The wait ends with either no value, a cancelled pick, or a path that is not empty. On a
    // cancel the bar goes back to its normal view; without a bar the routine is stopped instead.
    if (!path->has_value()) {
        if (auto* bar = FindBar())
            bar->SwitchToNormalView();
        else
            self->StopLoadingCustomSong();
        co_return;
    }
    const std::string songPath = path->value();

    // Timed progress with no work behind it: 0.1 per second, so about 2 seconds to 0.2 and 3 more
    // to 0.5.
    while (progress < 0.2f) {
        progress += FrameDelta() * 0.1f;
        report(progress);
        co_yield nullptr;
    }
    report(progress);
    while (progress < 0.5f) {
        progress += FrameDelta() * 0.1f;
        report(progress);
        co_yield nullptr;
    }

    std::shared_ptr<engine::AudioClip> clip;
    // Writing to the local by reference works because this routine waits here until the loader has
    // finished.
    co_yield LoadCustomMusicRunner(self, songPath,
                                   [&clip](std::shared_ptr<engine::AudioClip> c) { clip = c; });
    // The loader has already logged the reason. Clearing the member makes a later
    // StopLoadingCustomSong do nothing.
    if (!clip) {
        self->prepareCustomSongRoutine = nullptr;
        co_return;
    }

    // The timed loop can overshoot 0.5 by part of a frame, so the figure is set exactly before the
    // analysis range begins.
    progress = 0.5f;
    report(progress);
    auto song = std::make_shared<RuntimeSongData>();
    song->id = songPath;
    song->title = CustomSongTitle(songPath);
    if (OnSongNameParse) OnSongNameParse(song->title);
    song->author = "";
    song->isCustomSong = true;
    song->_song = clip;
    // Must happen before PrepareCustomSong, which keeps a song already in the slot; otherwise the
    // new chart would be written into the previous song.
    customSongData = song;

    // Maps the analysis progress onto 0.5 to 0.8: halfway through reports 0.65.
    co_yield PrepareCustomSong(
        self, song, [&report](float p) { report(0.5f + 0.3f * p); }, difficulty);
    if (song->normalNoteDatas.empty() && song->tapNoteDatas.empty() && song->pathNoteDatas.empty())
        co_return;  // no chart: the generator has stopped the import

    progress = 0.8f;
    report(progress);
    while (progress < 1.0f) {
        // Slower than before: 0.05 per second, about 4 seconds for the last fifth.
        progress += FrameDelta() * 0.05f;
        report(progress);
        co_yield nullptr;
    }
    report(1.0f);
    // The hook takes precedence over the run data. Both get a plain pointer, which stays valid
    // after this routine ends because customSongData shares the song.
    if (self->startBattle)
        self->startBattle(song.get(), false);
    else if (self->mainGamePlayData)
        self->mainGamePlayData->StartBattle(song.get(), false);
    else
        engine::Log::Error("No run data to start the own-music song with");
    self->prepareCustomSongRoutine = nullptr;
}

// Hands the clip to the callback instead of returning it, and calls it on failure too, with a null
// clip, so the caller can tell that loading failed.
engine::Block SongSaveDataManager::LoadCustomMusicRunner(
    SongSaveDataManager* self, std::string songPath,
    std::function<void(std::shared_ptr<engine::AudioClip>)> OnLoadComplete) {
    std::shared_ptr<engine::AudioClip> clip;
    // A song loaded before is reused without touching the disk, even if its file is gone by now.
    if (auto it = self->customAudioClipCache.find(songPath);
        it != self->customAudioClipCache.end()) {
        clip = it->second;
    } else {
        // With an error code the existence check reports a failure as false instead of throwing,
        // so an unreadable path is handled like a missing file.
        std::error_code ec;
        // The file is opened by its path as it stands: a "#", "?" or "%" in a name stays part
        // of the name.
        if (!std::filesystem::exists(std::filesystem::path(songPath), ec)) {
            engine::Log::Error("Unable to locate converted song file.");
        } else {
            const auto type = TryGetAudioType(songPath);
            engine::Log::Debug("Loading the player's song as type " +
                               std::to_string(static_cast<int>(type)));
            // Lets a frame pass first, because the load below runs in one go without yielding.
            co_yield nullptr;
            // A file longer than the setting's limit is refused from its header, so a very
            // long file costs nothing.
            // The samples move into the clip: one copy of the decoded song is held.
            auto loaded = engine::AudioClip::TryLoad(
                songPath, engine::AudioDecoder::MaxSeconds(engine::Settings::Current()));
            if (!loaded) {
                engine::Log::Error("Load Custom Song Faild " + loaded.why());
            } else {
                clip = *loaded;
                // Named after the whole file name: the chart's seed comes from it.
                clip->SetName(CustomSongTitle(songPath));
                // Only a successful load is cached, so a file that failed is tried again the next
                // time it is picked.
                self->customAudioClipCache.emplace(songPath, clip);
            }
        }
    }
    if (OnLoadComplete) OnLoadComplete(clip);
}

}  // namespace Game

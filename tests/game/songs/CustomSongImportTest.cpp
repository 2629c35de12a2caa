/*
 * Runs the import of a picked audio file frame by frame and checks what comes out. The fixture
 * hooks a fake picker, a fake bar and a scripted analyzer into a SongSaveDataManager, then records
 * the progress, titles, events and song starts that follow. A test calls Start, steps at least one
 * frame, answers the picker with Pick and steps on until the import routine has ended. Reports
 * carry the frame they came in, so times are checked in simulated seconds. Some tests leave that
 * path and call the path helpers, the clip loader, the song record or the iOS wrapper directly.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "ScriptedMusicAnalysis.h"
#include "engine/DataFolder.h"
#include "game/SongFixture.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/songs/EngineMusicAnalyzer.h"
#include "game/songs/iOSMusicWrapper.h"
#include "support/MadeMusic.h"

using namespace Game;

namespace {

// Float WAV through libsndfile.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int channels,
              int frequency) {
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = frequency;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return false;
    // Samples are interleaved and sf_writef_float counts frames, so 16000 samples in two channels
    // make 8000 frames. Leftover samples that fill no whole frame are dropped.
    const auto frames = static_cast<sf_count_t>(samples.size() / channels);
    const bool ok = sf_writef_float(file, samples.data(), frames) == frames;
    // Closing completes the header with the final sizes, so it has to happen before anyone reads
    // the file, and it also runs after a short write.
    sf_close(file);
    return ok;
}

// Records what the import asks for. PickFile only keeps the callback, so the pick stays open until
// the test answers it, and an empty answer means that no pick was requested.
class FakePicker : public ICustomSongFilePicker {
  public:
    ReadPermission permission = ReadPermission::Granted;
    int requests = 0, settingsOpened = 0;
    std::string mimeType;
    std::function<void(std::optional<std::string>)> answer;

    ReadPermission CheckReadPermission() override { return permission; }
    void RequestReadPermission() override { ++requests; }
    void OpenApplicationSettings() override { ++settingsOpened; }
    void PickFile(const std::string& type,
                  std::function<void(std::optional<std::string>)> onPicked) override {
        mimeType = type;
        answer = std::move(onPicked);
    }
};

// The bar as the screens make it: its normal look also stops the import.
class FakeBar : public ICustomSongBar {
  public:
    SongSaveDataManager* library = nullptr;
    int loadingLooks = 0, normalLooks = 0;
    void SwitchToLoadingView() override { ++loadingLooks; }
    void SwitchToNormalView() override {
        ++normalLooks;
        // Needs the library pointer, which the fixture's constructor sets before a test can start
        // an import.
        library->StopLoadingCustomSong();
    }
};

class CustomSongImport : public game_test::SongTest {
  protected:
    CustomSongImport() {
        library = Library({});
        library->musicAnalyzer = &analyzer;
        CustomSongSetting setting;
        setting.algorithmPathData.trackData = {NormalNoteTrack::Left, NormalNoteTrack::Right};
        // Three equal entries, so whichever one an import uses, its tracks are Left and Right.
        library->customSongSetting = {setting, setting, setting};
        library->filePicker = &picker;
        library->startBattle = [this](RuntimeSongData* song, bool isBattle) {
            battles.push_back({song, isBattle});
        };
        bar.library = library.get();
        // This hook and the one below are static, so each fixture puts in its own, tied to its own
        // bar and event list.
        SongSaveDataManager::FindCustomSongBar = [this] { return &bar; };
        AnalyticsManager::LogCustomEventImpl = [this](const std::string& name,
                                                      const AnalyticsManager::Parameters& p) {
            std::string line = name;
            // The cast throws for a parameter that is not a std::string. Each parameter is
            // appended after the name, as in "CustomSong_StartLoad SongType=B".
            for (const auto& [key, value] : p)
                line += " " + key + "=" + std::any_cast<std::string>(value);
            events.push_back(line);
        };
        // Two onsets become the two notes that the progress test counts in the finished song.
        analyzer.next->onsets = {{1.0f, 0.0f}, {2.0f, 0.0f}};
    }

    // A second of a quiet sine as a WAV file of that name in the test's folder.
    std::string Wav(const std::string& name, double seconds = 1.0) {
        auto path = File(name);
        // 3.0 seconds give 24000 samples; the file is mono, so that is also its frame count.
        const int frames = static_cast<int>(seconds * 8000);
        std::vector<float> samples(frames);
        for (int i = 0; i < frames; ++i) samples[i] = 0.2f * std::sin(i * 0.3455752f);
        EXPECT_TRUE(WriteWav(path, samples, 1, 8000));
        return path;
    }

    // Begins the import without stepping a frame; the tests run Frames before Pick to let the
    // routine reach the picker. Reports, titles and events add up over several starts in one test.
    void Start(SongPackType difficulty = SongPackType::B) {
        library->TryLoadAudioClipAndStartSong(
            MusicSource::FileBrowser,
            [this](float p) {
                // Stamped with the number of completed steps, as the counter moves on only after
                // Step returns: a report made during the fourth step is stored with 3.
                reports.push_back({frame, p});
            },
            difficulty, [this](const std::string& title) { titles.push_back(title); });
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            E().Step(1.0f / 60.0f);
            ++frame;
        }
    }

    // Steps until the import routine has ended (the analysis may take a while on its worker).
    void UntilImportEnds(int maxFrames = 60 * 600) {
        for (int i = 0; i < maxFrames; ++i) {
            // A completed import or a failed load clears this field, while a cancelled pick leaves
            // a finished routine in it, so both count as the end. At the limit of 36000 frames,
            // ten simulated minutes, the loop just returns and the test's own checks have to
            // notice.
            auto routine = library->prepareCustomSongRoutine;
            if (!routine || routine->IsDone()) return;
            Frames(1);
        }
    }

    // Seconds from the pick to the first report at or above `figure`; -1 when none.
    double FirstReach(float figure) const {
        // With the pick at frame 3, a first report of 0.2 at frame 123 gives (123 - 3) / 60 = 2
        // seconds.
        for (const auto& [at, p] : reports)
            if (p >= figure) return (at - pickFrame) / 60.0;
        return -1.0;
    }

    // Answers the open pick; nullopt stands for a cancelled one. A failed ASSERT_TRUE leaves only
    // this helper, and the calling test goes on.
    void Pick(std::optional<std::string> path) {
        ASSERT_TRUE(picker.answer);
        pickFrame = frame;
        picker.answer(std::move(path));
    }

    std::string File(const std::string& name) const { return (files.path / name).string(); }

    // Declared first and so destroyed last, after the library that loads files from it.
    testing_support::TempFolder files;
    std::shared_ptr<SongSaveDataManager> library;
    // Hands out the same analysis each time, and its poll count carries over: a second import that
    // gets as far as the analysis finds it already done unless the test replaces it.
    game_test::ScriptedMusicAnalyzer analyzer;
    FakePicker picker;
    FakeBar bar;
    std::vector<std::pair<RuntimeSongData*, bool>> battles;
    std::vector<std::string> events, titles;
    std::vector<std::pair<int, float>> reports;
    int frame = 0, pickFrame = 0;
};

struct PathCase {
    std::string path;
    std::string title;
    CustomAudioType type;
};

}  // namespace

// The title is what follows the last slash or backslash, extension included. The type match is
// case-sensitive, so "x.MP3" is unknown, and it needs no dot, as "wavfile" still counts as WAV.
TEST_F(CustomSongImport, TitlesAndTypesComeFromThePath) {
    const PathCase cases[] = {
        {"/storage/music/My Song.mp3", "My Song.mp3", CustomAudioType::MPEG},
        {"C:\\music\\x.wav", "x.wav", CustomAudioType::WAV},
        {"/m/x.MP3", "x.MP3", CustomAudioType::UNKNOWN},
        {"/m/x.mp2", "x.mp2", CustomAudioType::MPEG},
        {"/m/x.oga", "x.oga", CustomAudioType::OGGVORBIS},
        {"/m/x.aifc", "x.aifc", CustomAudioType::AIFF},
        {"/m/x.flac", "x.flac", CustomAudioType::UNKNOWN},
        {"wavfile", "wavfile", CustomAudioType::WAV},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SongSaveDataManager::CustomSongTitle(c.path), c.title) << c.path;
        EXPECT_EQ(SongSaveDataManager::TryGetAudioType(c.path), c.type) << c.path;
    }
}

TEST_F(CustomSongImport, ProgressClimbsAtSixtyFramesASecondAndThenOneRunStarts) {
    // Three seconds long, so that the scripted onsets at 1 s and 2 s fall inside the song.
    const auto path = Wav("My Song.wav", 3.0);
    Start();
    EXPECT_EQ(events, (std::vector<std::string>{"CustomSong_StartLoad SongType=B"}));
    Frames(3);
    EXPECT_EQ(bar.loadingLooks, 1);
    EXPECT_EQ(picker.mimeType, "audio/*");
    // The climb waits for the pick: three frames have passed and nothing is reported yet.
    EXPECT_TRUE(reports.empty());
    Pick(path);
    UntilImportEnds();

    // The first climb gains 0.1 a second up to 0.5; the last one gains 0.05 a second from 0.8 to
    // 1. The tolerance of 0.05 seconds is three frames.
    EXPECT_NEAR(FirstReach(0.2f), 2.0, 0.05);
    EXPECT_NEAR(FirstReach(0.5f), 5.0, 0.05);
    EXPECT_NEAR(FirstReach(1.0f) - FirstReach(0.8f), 4.0, 0.05);
    // From the load on: 0.5, then the analysis's figures 0, 0.5 and 1 as 0.5, 0.65 and 0.8,
    // then 0.8 as the last climb starts.
    std::vector<float> middle;
    // The first report of exactly 0.5 opens the list, and from then on each figure up to 0.8 is
    // kept. That cuts off the climbs on both sides.
    for (const auto& [at, p] : reports)
        if (!middle.empty() || p == 0.5f)
            if (p <= 0.8f) middle.push_back(p);
    ASSERT_EQ(middle.size(), 5u);
    const float expected[] = {0.5f, 0.5f, 0.65f, 0.8f, 0.8f};
    for (size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(middle[i], expected[i]) << i;
    EXPECT_EQ(reports.back().second, 1.0f);

    ASSERT_EQ(battles.size(), 1u);
    EXPECT_EQ(battles[0].first, SongSaveDataManager::customSongData.get());
    EXPECT_FALSE(battles[0].second);
    const auto& song = *SongSaveDataManager::customSongData;
    EXPECT_EQ(song.id, path);
    EXPECT_EQ(song.title, "My Song.wav");
    EXPECT_EQ(song.author, "");
    EXPECT_TRUE(song.isCustomSong);
    EXPECT_EQ(titles, (std::vector<std::string>{"My Song.wav"}));
    EXPECT_EQ(song.normalNoteDatas.size(), 2u);
    EXPECT_EQ(library->prepareCustomSongRoutine, nullptr);
    // A successful import must not pass through the normal look, because that look calls
    // StopLoadingCustomSong.
    EXPECT_EQ(bar.normalLooks, 0);
}

TEST_F(CustomSongImport, OneFileImportedTwiceIsLoadedOnce) {
    const auto path = Wav("twice.wav");
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    auto keep = [&](std::shared_ptr<engine::AudioClip> clip) { clips.push_back(clip); };
    RunToEnd(SongSaveDataManager::LoadCustomMusicRunner(library.get(), path, keep));
    // With the file gone, the second load can only succeed from the cache, and it has to hand out
    // the very same clip.
    std::filesystem::remove(path);
    RunToEnd(SongSaveDataManager::LoadCustomMusicRunner(library.get(), path, keep));
    ASSERT_EQ(clips.size(), 2u);
    ASSERT_NE(clips[0], nullptr);
    EXPECT_EQ(clips[0], clips[1]);
    EXPECT_EQ(clips[0]->GetName(), "twice.wav");
    EXPECT_EQ(clips[0]->frequency(), 8000);
    EXPECT_EQ(library->customAudioClipCache.size(), 1u);
}

TEST_F(CustomSongImport, APickedNameWithUrlCharactersIsReadAsThatFile) {
    // Read as a URL, "a#b?c%20.wav" would be the file "a".
    std::ofstream(File("a"), std::ios::binary) << "not audio";
    const auto path = Wav("a#b?c%20.wav");
    std::shared_ptr<engine::AudioClip> clip;
    RunToEnd(SongSaveDataManager::LoadCustomMusicRunner(
        library.get(), path, [&](std::shared_ptr<engine::AudioClip> c) { clip = c; }));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetName(), "a#b?c%20.wav");
    // The file "a" exists but holds no audio, so reading it by mistake would show up as a failed
    // load and not as a missing file.
    EXPECT_FALSE(log.sink->Contains("Load Custom Song Faild"));
}

// The cancel switches the bar to its normal look, which in turn calls StopLoadingCustomSong. The
// routine stays in its field, done but not cleared.
TEST_F(CustomSongImport, ACancelledPickStopsTheImportWithTheNormalLookAndNoProgress) {
    Start();
    Frames(2);
    Pick(std::nullopt);
    Frames(10);
    EXPECT_EQ(bar.normalLooks, 1);
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(battles.empty());
    EXPECT_EQ(events.back(), "CustomSong_StopLoading");
    EXPECT_TRUE(library->prepareCustomSongRoutine->IsDone());
}

TEST_F(CustomSongImport, ADeniedPermissionShowsTheAlertAndAnUnaskedOneIsRequested) {
    std::vector<std::string> alert;
    std::function<void()> button;
    SongSaveDataManager::ShowAlertDialog = [&](const std::string& title, const std::string& text,
                                               const std::string& ok, std::function<void()> b) {
        alert = {title, text, ok};
        button = std::move(b);
    };
    picker.permission = ReadPermission::Denied;
    Start();
    Frames(2);
    EXPECT_EQ(alert,
              (std::vector<std::string>{"Permission Require!",
                                        "Allow the read permission to select your song", "OK"}));
    ASSERT_TRUE(button);
    button();
    EXPECT_EQ(picker.settingsOpened, 1);

    // Emptied so that the check below speaks for the second start alone.
    alert.clear();
    picker.permission = ReadPermission::NotAsked;
    Start();
    Frames(2);
    EXPECT_EQ(picker.requests, 1);
    EXPECT_TRUE(alert.empty());
    // Counted over both starts: neither a denied nor an unasked permission gets as far as the
    // loading look.
    EXPECT_EQ(bar.loadingLooks, 0);
    EXPECT_FALSE(picker.answer);
    EXPECT_TRUE(reports.empty());
}

TEST_F(CustomSongImport, AFileThatWillNotLoadIsLoggedAndLeavesTheLoadingLook) {
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // import opens the file.
    std::ofstream(File("noise.mp3"), std::ios::binary) << "ID3 but not really audio";
    std::ofstream(File("empty.wav"), std::ios::binary);
    struct Case {
        std::string path;
        const char* message;
    } cases[] = {{File("missing.wav"), "Unable to locate converted song file."},
                 {File("noise.mp3"), "Load Custom Song Faild "},
                 {File("empty.wav"), "Load Custom Song Faild "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The last two cases share a message, so each one is measured against the count before it:
        // the noise file raises it from 0 to 1, the empty file from 1 to 2.
        const size_t before = log.sink->Count(c.message, engine::LogLevel::Error);
        Start();
        Frames(1);
        Pick(c.path);
        UntilImportEnds();
        EXPECT_EQ(log.sink->Count(c.message, engine::LogLevel::Error), before + 1);
        EXPECT_EQ(library->prepareCustomSongRoutine, nullptr);
    }
    EXPECT_TRUE(battles.empty());
    // Both counts cover all three failures: each import switched to the loading look once, and
    // none switched back.
    EXPECT_EQ(bar.normalLooks, 0);
    EXPECT_EQ(bar.loadingLooks, 3);
}

TEST_F(CustomSongImport, TheEngineAnalysisChartsAClickTrackAndRefusesSilence) {
    EngineMusicAnalyzer engineAnalyzer;
    // Takes the place of the scripted analyzer, so tempo and notes now come from the samples in
    // the file.
    library->musicAnalyzer = &engineAnalyzer;
    auto write = [&](const std::string& name, const testing_support::MadeMusic& music) {
        auto path = File(name);
        EXPECT_TRUE(WriteWav(path, music.samples, music.channels, music.frequency));
        return path;
    };
    const auto clicks = write("clicks.wav", testing_support::ClickTrack(120.0, 8.0, 22050));
    const auto silence = write("silence.wav", testing_support::Silence(3.0, 22050));

    Start();
    Frames(1);
    Pick(clicks);
    UntilImportEnds();
    ASSERT_EQ(battles.size(), 1u);
    const auto& song = *SongSaveDataManager::customSongData;
    EXPECT_NEAR(song.bpm, 120.0f, 1.0f);
    // At 120 beats a minute a beat falls every half second, so 12 notes at one per beat cover six
    // seconds of clicks.
    EXPECT_GE(song.normalNoteDatas.size(), 12u);

    Start();
    Frames(1);
    Pick(silence);
    UntilImportEnds();
    // Still only the click track's start: a song without notes is prepared but not started.
    EXPECT_EQ(battles.size(), 1u);
    // The click track had at least 12 notes, so the empty list here comes from the second import.
    EXPECT_TRUE(SongSaveDataManager::customSongData->normalNoteDatas.empty());
    EXPECT_EQ(events.back(), "CustomSong_StopLoading");
}

// For a custom song even an explicit Save leaves no key behind. The built-in song is the
// counter-check: MarkAsFullCombo alone stores its flag, so the missing keys above are due to
// isCustomSong.
TEST_F(CustomSongImport, AnOwnMusicSongKeepsNothingOfItsRun) {
    RuntimeSongData song;
    song.id = "/storage/music/My Song.mp3";
    song.isCustomSong = true;
    song.MarkAsFullCombo();
    song.SetSongPassed();
    song.Save();
    EXPECT_EQ(Stored("__entity.RuntimeSongData./storage/music/My Song.mp3.isFullCombo"), "<none>");
    EXPECT_EQ(Stored("__entity.RuntimeSongData./storage/music/My Song.mp3.passed"), "<none>");
    RuntimeSongData builtIn;
    builtIn.id = "S1";
    builtIn.MarkAsFullCombo();
    EXPECT_EQ(Stored("__entity.RuntimeSongData.S1.isFullCombo"), "__bool.True");
}

TEST_F(CustomSongImport, TheMusicLibraryMessagesHandTheExportedSongOrNoneAndLogTheTags) {
    EXPECT_EQ(
        iOSMusicWrapper::ExportedSongPath("/var/mobile/Containers/Data/Application/A1/Documents"),
        "/var/mobile/Containers/Data/Application/A1/Documents/song.m4a");
    // The last folder gives way to Documents, so "files" is replaced, while the path above already
    // ends in Documents and keeps it.
    EXPECT_EQ(iOSMusicWrapper::ExportedSongPath("/data/app/files"), "/data/app/Documents/song.m4a");
    std::vector<std::optional<std::string>> handed;
    // One registration serves both messages below: the cancel hands over nullopt and does not use
    // up the callback, so LoadAudioClip reaches it again. The wrapper is given no pointer to the
    // library.
    library->PickiOSMusicLibrary([&](std::optional<std::string> p) { handed.push_back(p); });
    iOSMusicWrapper wrapper;
    wrapper.UserDidCancel();
    wrapper.LoadAudioClip();
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_FALSE(handed[0].has_value());
    ASSERT_TRUE(handed[1].has_value());
    EXPECT_EQ(*handed[1], iOSMusicWrapper::ExportedSongPath(engine::DataFolder::Root().string()));
    EXPECT_TRUE(log.sink->Contains("User has cancelled the song selection."));
    wrapper.ExtractTitle("Tune");
    wrapper.ExtractBPM("128");
    EXPECT_TRUE(log.sink->Contains("Title: Tune"));
    EXPECT_TRUE(log.sink->Contains("BPM: 128"));
    wrapper.ExtractArtwork();  // no artwork file: no cover
    EXPECT_FALSE(iOSMusicWrapper::HasCover());
}

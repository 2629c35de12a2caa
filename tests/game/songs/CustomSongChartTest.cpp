/*
 * Checks how a chart is made for an imported song, first in its single steps and then as a whole.
 * The clip's name gives a seed that varies the lane order, onsets become normal notes, and segment
 * boundaries become either roads or taps, after which normal notes too close to those are removed.
 * The fixture feeds a scripted analysis to PrepareCustomSong, so the expected times can be worked
 * out by hand. An analysis without a usable onset must end the import and leave the chart empty.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ScriptedMusicAnalysis.h"
#include "game/SongFixture.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/songs/SongData.h"

using namespace Game;
using game_test::Segments;

namespace {

using T = NormalNoteTrack;

// Yields once per frame for the given number of frames, serving as a routine that is still busy
// when a test looks at it.
engine::Block Waiting(int frames) {
    for (int i = 0; i < frames; ++i) co_yield nullptr;
}

class CustomSongChart : public game_test::SongTest {
  protected:
    // The three settings are equal, so the chart does not depend on which of them is picked. The
    // event hook keeps only the names and drops the parameters.
    CustomSongChart() {
        library = Library({});
        library->musicAnalyzer = &analyzer;
        CustomSongSetting setting;
        setting.algorithmPathData.trackData = {T::LeftTop, T::Top, T::RightTop};
        setting.algorithmBPMScale = 1.0f;
        library->customSongSetting = {setting, setting, setting};
        AnalyticsManager::LogCustomEventImpl = [this](const std::string& name,
                                                      const AnalyticsManager::Parameters&) {
            events.push_back(name);
        };
    }

    // A record holding a silent clip of that name and length, as the import makes it.
    std::shared_ptr<RuntimeSongData> Song(const std::string& name, int seconds) {
        // At 1000 samples a second, 30 seconds make 30000 samples. The record is also stored as
        // the current custom song.
        auto song = std::make_shared<RuntimeSongData>();
        song->isCustomSong = true;
        song->_song = engine::AudioClip::Create(name, seconds * 1000, 1, 1000);
        SongSaveDataManager::customSongData = song;
        return song;
    }

    // Runs the whole preparation before returning, so the callback's reference to the local list
    // stays valid throughout.
    std::vector<float> Generate(const std::shared_ptr<RuntimeSongData>& song) {
        std::vector<float> reports;
        RunToEnd(SongSaveDataManager::PrepareCustomSong(
            library.get(), song, [&](float p) { reports.push_back(p); }, SongPackType::B));
        return reports;
    }

    std::shared_ptr<SongSaveDataManager> library;
    game_test::ScriptedMusicAnalyzer analyzer;
    std::vector<std::string> events;
};

// The name is given in UTF-8 bytes, while the expected seed counts UTF-16 units.
struct SeedCase {
    std::string name;
    int32_t seed;
};

// The seed is a float because fractional values such as 6.5 select cases too.
struct LaneCase {
    float seed;
    std::vector<T> expected;
};

// The boundaries go in; the paths and taps are what should come out of them.
struct PathCase {
    const char* what;
    float bpm;
    int32_t s;
    std::vector<float> boundaries;
    std::vector<PathNoteData> paths;
    std::vector<float> taps;
};

// Each time has one expected point, given as x and y.
struct NoteCase {
    const char* what;
    std::vector<T> lanes;
    float bpm;
    int32_t seed;
    float scale;
    std::vector<float> times;
    std::vector<std::pair<float, float>> points;
};

}  // namespace

TEST_F(CustomSongChart, TheSeedIsTheSumOfTheUtf16CodeUnitsOfTheClipName) {
    // "abc" is 97 + 98 + 99 = 294. The two bytes C3 A9 are one unit, 233, and the four-byte
    // character counts as its two surrogates, 55357 + 56832 = 112189.
    const SeedCase cases[] = {
        {"abc", 294}, {"", 0}, {"A", 65}, {"\xC3\xA9", 233}, {"\xF0\x9F\x98\x80", 0xD83D + 0xDE00}};
    for (const auto& c : cases)
        EXPECT_EQ(SongSaveDataManager::GetCustomSongSeed(c.name), c.seed) << c.name;
}

TEST_F(CustomSongChart, TheSeedMirrorsAndReversesTheLaneSequence) {
    AlgorithmPathData lanes{{T::LeftTop, T::Top, T::Center, T::RightButtom}};
    // The results fit three separate switches: left and right swap when fmod(seed, 2) is at most
    // 1, top and bottom swap when fmod(seed, 4) is below 2, and the order reverses at fmod(seed,
    // 8) up to 4. So 7.5, with remainders 1.5, 3.5 and 7.5, leaves the lanes as given.
    const LaneCase cases[] = {
        // 294 mod 5: both mirrors and the reversal.
        {4.0f, {T::LeftTop, T::Center, T::Buttom, T::RightButtom}},
        {0.0f, {T::LeftTop, T::Center, T::Buttom, T::RightButtom}},
        // fmod(3, 4) = 3 keeps top and bottom.
        {3.0f, {T::LeftButtom, T::Center, T::Top, T::RightTop}},
        // fmod(5, 8) = 5 keeps the order.
        {5.0f, {T::RightButtom, T::Buttom, T::Center, T::LeftTop}},
        {6.5f, {T::RightTop, T::Top, T::Center, T::LeftButtom}},
        {7.5f, {T::LeftTop, T::Top, T::Center, T::RightButtom}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SongData::GetRandomContinuesTrackArray(lanes, c.seed), c.expected)
            << "seed " << c.seed;
}

TEST_F(CustomSongChart, CloseBoundariesMakeRoadsAndTheOthersTapTimes) {
    // In the first case the gaps of 0.5 s join 10, 10.5 and 11 into a road, and 20, which lies 9 s
    // later, becomes a tap. Its angles are 3.1415925 with -1, 0 and -18 added; with the odd s the
    // first offset is +1 instead. A lone boundary gives neither a road nor a tap.
    const PathCase cases[] = {
        {"a road closed by a long gap",
         120.0f,
         4,
         {10.0f, 10.5f, 11.0f, 20.0f},
         {{10.0f, 2.1415925f, PathStat::Start},
          {10.5f, 3.1415925f, PathStat::Middle},
          {11.0f, -14.858408f, PathStat::End}},
         {20.0f}},
        {"far apart boundaries", 120.0f, 4, {5.0f, 9.0f}, {}, {5.0f, 9.0f}},
        {"one boundary", 120.0f, 4, {7.0f}, {}, {}},
        {"a road still open at the last boundary",
         120.0f,
         4,
         {10.0f, 10.5f},
         {{10.0f, 2.1415925f, PathStat::Start}, {10.5f, 3.1415925f, PathStat::End}},
         {}},
        {"an odd s turns the other way first",
         120.0f,
         1,
         {2.0f, 2.5f, 9.0f},
         {{2.0f, 4.1415925f, PathStat::Start}, {2.5f, -8.8584075f, PathStat::End}},
         {9.0f}},
        {"a start between the whole turns",
         120.0f,
         4,
         {10.125f, 10.625f, 20.0f},
         {{10.125f, 2.926991f, PathStat::Start}, {10.625f, 21.676991f, PathStat::End}},
         {20.0f}},
        {"80 BPM spaces roads by 80",
         80.0f,
         4,
         {10.0f, 11.25f, 20.0f},
         {{10.0f, 1.4749259f, PathStat::Start}, {11.25f, 13.141593f, PathStat::End}},
         {20.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto notes = library->GetSegmentNotes(c.boundaries, c.bpm, c.s);
        // The size is asserted first because the loop indexes both lists.
        ASSERT_EQ(notes.paths.size(), c.paths.size());
        for (size_t i = 0; i < c.paths.size(); ++i) {
            EXPECT_EQ(notes.paths[i].beatTime, c.paths[i].beatTime) << i;
            // Near 21.68 neighbouring floats are about 1.9e-6 apart, so the tolerance allows
            // roughly one step of rounding.
            EXPECT_NEAR(notes.paths[i].path_angle, c.paths[i].path_angle, 2e-6f) << i;
            EXPECT_EQ(notes.paths[i].notePathStat, c.paths[i].notePathStat) << i;
        }
        EXPECT_EQ(notes.tapTimes, c.taps);
    }
}

TEST_F(CustomSongChart, NormalNotesWalkTheLanesAndSlideByTheBeatFraction) {
    // The walk runs at twice the BPM times the scale. At 120 BPM and scale 1 that is 4 lanes a
    // second, so notes 0.25 s apart are one lane apart. At 80 BPM, 160 / 60 * 0.375 is 1 lane a
    // second, which moves x from -0.25 to 0.75 in one second.
    const NoteCase cases[] = {
        {"whole beats land on lanes",
         {T::LeftTop, T::Top, T::RightTop},
         120.0f,
         4,
         1.0f,
         {0.5f, 0.75f, 1.0f},
         {{1.0f, -1.0f}, {0.0f, -1.0f}, {-1.0f, -1.0f}}},
        {"80 BPM walks at 160",
         {T::Left, T::Center, T::Right},
         80.0f,
         0,
         0.375f,
         {0.75f, 1.75f},
         {{-0.25f, 0.0f}, {0.75f, 0.0f}}},
        {"the first time's offset within the beat",
         {T::LeftTop, T::Top, T::RightTop},
         120.0f,
         4,
         1.0f,
         {0.6f},
         {{0.4f, -1.0f}}},
        {"one lane holds every note",
         {T::Top},
         120.0f,
         4,
         1.0f,
         {0.3f, 1.7f, 2.9f},
         {{0.0f, -1.0f}, {0.0f, -1.0f}, {0.0f, -1.0f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto notes = SongSaveDataManager::GetNormalNoteData(c.times, c.bpm, c.seed, c.scale,
                                                            AlgorithmPathData{c.lanes});
        ASSERT_EQ(notes.size(), c.times.size());
        for (size_t i = 0; i < notes.size(); ++i) {
            EXPECT_EQ(notes[i].beatTime, c.times[i]) << i;
            EXPECT_NEAR(notes[i].destinationPos.x, c.points[i].first, 1e-5f) << i;
            EXPECT_NEAR(notes[i].destinationPos.y, c.points[i].second, 1e-5f) << i;
            EXPECT_EQ(notes[i].destinationPos.z, 0.0f) << i;
        }
    }
    // Without lanes there is nowhere to put a note, so the result is empty even though a time was
    // given.
    EXPECT_TRUE(SongSaveDataManager::GetNormalNoteData({1.0f}, 120.0f, 4, 1.0f, {}).empty());
}

TEST_F(CustomSongChart, TapsCloserThanTheMergeBeatsAreDroppedAndStagesStepRound) {
    // With the merge distance as it comes, even taps 0.1 s apart are all kept.
    EXPECT_EQ(library->GetTapNoteData({0.0f, 0.7f, 0.8f}, 80.0f).size(), 3u);
    library->merge_tap_beat = 1.0f;  // 0.75 s at 80 BPM
    // Distance is measured from the last tap kept: 0.7 is too close to 0 and goes, 0.8 stays, 1.5
    // is only 0.7 s after 0.8 and goes, and 1.6 stays. Measured from the previous input instead,
    // 0.8 would be lost.
    auto taps = library->GetTapNoteData({0.0f, 0.7f, 0.8f, 1.5f, 1.6f}, 80.0f);
    ASSERT_EQ(taps.size(), 3u);
    EXPECT_EQ(taps[0].beatTime, 0.0f);
    EXPECT_EQ(taps[1].beatTime, 0.8f);
    EXPECT_EQ(taps[2].beatTime, 1.6f);

    auto steps = SongSaveDataManager::GetEnvironmentData({1.0f, 2.0f, 3.0f, 4.0f, 5.0f});
    std::vector<int32_t> states;
    for (const auto& change : steps) states.push_back(change.state);
    // The state starts at 1 and wraps after 3, so the fourth change returns to 0.
    EXPECT_EQ(states, (std::vector<int32_t>{1, 2, 3, 0, 1}));
    EXPECT_EQ(steps[4].time, 5.0f);
    EXPECT_TRUE(log.sink->Contains("ETS LENGTH: 5"));
}

TEST_F(CustomSongChart, NormalNotesNearTapsAndInsideRoadsAreRemoved) {
    RuntimeSongData song;
    song.bpm = 120.0f;  // half a beat is 0.25 s
    // The times sit on and just beside the limits around the road from 10 to 11 and the tap at 20.
    for (float t : {9.75f, 9.8f, 11.25f, 11.3f, 19.8f, 20.2f, 20.25f, 30.0f})
        song.normalNoteDatas.emplace_back(t, 0.0f, 0.0f);
    song.pathNoteDatas = {{10.0f, 0.0f, PathStat::Start},
                          {10.5f, 0.0f, PathStat::Middle},
                          {11.0f, 0.0f, PathStat::End}};
    song.tapNoteDatas = {{20.0f}};
    // The copy is taken before the removal, which edits the song in place, so the second half
    // starts from all eight notes.
    RuntimeSongData keep = song;
    library->RemoveOverlayNote(song);
    std::vector<float> left;
    for (const auto& n : song.normalNoteDatas) left.push_back(n.beatTime);
    // The limits are not symmetric: 9.75, exactly 0.25 s before the road, stays, while 11.25,
    // exactly 0.25 s after it, goes. Around the tap, 19.8 and 20.2 go and 20.25 stays.
    EXPECT_EQ(left, (std::vector<float>{9.75f, 11.3f, 20.25f, 30.0f}));

    // With both kinds switched off their notes are cleared and remove nothing, so the normal notes
    // all stay.
    library->isPathAvailable = false;
    library->isTapAvailable = false;
    library->RemoveOverlayNote(keep);
    EXPECT_EQ(keep.normalNoteDatas.size(), 8u);
    EXPECT_TRUE(keep.pathNoteDatas.empty());
    EXPECT_TRUE(keep.tapNoteDatas.empty());
}

TEST_F(CustomSongChart, TheBpmIsTheLargestFiniteBeatInTheClipElse96) {
    const float nan = std::nanf("");
    // Zero, negative and NaN values count as no beat and lead to 96. In the last case infinity is
    // skipped and the 200 at 50 s lies past the 30 s clip, which leaves 128 as the largest.
    struct Case {
        std::vector<AnalysisBeat> beats;
        float bpm;
    } cases[] = {
        {{}, 96.0f},
        {{{1.0f, 0.0f}}, 96.0f},
        {{{1.0f, -20.0f}}, 96.0f},
        {{{1.0f, nan}}, 96.0f},
        {{{1.0f, 100.0f}, {2.0f, 128.0f}, {3.0f, nan}, {3.5f, INFINITY}, {50.0f, 200.0f}}, 128.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SongSaveDataManager::GetCustomSongBPM(c.beats, 30.0f), c.bpm);
}

TEST_F(CustomSongChart, PreparingASongWritesItsWholeChartFromTheAnalysis) {
    auto song = Song("abc", 30);
    auto& a = *analyzer.next;
    a.beats = {{1.0f, 80.0f}, {2.0f, 40.0f}};
    // Each onset is a time and a length. The last two are to be ignored: 40 lies beyond the 30 s
    // clip and the other is not a number.
    a.onsets = {{1.0f, 0.1f},  {5.0f, 0.0f},  {10.2f, 0.0f},        {19.8f, 0.0f},
                {25.0f, 0.5f}, {40.0f, 0.0f}, {std::nanf(""), 0.0f}};
    // The boundaries are out of order on purpose and 45 is past the clip's end, so the chart has
    // to come from 10, 11.25 and 20.
    a.segments = Segments({20.0f, 11.25f, 10.0f, 45.0f});
    auto reports = Generate(song);

    EXPECT_EQ(reports, (std::vector<float>{0.0f, 0.5f, 1.0f}));
    ASSERT_EQ(analyzer.analysed.size(), 1u);
    EXPECT_EQ(analyzer.analysed[0], song->_song);
    EXPECT_EQ(song->bpm, 80.0f);
    // At 80 BPM a beat lasts 0.75 s, so this equals two beats.
    EXPECT_EQ(song->noteMinShowTime, 1.5f);
    EXPECT_EQ(song->envSetType, EnvSetType::OldGray);
    EXPECT_EQ(song->songPackType, SongPackType::Last);
    ASSERT_NE(song->runtimeParantPack, nullptr);
    EXPECT_EQ(song->runtimeParantPack->id, "Custom");
    EXPECT_EQ(song->runtimeParantPack, library->tmpCustomPackData());

    std::vector<float> normals;
    for (const auto& n : song->normalNoteDatas) normals.push_back(n.beatTime);
    // A note sits in the middle of its onset: 1 + 0.1 / 2 = 1.05 and 25 + 0.5 / 2 = 25.25. The
    // onset at 10.2 falls inside the road, and 19.8 is within half a beat, 0.375 s, of the tap at
    // 20.
    EXPECT_EQ(normals, (std::vector<float>{1.05f, 5.0f, 25.25f}));
    ASSERT_EQ(song->pathNoteDatas.size(), 2u);
    EXPECT_EQ(song->pathNoteDatas[0].beatTime, 10.0f);
    EXPECT_EQ(song->pathNoteDatas[0].notePathStat, PathStat::Start);
    EXPECT_EQ(song->pathNoteDatas[1].beatTime, 11.25f);
    EXPECT_EQ(song->pathNoteDatas[1].notePathStat, PathStat::End);
    ASSERT_EQ(song->tapNoteDatas.size(), 1u);
    EXPECT_EQ(song->tapNoteDatas[0].beatTime, 20.0f);
    // The road's boundaries cause no change of surroundings; only the tap at 20 does.
    ASSERT_EQ(song->enviromentChangeSet.size(), 1u);
    EXPECT_EQ(song->enviromentChangeSet[0].time, 20.0f);
    EXPECT_EQ(song->enviromentChangeSet[0].state, 1);
    EXPECT_TRUE(log.sink->Contains("PlaySongDataByCustomMusic"));
}

TEST_F(CustomSongChart, NoBeatGives96AndNoOnsetStopsTheImportWithNoChart) {
    auto song = Song("abc", 30);
    analyzer.next->onsets = {{40.0f, 0.0f}};  // past the clip's end only
    // Usable boundaries are supplied so that the empty tap and path lists show the import stopped,
    // not that it had nothing to write.
    analyzer.next->segments = Segments({5.0f, 9.0f});
    // The routine would wait for 1000 frames, so finding it done at the end shows that the import
    // stopped it.
    library->prepareCustomSongRoutine =
        QuillbeamGames::RoutineManager::Instance()->StartCoroutine(Waiting(1000));
    Generate(song);
    EXPECT_EQ(song->bpm, 96.0f);
    EXPECT_TRUE(song->normalNoteDatas.empty());
    EXPECT_TRUE(song->tapNoteDatas.empty());
    EXPECT_TRUE(song->pathNoteDatas.empty());
    EXPECT_EQ(events, (std::vector<std::string>{"CustomSong_StopLoading"}));
    EXPECT_TRUE(library->prepareCustomSongRoutine->IsDone());
}

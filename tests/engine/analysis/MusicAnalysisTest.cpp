/*
 * Runs the rhythm analysis on synthetic music whose clicks and timbre changes are known, and
 * compares the tempo, beats, onsets and segments it finds with them. Most tests build a MadeMusic,
 * pass it through Decoded and Analysed, and read the finished MusicAnalysis; those on clips,
 * progress and stopping call the analyzer themselves. An analysis can still be running when
 * Analyze returns, so its lists are read after Wait or isDone. Comparisons between two analyses
 * are exact, since equal samples must give equal results whatever the number of threads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/AudioClip.h"
#include "engine/AudioDecoder.h"
#include "engine/analysis/MusicAnalysis.h"
#include "engine/analysis/RhythmAnalyzer.h"
#include "support/MadeMusic.h"

using engine::AnalysisSettings;
using engine::DecodedAudio;
using engine::MusicAnalysis;
using engine::RhythmAnalyzer;
using testing_support::MadeMusic;

namespace {

DecodedAudio Decoded(const MadeMusic& music) {
    DecodedAudio audio;
    audio.samples = music.samples;
    audio.channels = music.channels;
    audio.frequency = music.frequency;
    return audio;
}

// Waits before returning, so callers can read the lists at once. The analyzer is a temporary that
// is gone before Wait is called, so the analysis must be able to finish without it.
std::shared_ptr<MusicAnalysis> Analysed(const MadeMusic& music, AnalysisSettings settings = {}) {
    auto analysis = RhythmAnalyzer(settings).Analyze(Decoded(music), "made");
    analysis->Wait();
    return analysis;
}

// The distance from `t` to the nearest onset of the analysis (infinity without one).
double NearestOnset(const MusicAnalysis& analysis, double t) {
    // Starting from infinity makes a check against a tolerance fail when there are no onsets,
    // instead of passing on an empty list.
    double best = std::numeric_limits<double>::infinity();
    for (const engine::Onset& onset : analysis.onsets())
        best = std::min(best, std::abs(onset.timestamp - t));
    return best;
}

// Times and values are compared with no tolerance. The size assertions guard the indexing below
// them; a failed one leaves this helper but does not stop the test that called it.
void ExpectSameResults(const MusicAnalysis& a, const MusicAnalysis& b) {
    ASSERT_EQ(a.beats().size(), b.beats().size());
    for (size_t i = 0; i < a.beats().size(); ++i) {
        EXPECT_EQ(a.beats()[i].timestamp, b.beats()[i].timestamp) << i;
        EXPECT_EQ(a.beats()[i].bpm, b.beats()[i].bpm) << i;
    }
    ASSERT_EQ(a.onsets().size(), b.onsets().size());
    for (size_t i = 0; i < a.onsets().size(); ++i) {
        EXPECT_EQ(a.onsets()[i].timestamp, b.onsets()[i].timestamp) << i;
        EXPECT_EQ(a.onsets()[i].length, b.onsets()[i].length) << i;
        EXPECT_EQ(a.onsets()[i].strength, b.onsets()[i].strength) << i;
    }
    const auto sa = a.GetTrack("Segments", 0, a.length());
    const auto sb = b.GetTrack("Segments", 0, b.length());
    ASSERT_EQ(sa.size(), sb.size());
    for (size_t i = 0; i < sa.size(); ++i) {
        EXPECT_EQ(sa[i].timestamp, sb[i].timestamp) << i;
        EXPECT_EQ(sa[i].value, sb[i].value) << i;
    }
}

}  // namespace

TEST(MusicAnalysisTest, AClickTrackAt120BpmGivesItsTempoAndAnOnsetAtEveryClick) {
    // Twenty seconds at 120 BPM hold about 40 beats, so the floor of 30 lets some go unreported.
    const MadeMusic music = testing_support::ClickTrack(120, 20);
    const auto analysis = Analysed(music);
    EXPECT_NEAR(analysis->bpm(), 120.0, 1.0);
    // Every beat's own figure too: a chart may take the largest of them.
    ASSERT_GE(analysis->beats().size(), 30u);
    for (const engine::Beat& beat : analysis->beats())
        EXPECT_NEAR(beat.bpm, 120.0, 1.0) << beat.timestamp;
    for (double click : music.events) EXPECT_LE(NearestOnset(*analysis, click), 0.020) << click;
    // The distance check alone would accept extra onsets between the clicks; equal counts rule
    // them out.
    EXPECT_EQ(analysis->onsets().size(), music.events.size());
}

TEST(MusicAnalysisTest, ThreeSectionsOfDifferentTimbreGiveSegmentsAtTheirTwoChanges) {
    const MadeMusic music = testing_support::TimbreSections(8);
    const auto analysis = Analysed(music);
    const auto segments = analysis->GetTrack(engine::kSegmentsTrack, 0, analysis->length());
    // Three sections of 8 s have two inner borders, at 8 and 16 s. The start of the music is not
    // reported as a segment.
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_NEAR(segments[0].timestamp, 8.0, 0.5);
    EXPECT_NEAR(segments[1].timestamp, 16.0, 0.5);
    EXPECT_GT(segments[0].value, 0.0f);
}

TEST(MusicAnalysisTest, SilenceGivesNoOnsetNoBeatAndNoSegment) {
    const auto analysis = Analysed(testing_support::Silence(10));
    EXPECT_TRUE(analysis->isDone());
    EXPECT_TRUE(analysis->onsets().empty());
    EXPECT_TRUE(analysis->beats().empty());
    EXPECT_TRUE(analysis->GetTrack("Segments", 0, 10).empty());
    // With no beats there is no tempo to give, and it reads as 0.
    EXPECT_EQ(analysis->bpm(), 0.0f);
}

TEST(MusicAnalysisTest, TwoAnalysesOfTheSameSamplesAgreeExactlyWhateverTheThreadCount) {
    const MadeMusic music = testing_support::ClickTrack(100, 12);
    MadeMusic mixed = music;
    // Add the timbre changes so that every list has values to compare.
    const MadeMusic sections = testing_support::TimbreSections(4);
    // The loop ends with the shorter of the two tracks, so neither is read past its end.
    for (size_t i = 0; i < mixed.samples.size() && i < sections.samples.size(); ++i)
        mixed.samples[i] += 0.5f * sections.samples[i];
    AnalysisSettings one;
    one.threads = 1;
    AnalysisSettings three;
    three.threads = 3;
    const auto first = Analysed(mixed, three);
    const auto second = Analysed(mixed, three);
    const auto sequential = Analysed(mixed, one);
    // Two empty lists would compare equal and prove nothing, so there must be onsets and segments
    // first.
    ASSERT_FALSE(first->onsets().empty());
    ASSERT_FALSE(first->GetTrack("Segments", 0, 12).empty());
    ExpectSameResults(*first, *second);
    // The two runs on three threads show that timing between threads does not matter; this one
    // shows that splitting the work does not either.
    ExpectSameResults(*first, *sequential);
}

TEST(MusicAnalysisTest, AClipAndItsDecodedSamplesGiveTheSameResults) {
    const MadeMusic music = testing_support::ClickTrack(120, 8, 44100, 2);
    // Samples are interleaved and the clip is sized in frames: 8 s at 44100 Hz is 352800 frames,
    // half of the 705600 stereo samples.
    auto clip =
        engine::AudioClip::Create("clicks", static_cast<int>(music.samples.size() / 2), 2, 44100);
    ASSERT_TRUE(clip);
    ASSERT_TRUE(clip->SetData(music.samples, 0));
    auto fromClip = RhythmAnalyzer().Analyze(clip);
    fromClip->Wait();
    EXPECT_EQ(fromClip->name(), "clicks");
    EXPECT_FLOAT_EQ(fromClip->length(), 8.0f);
    ASSERT_FALSE(fromClip->onsets().empty());
    // The names differ, "clicks" against "made", but they are not among the results compared.
    ExpectSameResults(*fromClip, *Analysed(music));
}

TEST(MusicAnalysisTest, PartOfAClipIsAnalysedOnItsOwnTimeFromTheStartGiven) {
    const MadeMusic music = testing_support::ClickTrack(60, 8, 44100, 1, 0.25);
    auto clip =
        engine::AudioClip::Create("clicks", static_cast<int>(music.samples.size()), 1, 44100);
    ASSERT_TRUE(clip->SetData(music.samples, 0));
    // Takes 3 s from the 4 s mark. The click at 7.25 s lies past the end at 7 s and must not show
    // up.
    auto part = RhythmAnalyzer().Analyze(clip, 4.0f, 3.0f);
    part->Wait();
    EXPECT_FLOAT_EQ(part->length(), 3.0f);
    // The clicks at 4.25, 5.25 and 6.25 s of the clip read at 0.25, 1.25 and 2.25 s.
    ASSERT_EQ(part->onsets().size(), 3u);
    for (double t : {0.25, 1.25, 2.25}) EXPECT_LE(NearestOnset(*part, t), 0.020) << t;
}

TEST(MusicAnalysisTest, ProgressClimbsToOneWhenTheAnalysisIsDone) {
    const MadeMusic music = testing_support::ClickTrack(120, 30);
    auto analysis = RhythmAnalyzer().Analyze(Decoded(music), "made");
    float last = 0;
    // The poller sees the figure only grow, and below 1 until isDone.
    while (!analysis->isDone()) {
        const float now = analysis->progress();
        // Read after the progress, not before. If the analysis is still unfinished now, it was
        // unfinished when the figure was taken, so that figure must be below 1. The other way
        // round, it could finish between the two reads and fail the test.
        const bool done = analysis->isDone();
        EXPECT_GE(now, last);
        if (!done) {
            EXPECT_LT(now, 1.0f);
        }
        last = now;
    }
    EXPECT_EQ(analysis->progress(), 1.0f);
    EXPECT_FALSE(analysis->stopped());
}

TEST(MusicAnalysisTest, AStoppedAnalysisIsDoneWithNoResults) {
    // Two minutes of music give the analysis enough work to be still running when Stop is called.
    const MadeMusic music = testing_support::ClickTrack(120, 120);
    auto analysis = RhythmAnalyzer().Analyze(Decoded(music), "made");
    analysis->Stop();
    analysis->Wait();
    EXPECT_TRUE(analysis->isDone());
    EXPECT_TRUE(analysis->stopped());
    // A stopped analysis also reports full progress, so a caller that waits for 1 does not wait
    // forever.
    EXPECT_EQ(analysis->progress(), 1.0f);
    EXPECT_TRUE(analysis->onsets().empty());
    EXPECT_TRUE(analysis->beats().empty());
}

TEST(MusicAnalysisTest, NothingToAnalyseIsDoneAtOnceWithNoResults) {
    // The typed empty pointer selects the overload for clips. There is no Wait here: the analysis
    // must already be done when it is returned.
    auto none = RhythmAnalyzer().Analyze(std::shared_ptr<const engine::AudioClip>());
    EXPECT_TRUE(none->isDone());
    EXPECT_TRUE(none->onsets().empty());
    // A valid format with no samples, so the length comes out as 0.
    DecodedAudio empty;
    empty.channels = 2;
    empty.frequency = 44100;
    auto nothing = RhythmAnalyzer().Analyze(empty, "empty");
    EXPECT_TRUE(nothing->isDone());
    EXPECT_EQ(nothing->length(), 0.0f);
}

TEST(MusicAnalysisTest, NonFiniteSamplesCountAsSilence) {
    const MadeMusic clean = testing_support::ClickTrack(120, 6);
    MadeMusic broken = clean;
    // Between the clicks the track is silent: put NaN and infinities there.
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    int put = 0;
    // Replaces zeros alone and leaves the clicks as they were. The counter moves on with each
    // replacement, so NaN, plus infinity and minus infinity take turns.
    for (size_t i = 0; i < broken.samples.size(); i += 97) {
        if (broken.samples[i] == 0.0f) broken.samples[i] = bad[put++ % 3];
    }
    // Makes sure that the damage was really done; otherwise two identical tracks would be
    // compared.
    ASSERT_GT(put, 1000);
    const auto expected = Analysed(clean);
    const auto analysis = Analysed(broken);
    ASSERT_FALSE(expected->onsets().empty());
    ExpectSameResults(*analysis, *expected);
}

// Rates from 8 to 192 kHz and 1 to 8 channels are analysed as one mono mix.
struct FormatCase {
    int frequency;
    int channels;
};

// Holds no state; it exists to give the test its format as a parameter.
class MusicAnalysisFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(MusicAnalysisFormatTest, ClicksAreFoundAtEveryRateAndChannelCount) {
    const FormatCase format = GetParam();
    const MadeMusic music = testing_support::ClickTrack(120, 10, format.frequency, format.channels);
    const auto analysis = Analysed(music);
    EXPECT_EQ(analysis->frequency(), format.frequency);
    EXPECT_NEAR(analysis->length(), 10.0f, 1e-3);
    EXPECT_EQ(analysis->onsets().size(), music.events.size());
    for (double click : music.events) EXPECT_LE(NearestOnset(*analysis, click), 0.020) << click;
}

// Each format becomes a test of its own, so a failure names the rate and channel count that broke.
INSTANTIATE_TEST_SUITE_P(Formats, MusicAnalysisFormatTest,
                         testing::Values(FormatCase{8000, 1}, FormatCase{22050, 2},
                                         FormatCase{48000, 6}, FormatCase{96000, 8},
                                         FormatCase{192000, 2}));

TEST(MusicAnalysisTest, TheRangedListsKeepTheValuesBetweenTheirEnds) {
    // Clicks come once a second from 1.0 s, so the range from 2.5 to 5.5 s holds those at 3, 4 and
    // 5 s. Its ends lie half a second from the nearest click, far more than an onset may be off.
    const auto analysis = Analysed(testing_support::ClickTrack(60, 10, 44100, 1, 1.0));
    const auto onsets = analysis->GetOnsets(2.5f, 5.5f);
    ASSERT_EQ(onsets.size(), 3u);
    for (const auto& onset : onsets) {
        EXPECT_GE(onset.timestamp, 2.5f);
        EXPECT_LE(onset.timestamp, 5.5f);
    }
    // Beats are read through beats() and are not a named track; asking for such a name gives an
    // empty list, not an error.
    EXPECT_TRUE(analysis->GetTrack("Beats", 0, 10).empty());
}

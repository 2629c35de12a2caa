#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "audio_binding/NativeLibrary.h"
#include "audio_binding/clip/OboeAudioSource.h"
#include "engine/AudioDevice.h"
#include "engine/Platform.h"
#include "game/GameSceneFixture.h"
#include "game/audio/BPMController.h"
#include "game/audio/HeardSoundCapture.h"
#include "support/LogCapture.h"

namespace {

using Game::HeardSoundCapture;
using Game::MainGamePlayData;
using game_test::GameSceneTest;

Oboe::NativeLibraryOptions OnlyIn(const std::string& directory) {
    Oboe::NativeLibraryOptions options;
    options.directory = directory;
    options.searchEnvironment = false;
    options.searchDefaultPath = false;
    return options;
}

// The game scene running as on the phone (Android, so the low-latency mixer opens) with the
// native library of this build, its devices manual so that the capture pumps them.
class HeardSoundTest : public GameSceneTest {
  protected:
    HeardSoundTest() {
        engine::Platform::Reset();
        Oboe::Clip::OboeAudioSource::ResetOneShotPlayers();
        Oboe::NativeLibrary::ResetShared();
        Oboe::NativeLibrary::Shared().Load(OnlyIn(RIDER_TEST_NATIVE_DIR));
        if (auto* hooks = Oboe::NativeLibrary::Shared().TestHooks()) hooks->oboevale_test_reset();
    }
    ~HeardSoundTest() override {
        HeardSoundCapture::UseDefaultEffectsDevice();
        eng.reset();  // the scene and its mixer go before the library
        Oboe::Clip::OboeAudioSource::ResetOneShotPlayers();
        if (auto* hooks = Oboe::NativeLibrary::Shared().TestHooks()) hooks->oboevale_test_reset();
        Oboe::NativeLibrary::ResetShared();
    }

    // One frame of the run: the run clock after the frame and the output frames rendered by then.
    struct FrameMark {
        float clock;
        int64_t rendered;
        bool musicPlaying;
        int32_t beatIndex;
        float beatPhase;
        float spectrumSum;
    };

    // Plays the song with the capture on, recording each frame.
    void PlayCaptured(const std::string& songId) {
        std::string why;
        ASSERT_TRUE(HeardSoundCapture::UseManualEffectsDevice(why)) << why;
        capture = std::make_shared<HeardSoundCapture>();
        capture->SetKeepInMemory(true);
        E().Audio().SetSink(capture);
        bool attached = false;
        onFrame = [&] {
            auto* audio = app->GetComponentLifeCycle<Game::AudioController>();
            auto* bpm = app->GetComponentLifeCycle<Game::BPMController>();
            if (!attached && audio && audio->oboeSource && audio->oboeSource->Functional()) {
                capture->SetEffectsSource(audio->oboeSource->Instance(),
                                          static_cast<int>(audio->oboeSource->Frequency()));
                attached = true;
            }
            FrameMark m{run->gameTimeCounter,
                        E().Audio().framesRendered(),
                        audio && audio->IsMusicPlaying(),
                        0,
                        0,
                        0};
            if (bpm) {
                m.beatIndex = bpm->lastIndex;
                m.beatPhase = Game::BPMController::BPMProgress();
                for (float v : bpm->GetSpectrum()) m.spectrumSum += v;
            }
            marks.push_back(m);
        };
        const bool ended = Play(songId, true);
        onFrame = nullptr;
        E().Audio().SetSink(nullptr);
        HeardSoundCapture::UseDefaultEffectsDevice();
        ASSERT_TRUE(ended);
        ASSERT_TRUE(attached) << "the low-latency mixer did not open";
    }

    // Energy of the first difference of the left channel over output frames [from, to): a
    // measure of the bright part of the sound. The hit sounds ring at 1.5 to 3 kHz, where the
    // difference keeps a quarter or more of their amplitude, while the songs' kick and bass
    // (50 to 200 Hz) keep under 3% of theirs, so a hit stands out even on a loud beat.
    static double Bright(const std::vector<float>* a, const std::vector<float>* b, int64_t from,
                         int64_t to) {
        auto at = [&](int64_t i) {
            return static_cast<double>((*a)[2 * i]) + (b ? static_cast<double>((*b)[2 * i]) : 0.0);
        };
        double e = 0;
        from = std::max<int64_t>(from, 1);
        to = std::min<int64_t>(to, static_cast<int64_t>(a->size() / 2));
        for (int64_t i = from; i < to; ++i) {
            const double d = at(i) - at(i - 1);
            e += d * d;
        }
        return e;
    }
    double MusicBright(int64_t from, int64_t to) const {
        return Bright(&capture->music(), nullptr, from, to);
    }
    double EffectsBright(int64_t from, int64_t to) const {
        return Bright(&capture->effects(), nullptr, from, to);
    }
    double MixedBright(int64_t from, int64_t to) const {
        return Bright(&capture->music(), &capture->effects(), from, to);
    }
    static double Rms(const std::vector<float>& stereo, int64_t from, int64_t to) {
        double e = 0;
        for (int64_t i = from; i < to; ++i) e += static_cast<double>(stereo[2 * i]) * stereo[2 * i];
        return to > from ? std::sqrt(e / static_cast<double>(to - from)) : 0.0;
    }

    // The output frame at which the sound of a hit in the first frame whose clock passes `beat`
    // starts: the block of the frame after it.
    int64_t HitFrame(float beat) const {
        for (const auto& m : marks) {
            if (m.clock > beat) return m.rendered;
        }
        return -1;
    }

    std::shared_ptr<HeardSoundCapture> capture;
    std::vector<FrameMark> marks;
};

TEST_F(HeardSoundTest, EveryNoteHitIsHeardAboveTheMusicWhichPlaysThroughout) {
    ASSERT_NO_FATAL_FAILURE(PlayCaptured("EDM_A_01"));
    ASSERT_NE(song, nullptr);
    const auto& music = capture->music();
    ASSERT_EQ(music.size(), capture->effects().size());
    const int rate = E().Audio().outputSampleRate();

    // Music throughout the run: every half second from the clock's 0 to the end of the run
    // (when the music stops) is heard.
    const auto start = std::find_if(marks.begin(), marks.end(), [](const FrameMark& m) {
        return m.musicPlaying && m.clock >= 0;
    });
    ASSERT_NE(start, marks.end());
    const auto stop =
        std::find_if(start, marks.end(), [](const FrameMark& m) { return !m.musicPlaying; });
    ASSERT_NE(stop, marks.end());
    const int64_t half = rate / 2;
    ASSERT_GT(stop->rendered - start->rendered, 25 * rate);
    for (int64_t from = start->rendered; from + half <= stop->rendered - rate / 30; from += half) {
        EXPECT_GT(Rms(music, from, from + half), 0.02)
            << "music is missing at " << static_cast<double>(from - start->rendered) / rate << " s";
    }

    // Each note hit is heard: over the 80 ms after the hit the mix is at least twice as bright
    // as the music alone there.
    std::vector<float> beats;
    for (const auto& n : song->normalNoteDatas) beats.push_back(n.beatTime);
    for (const auto& n : song->tapNoteDatas) beats.push_back(n.beatTime);
    std::sort(beats.begin(), beats.end());
    ASSERT_GE(beats.size(), 10u);
    const int64_t window = rate * 80 / 1000;
    double hitEffects = 0;
    for (float beat : beats) {
        const int64_t at = HitFrame(beat);
        ASSERT_GE(at, 0);
        EXPECT_GT(MixedBright(at, at + window), 2.0 * MusicBright(at, at + window))
            << "no hit sound heard for the note at " << beat << " s";
        hitEffects += EffectsBright(at, at + window);
    }
    hitEffects /= static_cast<double>(beats.size());
    // And in step with the frames: over the 80 ms before each hit (once the previous note's
    // sound has died away) the effects are quiet.
    for (size_t i = 1; i < beats.size(); ++i) {
        if (beats[i] - beats[i - 1] < 0.4f) continue;
        const int64_t at = HitFrame(beats[i]);
        EXPECT_LT(EffectsBright(at - window, at), 0.05 * hitEffects)
            << "effects before the note at " << beats[i] << " s";
    }
}

TEST_F(HeardSoundTest, TheBeatClockFollowsTheMusic) {
    ASSERT_NO_FATAL_FAILURE(PlayCaptured("EDM_A_01"));
    ASSERT_NE(song, nullptr);
    EXPECT_FLOAT_EQ(Game::BPMController::BPM(), 124.0f);  // 0.4839 s a beat, about 29 frames
    int32_t firstIndex = 1 << 30;
    size_t musicFrames = 0, heardSpectra = 0;
    const FrameMark* previous = nullptr;
    for (const auto& m : marks) {
        if (!m.musicPlaying || m.clock < 0) {
            previous = nullptr;
            continue;
        }
        ++musicFrames;
        if (m.spectrumSum > 0) ++heardSpectra;
        firstIndex = std::min(firstIndex, m.beatIndex);
        EXPECT_GE(m.beatPhase, 0.0f) << "at " << m.clock << " s";
        EXPECT_LT(m.beatPhase, 1.0f) << "at " << m.clock << " s";
        if (previous) {
            // The index steps by one, and exactly when the phase wraps round.
            const int32_t step = m.beatIndex - previous->beatIndex;
            EXPECT_TRUE(step == 0 || step == 1) << "at " << m.clock << " s";
            EXPECT_EQ(step == 1, m.beatPhase < previous->beatPhase) << "at " << m.clock << " s";
        }
        previous = &m;
    }
    EXPECT_EQ(firstIndex, 0);
    EXPECT_GT(musicFrames, 25u * 60u);
    EXPECT_GT(heardSpectra, musicFrames * 9 / 10);
    // The chart's notes sit on the song's beats: in the first frame past each note a new beat
    // has just begun (within one frame, 0.034 of a beat).
    for (const auto& n : song->normalNoteDatas) {
        const auto after = std::find_if(marks.begin(), marks.end(),
                                        [&](const FrameMark& m) { return m.clock > n.beatTime; });
        ASSERT_TRUE(after != marks.end() && after != marks.begin());
        EXPECT_LT(after->beatPhase, 0.04f) << "note at " << n.beatTime << " s";
        EXPECT_EQ(after->beatIndex, std::prev(after)->beatIndex + 1)
            << "note at " << n.beatTime << " s";
    }
    // In the lead-in (run clock -3 to -1) the phase is negative.
    const auto leadIn = std::find_if(marks.begin(), marks.end(), [](const FrameMark& m) {
        return m.clock < -1.0f && m.clock > -3.0f;
    });
    ASSERT_NE(leadIn, marks.end());
    EXPECT_LT(leadIn->beatPhase, 0.0f);
    EXPECT_LT(leadIn->beatIndex, 0);
}

TEST_F(HeardSoundTest, WithoutTheNativeLibraryTheGameSaysOnceThatSoundEffectsAreOff) {
    Oboe::NativeLibrary::Shared().Load(OnlyIn("/nonexistent-native-dir"));
    testing_support::LogCapture log;
    ASSERT_TRUE(Play("EDM_A_01", true));
    // A second game scene in the same process says nothing more.
    E().LoadScene(Game::GameScene::kName);
    E().Step(1.0f / 60.0f);
    EXPECT_EQ(log.sink->Count("sound effects are off", engine::LogLevel::Warning), 1u);
}

TEST_F(HeardSoundTest, RecordingRunsTheEffectsDeviceManuallyAndThenPutsItsModeBack) {
    const auto* hooks = Oboe::NativeLibrary::Shared().TestHooks();
    ASSERT_NE(hooks, nullptr);
    ASSERT_EQ(hooks->oboevale_test_set_device_mode(OBOEVALE_DEVICE_UNAVAILABLE),
              OBOEVALE_DEVICE_NULL);
    std::string why;
    ASSERT_TRUE(HeardSoundCapture::UseManualEffectsDevice(why)) << why;
    ASSERT_TRUE(HeardSoundCapture::UseManualEffectsDevice(why)) << why;  // twice: still goes back
    EXPECT_EQ(hooks->oboevale_test_get_device_mode(), OBOEVALE_DEVICE_MANUAL);
    HeardSoundCapture::UseDefaultEffectsDevice();
    EXPECT_EQ(hooks->oboevale_test_get_device_mode(), OBOEVALE_DEVICE_UNAVAILABLE);
}

TEST(HeardSoundCaptureTest, WritesTheMixAsAStereoWavFile) {
    testing_support::TempFolder folder;
    const std::string path = (folder.path / "heard.wav").string();
    HeardSoundCapture capture;
    std::string why;
    ASSERT_TRUE(capture.OpenWav(path, 48000, why)) << why;
    std::vector<float> block(2 * 480);
    for (size_t i = 0; i < block.size(); ++i) block[i] = (i % 2 ? -0.25f : 0.5f);
    capture.Write(block, 48000);
    capture.Write(block, 48000);
    EXPECT_EQ(capture.wavFrames(), 960);
    ASSERT_TRUE(capture.CloseWav());

    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.samplerate, 48000);
    EXPECT_EQ(info.frames, 960);
    std::vector<float> back(2 * 960);
    EXPECT_EQ(sf_readf_float(file, back.data(), 960), 960);
    sf_close(file);
    EXPECT_NEAR(back[0], 0.5f, 1e-4f);
    EXPECT_NEAR(back[1], -0.25f, 1e-4f);
    EXPECT_NEAR(back[2 * 959 + 1], -0.25f, 1e-4f);
}

TEST(HeardSoundCaptureTest, AFileThatCannotBeWrittenIsRefusedByName) {
    HeardSoundCapture capture;
    std::string why;
    EXPECT_FALSE(capture.OpenWav("/nonexistent-dir/heard.wav", 48000, why));
    EXPECT_NE(why.find("/nonexistent-dir/heard.wav"), std::string::npos) << why;
}

}  // namespace

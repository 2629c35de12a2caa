/*
 * Follows a source's play position and its sound through playing, pausing, stopping, looping and
 * one-shots. A test makes a source, gives it a clip, starts it and steps the engine; the device
 * then renders, which both moves the position and fills the captured output. With clip and output
 * at 48000 Hz and pitch 1, a step of kFrame moves the position by 800 clip frames. Ramp clips hold
 * the frame number times kRampStep, so an output value tells which clip frame was played, while
 * constant clips serve where only loudness matters. One-shots run beside the clip without moving
 * its position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioDevice.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "support/AudioFixture.h"

namespace {

using namespace engine;
using testing_support::AudioTest;

class AudioSources : public AudioTest {};

TEST_F(AudioSources, PlayPositionAdvancesExactlyWithTheFrames) {
    struct Case {
        int clipRate, outputRate;
        float delta;
        int frames;
    };
    const Case cases[] = {
        {48000, 48000, 1.0f / 60, 1},   {48000, 48000, 1.0f / 60, 60}, {44100, 48000, 1.0f / 60, 7},
        {22050, 48000, 1.0f / 30, 5},   {48000, 44100, 1.0f / 60, 9},  {48000, 48000, 0.013f, 10},
        {44100, 44100, 1.0f / 144, 50},
    };
    for (const Case& c : cases) {
        // Each case starts with a fresh engine, so the counters begin at 0 and the new output rate
        // holds from the first frame. The scene is made again, as the old one belonged to the
        // engine just destroyed.
        eng.reset();
        eng = std::make_unique<Engine>();
        scene = E().CreateScene("Audio");
        AudioDeviceSettings settings;
        settings.outputSampleRate = c.outputRate;
        Device().Configure(settings);
        auto* source = MakeSource();
        // Ten seconds of clip outlast every case, so no source reaches its end.
        source->SetClip(Ramp(c.clipRate * 10, c.clipRate));
        source->Play();
        EXPECT_EQ(source->timeSamples(), 0);
        double elapsed = 0;
        for (int f = 1; f <= c.frames; ++f) {
            E().Step(c.delta);
            elapsed += static_cast<double>(c.delta);
            // The expected count comes from the total time and not from rounded steps. At 44100 Hz
            // a step of 1/144 s is 306.25 frames, so four steps make 1225 and not 4 x 306 = 1224.
            const int64_t output = std::llround(elapsed * c.outputRate);
            // Output frames are scaled to clip frames and rounded down: 800 x 44100 / 48000 = 735.
            // The 64-bit type is needed, since 48000 x 48000 is already more than an int holds.
            const int64_t expected = output * c.clipRate / c.outputRate;
            ASSERT_EQ(Device().framesRendered(), output)
                << c.clipRate << "/" << c.outputRate << " frame " << f;
            ASSERT_EQ(source->timeSamples(), expected)
                << c.clipRate << "/" << c.outputRate << " frame " << f;
            ASSERT_FLOAT_EQ(source->time(),
                            static_cast<float>(static_cast<double>(expected) / c.clipRate));
        }
        EXPECT_TRUE(source->isPlaying());
    }
}

TEST_F(AudioSources, TheOutputPlaysEveryClipFrameOnceInOrder) {
    Device().SetCapture(true);
    auto* source = MakeSource();
    source->SetClip(Ramp(48000));
    source->Play();
    E().StepFrames(3, kFrame);
    const auto left = Captured(0);
    const auto right = Captured(1);
    ASSERT_EQ(left.size(), 2400u);
    for (size_t i = 0; i < left.size(); ++i) {
        // The 2400 frames cross two step borders, at 800 and 1600, where a frame repeated or
        // skipped would shift all later values.
        ASSERT_EQ(left[i], static_cast<float>(i) * kRampStep) << i;
        ASSERT_EQ(right[i], left[i]) << "a mono clip feeds both sides";
    }
}

TEST_F(AudioSources, ALoopingClipWrapsToFrameZero) {
    Device().SetCapture(true);
    auto* source = MakeSource();
    source->SetClip(Ramp(1000));
    source->SetLoop(true);
    source->Play();
    E().Step(kFrame);
    EXPECT_EQ(source->timeSamples(), 800);
    E().Step(kFrame);
    // 1600 frames played less one round of 1000 leaves 600.
    EXPECT_EQ(source->timeSamples(), 600);
    EXPECT_TRUE(source->isPlaying());
    const auto out = Captured();
    EXPECT_EQ(out[999], 999 * kRampStep);
    // Frame 0 follows directly on frame 999, with no gap in between, although the wrap falls in
    // the middle of a step.
    EXPECT_EQ(out[1000], 0.0f);
    EXPECT_EQ(out[1599], 599 * kRampStep);
}

TEST_F(AudioSources, AClipThatIsNotLoopedStopsAtItsEndAndRewinds) {
    Device().SetCapture(true);
    auto* source = MakeSource();
    source->SetClip(Ramp(1000));
    source->Play();
    E().Step(kFrame);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->timeSamples(), 800);
    // Only 200 clip frames are left for this step; the other 600 output frames must be silence.
    E().Step(kFrame);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->timeSamples(), 0);
    const auto out = Captured();
    EXPECT_EQ(out[999], 999 * kRampStep);
    for (size_t i = 1000; i < out.size(); ++i) ASSERT_EQ(out[i], 0.0f) << i;
    // A source that has ended also leaves the device's list, not just its playing state.
    EXPECT_EQ(Device().attachedSourceCount(), 0u);
}

TEST_F(AudioSources, PitchScalesHowFastThePositionMoves) {
    struct Case {
        float pitch;
        int afterOneFrame;
    };
    // The step is 800 frames times the pitch. A pitch of 5 is cut to 3 and gives 2400. At 0 and -1
    // the position stays at 0, yet the source still counts as playing.
    for (Case c : {Case{2.0f, 1600}, Case{0.5f, 400}, Case{1.5f, 1200}, Case{0.0f, 0},
                   Case{5.0f, 2400}, Case{-1.0f, 0}}) {
        auto* source = MakeSource();
        source->SetClip(Ramp(48000));
        source->SetPitch(c.pitch);
        source->Play();
        E().Step(kFrame);
        EXPECT_EQ(source->timeSamples(), c.afterOneFrame) << c.pitch;
        EXPECT_TRUE(source->isPlaying()) << c.pitch;
        source->Stop();
    }
}

TEST_F(AudioSources, APitchBelowOneInterpolatesBetweenFrames) {
    Device().SetCapture(true);
    auto* source = MakeSource();
    source->SetClip(Ramp(48000));
    source->SetPitch(0.5f);
    source->Play();
    E().Step(kFrame);
    const auto out = Captured();
    EXPECT_EQ(out[0], 0.0f);
    // At half pitch, output frame i lies at clip position i / 2, so frame 1 falls midway between
    // clip frames 0 and 1. On a straight ramp that is exactly half a step, and frame 799 gives
    // 399.5 steps.
    EXPECT_FLOAT_EQ(out[1], 0.5f * kRampStep);
    EXPECT_FLOAT_EQ(out[2], 1.0f * kRampStep);
    EXPECT_FLOAT_EQ(out[799], 399.5f * kRampStep);
}

TEST_F(AudioSources, PauseKeepsThePositionAndUnPauseGoesOnFromIt) {
    auto* source = MakeSource();
    source->SetClip(Ramp(48000));
    source->Play();
    E().Step(kFrame);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    // Five steps would be 4000 frames; the position must still be 800 afterwards.
    E().StepFrames(5, kFrame);
    EXPECT_EQ(source->timeSamples(), 800);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    E().Step(kFrame);
    EXPECT_EQ(source->timeSamples(), 1600);
    // Play on a paused source also goes on from where it was.
    source->Pause();
    source->Play();
    E().Step(kFrame);
    EXPECT_EQ(source->timeSamples(), 2400);
}

TEST_F(AudioSources, StopSilencesAndRewinds) {
    Device().SetCapture(true);
    auto* source = MakeSource();
    source->SetClip(Constant(48000, 0.5f));
    source->Play();
    E().Step(kFrame);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->timeSamples(), 0);
    E().Step(kFrame);
    const auto out = Captured();
    EXPECT_EQ(out[799], 0.5f);
    // The sound breaks off at the first frame after Stop, without a fade.
    EXPECT_EQ(out[800], 0.0f);
    EXPECT_EQ(out[1599], 0.0f);
}

TEST_F(AudioSources, PlayOnAPlayingSourceStartsAgainFromZero) {
    auto* source = MakeSource();
    source->SetClip(Ramp(48000));
    source->Play();
    E().StepFrames(2, kFrame);
    // A second Play rewinds a source that is playing, whereas it continues one that is paused.
    source->Play();
    EXPECT_EQ(source->timeSamples(), 0);
    E().Step(kFrame);
    EXPECT_EQ(source->timeSamples(), 800);
}

TEST_F(AudioSources, APositionSetBeforePlayIsWherePlayingStarts) {
    auto* source = MakeSource();
    source->SetClip(Ramp(48000 * 2));
    // The clip has to be set first: without one a position is ignored, and setting a clip rewinds.
    // 0.5 s x 48000 = 24000 frames.
    source->SetTime(0.5f);
    EXPECT_EQ(source->timeSamples(), 24000);
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    source->Play();
    E().Step(kFrame);
    EXPECT_EQ(source->timeSamples(), 24800);
    // Moving the position during playback does not stop it; the next step goes on from 12000 to
    // 12800.
    source->SetTimeSamples(12000);
    EXPECT_EQ(source->timeSamples(), 12000);
    E().Step(kFrame);
    EXPECT_EQ(source->timeSamples(), 12800);
}

TEST_F(AudioSources, PositionsAreKeptWithinTheClip) {
    auto* source = MakeSource();
    EXPECT_EQ(source->timeSamples(), 0);
    source->SetTimeSamples(100);  // no clip: nothing to move
    EXPECT_EQ(source->timeSamples(), 0);
    source->SetClip(Ramp(1000));
    source->SetTimeSamples(-5);
    EXPECT_EQ(source->timeSamples(), 0);
    // The last frame, 999, is the highest position, since 1000 would already be past the end.
    // Times are held to the same limit.
    source->SetTimeSamples(5000);
    EXPECT_EQ(source->timeSamples(), 999);
    source->SetTime(100.0f);
    EXPECT_EQ(source->timeSamples(), 999);
}

TEST_F(AudioSources, ANewClipStopsTheOldOneAndRewinds) {
    auto* source = MakeSource();
    source->SetClip(Ramp(48000));
    source->Play();
    E().Step(kFrame);
    // The new clip has the same shape as the old one, so it is the change itself that stops and
    // rewinds.
    source->SetClip(Ramp(48000));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->timeSamples(), 0);
}

TEST_F(AudioSources, OneShotsPlayOverTheClipAndEndByThemselves) {
    Device().SetCapture(true);
    auto* source = MakeSource();
    source->SetClip(Constant(48000, 0.25f));
    source->Play();
    // The second argument scales the one-shot, 0.5 x 0.5 = 0.25. The one below has no scale and
    // plays at its full 0.125.
    source->PlayOneShot(Constant(1000, 0.5f), 0.5f);
    source->PlayOneShot(Constant(500, 0.125f));
    E().Step(kFrame);
    EXPECT_EQ(source->timeSamples(), 800) << "one-shots do not move the clip's position";
    E().Step(kFrame);
    const auto out = Captured();
    // All three sound together, 0.625. The shorter one-shot ends after frame 499 and leaves 0.5,
    // the longer after frame 999 and leaves the clip's 0.25.
    EXPECT_EQ(out[0], 0.25f + 0.25f + 0.125f);
    EXPECT_EQ(out[499], 0.25f + 0.25f + 0.125f);
    EXPECT_EQ(out[500], 0.25f + 0.25f);
    EXPECT_EQ(out[999], 0.25f + 0.25f);
    EXPECT_EQ(out[1000], 0.25f);
}

TEST_F(AudioSources, AOneShotAloneMakesTheSourcePlayingUntilItEnds) {
    auto* source = MakeSource();
    source->PlayOneShot(Constant(1000, 0.5f));
    EXPECT_TRUE(source->isPlaying());
    // 800 of the 1000 frames are played here; the one-shot ends within the next step.
    E().Step(kFrame);
    EXPECT_TRUE(source->isPlaying());
    E().Step(kFrame);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSources, PauseHoldsOneShotsAndStopEndsThem) {
    Device().SetCapture(true);
    auto* source = MakeSource();
    source->PlayOneShot(Constant(48000, 0.5f));
    source->Pause();
    E().Step(kFrame);
    EXPECT_EQ(Captured()[0], 0.0f);
    source->UnPause();
    // The one-shot is the only thing that can make this source play, so it was held during the
    // pause and not dropped.
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    E().Step(kFrame);
    EXPECT_EQ(Captured()[800], 0.0f);
}

TEST_F(AudioSources, ANullOneShotIsRefusedWithAWarning) {
    auto* source = MakeSource();
    source->PlayOneShot(nullptr);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.sink->Contains("AudioSource.PlayOneShot was called with a null audio clip",
                                   LogLevel::Warning));
}

TEST_F(AudioSources, ADisabledSourceDoesNotPlayAndSaysSo) {
    auto* source = MakeSource();
    source->SetClip(Ramp(48000));
    source->SetEnabled(false);
    source->Play();
    source->PlayOneShot(Ramp(100));
    EXPECT_FALSE(source->isPlaying());
    // Play and PlayOneShot each give one warning, and the message carries the name of the game
    // object.
    EXPECT_EQ(log.sink->Count("can not play a disabled audio source (Speaker)", LogLevel::Warning),
              2u);
}

TEST_F(AudioSources, DisablingOrDestroyingAPlayingSourceStopsIt) {
    auto* source = MakeSource();
    source->SetClip(Ramp(48000));
    source->Play();
    E().Step(kFrame);
    // Deactivating the game object is enough, even though the component itself is not disabled,
    // and it rewinds like Stop.
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->timeSamples(), 0);

    auto* other = MakeSource("Other");
    other->SetClip(Ramp(48000));
    other->Play();
    EngineObject::Destroy(other->gameObject());
    E().Step(kFrame);
    E().Step(kFrame);
    // Counting after two steps leaves time for the destroyed object to go. The total of 0 covers
    // the deactivated source as well.
    EXPECT_EQ(Device().attachedSourceCount(), 0u);
}

TEST_F(AudioSources, PlayOnAwakePlaysWhenTheObjectBecomesActive) {
    auto* go = GameObject::Create("Music", scene);
    // The object is inactive before the component is added, so the clip can be set before anything
    // awakes. Play on awake is not switched on here, so it is the default.
    go->SetActive(false);
    auto* source = go->AddComponent<AudioSource>();
    source->SetClip(Ramp(48000));
    EXPECT_FALSE(source->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSources, InstantiateCopiesTheSettingsButNotThePlayback) {
    auto clip = Ramp(48000);
    GameObject* templ = E().CreateTemplate("Speaker");
    auto* original = templ->AddComponent<AudioSource>();
    original->SetClip(clip);
    original->SetVolume(0.5f);
    original->SetPitch(2.0f);
    original->SetLoop(true);
    original->SetMute(true);
    // With play on awake left on, the copy might start by itself, and the check that playback is
    // not copied would say nothing.
    original->SetPlayOnAwake(false);
    GameObject* copy = E().Instantiate(*templ);
    auto* source = copy->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    // The copy shares the same clip object; its samples are not duplicated.
    EXPECT_EQ(source->clip(), clip);
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    EXPECT_FLOAT_EQ(source->pitch(), 2.0f);
    EXPECT_TRUE(source->loop());
    EXPECT_TRUE(source->mute());
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    E().Step(kFrame);
    // 800 x 2 = 1600: the copied pitch is really used, not only reported.
    EXPECT_EQ(source->timeSamples(), 1600);
}

TEST_F(AudioSources, VolumeAndPitchStayWithinTheirRanges) {
    auto* source = MakeSource();
    source->SetVolume(2.0f);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    source->SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
    source->SetPitch(10.0f);
    EXPECT_FLOAT_EQ(source->pitch(), 3.0f);
    // A value that is not a number is ignored and the pitch stays at 3, because a comparison with
    // NaN could not cut it to the range.
    source->SetPitch(std::nanf(""));
    EXPECT_FLOAT_EQ(source->pitch(), 3.0f);
}

}  // namespace

/*
 * Plays clips through the audio device and compares the rendered output with sums worked out by
 * hand. A source sends its samples to the output directly or through mixer groups; an engine step
 * makes the device render the frames covered by its time, and capturing appends them as
 * interleaved stereo. A step of kFrame at 48000 Hz is 800 frames, so index 799 of a channel ends
 * the first step and 800 begins the second. Settings changed between two steps are heard from the
 * next one on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <span>
#include <vector>

#include "engine/AudioDevice.h"
#include "engine/AudioEffect.h"
#include "engine/AudioListener.h"
#include "engine/AudioMixer.h"
#include "engine/AudioSource.h"
#include "support/AudioFixture.h"

namespace {

using namespace engine;
using testing_support::AudioTest;

class AudioOutput : public AudioTest {
  protected:
    // Capturing has to be on before the first step, because the tests read the output from its
    // very first frame.
    AudioOutput() { Device().SetCapture(true); }
    // Makes a source that is already playing. The clip is set before Play, since setting a clip
    // stops playback. Nothing is rendered until the next step, so a volume or mute set on the
    // returned pointer still applies from the first frame. Without a group the source goes
    // straight to the output.
    AudioSource* Playing(std::shared_ptr<AudioClip> clip,
                         std::shared_ptr<AudioMixerGroup> group = nullptr) {
        auto* source = MakeSource();
        source->SetClip(std::move(clip));
        source->SetOutputAudioMixerGroup(std::move(group));
        source->Play();
        return source;
    }
};

TEST_F(AudioOutput, SourcesAreSummedWithTheirVolumes) {
    Playing(Constant(48000, 0.5f))->SetVolume(0.5f);
    Playing(Constant(48000, 0.125f));
    E().Step(kFrame);
    const auto left = Captured(0);
    const auto right = Captured(1);
    ASSERT_EQ(left.size(), 800u);
    for (size_t i = 0; i < left.size(); ++i) {
        // 0.5 x 0.5 + 0.125 = 0.375. These fractions are exact in binary, so the floats can be
        // compared without a tolerance.
        ASSERT_EQ(left[i], 0.375f) << i;
        ASSERT_EQ(right[i], 0.375f) << i;
    }
}

TEST_F(AudioOutput, AStereoClipKeepsItsSides) {
    Playing(Ramp(48000, 48000, 2));
    E().Step(kFrame);
    EXPECT_EQ(Captured(0)[10], 10 * kRampStep);
    // The two-channel ramp falls on the right as it rises on the left, so swapped or mixed sides
    // would show.
    EXPECT_EQ(Captured(1)[10], -10 * kRampStep);
}

TEST_F(AudioOutput, AMutedSourceIsSilentButKeepsMoving) {
    auto* source = Playing(Constant(48000, 0.5f));
    source->SetMute(true);
    E().Step(kFrame);
    // The position moves by the full 800 frames, so unmuting would go on later in the clip and not
    // where the mute began.
    EXPECT_EQ(source->timeSamples(), 800);
    for (float s : Device().captured()) ASSERT_EQ(s, 0.0f);
}

TEST_F(AudioOutput, MixerGroupsAttenuateByTheirDecibelsAlongThePathToTheMaster) {
    struct Case {
        float masterDb, musicDb, expected;
    };
    // The gain is 10^(dB/20), multiplied along the path: -6.0206 dB halves, so setting it on both
    // groups turns 0.5 into 0.125. At -80 dB the gain is exactly 0; the plain formula would leave
    // 0.00005, which is above the tolerance.
    const Case cases[] = {
        {0, 0, 0.5f}, {0, -6.0206f, 0.25f}, {-6.0206f, -6.0206f, 0.125f}, {0, -20, 0.05f},
        {0, -80, 0},  {-80, 0, 0},          {0, 6.0206f, 1.0f},
    };
    for (const Case& c : cases) {
        auto mixer = AudioMixer::Create("Mixer");
        auto music = mixer->AddGroup("Music");
        mixer->master()->SetVolumeDb(c.masterDb);
        music->SetVolumeDb(c.musicDb);
        // Frame 400 must belong to this case, so the output of the case before is dropped first.
        Device().ClearCaptured();
        auto* source = Playing(Constant(48000, 0.5f), music);
        E().Step(kFrame);
        EXPECT_NEAR(Captured(0)[400], c.expected, 1e-5) << c.masterDb << " " << c.musicDb;
        // The source stays in the scene, and if it went on playing it would be added to the next
        // case.
        source->Stop();
    }
}

TEST_F(AudioOutput, AnExposedVolumeChangesTheOutputFromTheNextFrame) {
    auto mixer = AudioMixer::Create("Mixer");
    auto sfx = mixer->AddGroup("Sfx");
    auto music = mixer->AddGroup("Music");
    mixer->ExposeVolume("Sfx", sfx);
    Playing(Constant(48000, 0.5f), sfx);
    Playing(Constant(48000, 0.25f), music);
    E().Step(kFrame);
    ASSERT_TRUE(mixer->SetFloat("Sfx", -80.0f));
    E().Step(kFrame);
    const auto out = Captured();
    // Both groups sound up to the last frame of the first step, 0.5 + 0.25. The very next frame
    // holds only the music, so the change comes in one jump without a fade.
    EXPECT_FLOAT_EQ(out[799], 0.75f);
    EXPECT_FLOAT_EQ(out[800], 0.25f);
}

TEST_F(AudioOutput, AGroupWhoseMixerIsGonePlaysStraightToTheOutput) {
    std::shared_ptr<AudioMixerGroup> orphan;
    {
        // The mixer is released at the end of this block while the group lives on through
        // `orphan`. The master's -80 dB then no longer counts, but the group's own -6.0206 dB
        // still halves 0.5 to 0.25.
        auto mixer = AudioMixer::Create("Mixer");
        mixer->master()->SetVolumeDb(-80.0f);
        orphan = mixer->AddGroup("Music");
        orphan->SetVolumeDb(-6.0206f);
    }
    Playing(Constant(48000, 0.5f), orphan);
    E().Step(kFrame);
    EXPECT_NEAR(Captured()[0], 0.25f, 1e-5);
}

TEST_F(AudioOutput, TheListenerVolumeScalesEverything) {
    AudioListener::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5f);
    Playing(Constant(48000, 0.5f));
    E().Step(kFrame);
    EXPECT_EQ(Captured()[0], 0.25f);
    // Values above 1 are cut to 1, so the listener can only lower the sound.
    AudioListener::SetVolume(3.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    AudioListener::SetVolume(0.0f);
    E().Step(kFrame);
    EXPECT_EQ(Captured()[800], 0.0f);
}

TEST_F(AudioOutput, TheListenerVolumeStartsAtOneWithEveryEngine) {
    AudioListener::SetVolume(0.0f);
    // The old engine is destroyed first; assigning directly would build the new one while the old
    // one still exists.
    eng.reset();
    eng = std::make_unique<Engine>();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(AudioOutput, AdvanceRendersTheFramesThatTimeCoversWithoutDrift) {
    struct Case {
        int rate;
        float delta;
        int frames;
    };
    // The last case has a fraction to carry: 22050 / 144 = 153.125 frames a step. Dropping the
    // fraction each time would give 153000 frames after 1000 steps, where about 153125 are due.
    for (Case c : {Case{48000, 1.0f / 60, 3600}, Case{44100, 1.0f / 60, 600},
                   Case{48000, 0.0105f, 97}, Case{22050, 1.0f / 144, 1000}}) {
        AudioDevice device;
        AudioDeviceSettings settings;
        settings.outputSampleRate = c.rate;
        device.Configure(settings);
        double elapsed = 0;
        for (int i = 0; i < c.frames; ++i) {
            device.Advance(c.delta);
            // The sum is kept in double, from the same float steps that the device receives, so
            // both sides round the same total.
            elapsed += static_cast<double>(c.delta);
        }
        EXPECT_EQ(device.framesRendered(), std::llround(elapsed * c.rate))
            << c.rate << " " << c.delta;
    }
    AudioDevice device;
    // Negative, undefined and zero times add no frames. Render takes a frame count instead of a
    // time, and it moves the frame counter and the clock too.
    device.Advance(-1.0);
    device.Advance(std::nan(""));
    device.Advance(0.0);
    EXPECT_EQ(device.framesRendered(), 0);
    device.Render(5);
    EXPECT_EQ(device.framesRendered(), 5);
    EXPECT_DOUBLE_EQ(device.dspTime(), 5.0 / 48000);
}

TEST_F(AudioOutput, EveryFrameOfTheEngineAdvancesTheDevice) {
    E().StepFrames(60, kFrame);
    // 60 steps x 800 frames = 48000 frames, which is one second and, with two floats per frame,
    // 96000 captured floats.
    EXPECT_EQ(Device().framesRendered(), 48000);
    EXPECT_EQ(Device().captured().size(), 96000u);
    EXPECT_NEAR(AudioSettings::dspTime(), 1.0, 1e-9);
    EXPECT_EQ(AudioSettings::outputSampleRate(), 48000);
    int length = 0, buffers = 0;
    AudioSettings::GetDSPBufferSize(length, buffers);
    EXPECT_EQ(length, 1024);
    EXPECT_EQ(buffers, 4);
}

TEST_F(AudioOutput, OutputDataGivesTheLatestFramesOfOneChannel) {
    Playing(Ramp(48000, 48000, 2));
    E().Step(kFrame);
    std::vector<float> left(4), right(4);
    ASSERT_TRUE(AudioListener::GetOutputData(left, 0));
    ASSERT_TRUE(AudioListener::GetOutputData(right, 1));
    // Of the frames 0 to 799 the last four are given, oldest first.
    EXPECT_EQ(left, (std::vector<float>{796 * kRampStep, 797 * kRampStep, 798 * kRampStep,
                                        799 * kRampStep}));
    EXPECT_EQ(right[3], -799 * kRampStep);
    // A request may be as long as the kept history but no longer, and only channels 0 and 1 exist.
    std::vector<float> tooLong(AudioDevice::kHistoryFrames + 1);
    EXPECT_FALSE(AudioListener::GetOutputData(tooLong, 0));
    EXPECT_FALSE(AudioListener::GetOutputData(left, 2));
    // Before 4096 frames were rendered, the older part reads as silence.
    std::vector<float> all(AudioDevice::kHistoryFrames);
    // Only 800 frames have been rendered so far; they fill the end of the window and leave its
    // start at zero.
    ASSERT_TRUE(AudioListener::GetOutputData(all, 0));
    EXPECT_EQ(all[0], 0.0f);
    EXPECT_EQ(all.back(), 799 * kRampStep);
}

// Keeps totals only, so the span is not needed after Write returns.
class CountingSink : public IAudioOutputSink {
  public:
    void Write(std::span<const float> stereo, int sampleRate) override {
        floats += stereo.size();
        rate = sampleRate;
    }
    size_t floats = 0;
    int rate = 0;
};

TEST_F(AudioOutput, ASinkReceivesEveryRenderedFrame) {
    auto sink = std::make_shared<CountingSink>();
    Device().SetSink(sink);
    E().StepFrames(3, kFrame);
    // 3 steps x 800 frames x 2 channels = 4800 floats.
    EXPECT_EQ(sink->floats, 4800u);
    EXPECT_EQ(sink->rate, 48000);
}

// Doubles what reaches its group, to show where effects sit on a bus.
class Doubler : public AudioEffect {
  public:
    void Process(std::span<float> stereo, int, const AudioMixer* mixer) override {
        seenMixer = mixer;
        // The buffer is changed in place; what is left in it goes on along the path to the output.
        for (float& s : stereo) s *= 2;
    }
    const AudioMixer* seenMixer = nullptr;
};

TEST_F(AudioOutput, AGroupsEffectsRunOnTheSumOfItsSourcesAndChildren) {
    auto mixer = AudioMixer::Create("Mixer");
    auto music = mixer->AddGroup("Music");
    auto lobby = mixer->AddGroup("Lobby", music);
    auto doubler = std::make_shared<Doubler>();
    music->AddEffect(doubler);
    music->SetVolumeDb(-6.0206f);
    Playing(Constant(48000, 0.25f), music);
    Playing(Constant(48000, 0.125f), lobby);
    Playing(Constant(48000, 0.0625f));  // not through the group
    E().Step(kFrame);
    // (0.25 + 0.125) x 2 x 0.5 = 0.375 for the group, plus 0.0625 from the source outside it.
    // Doubling and gain are both multiplications, so this does not tell which of them comes first.
    EXPECT_NEAR(Captured()[0], (0.25f + 0.125f) * 2 * 0.5f + 0.0625f, 1e-5);
    EXPECT_EQ(doubler->seenMixer, mixer.get());
}

}  // namespace

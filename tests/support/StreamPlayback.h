#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/OggVorbisStream.h"
#include "support/AudioFixture.h"

namespace testing_support {

// A jump back in a played song: before render frame atFrame (-1: none) the position is set back
// by `seconds` (the continue takes the song back four seconds).
struct Rewind {
    int atFrame = -1;
    double seconds = 0;
};

// Plays clips the way the game plays its music: an AudioSource on the engine's virtual device,
// rendered 1/60 s (800 output frames at 48000 Hz) per frame, with the output captured. Streamed
// clips are opened here so the tests can read their streams' counters.
class StreamPlaybackTest : public AudioTest {
  protected:
    static constexpr int kFrameOutput = 800;

    // A streamed clip of the file, its stream kept in `stream`; fails the test when it does not
    // open.
    std::shared_ptr<engine::AudioClip> Streamed(const std::string& path) {
        auto result = engine::OggVorbisStream::Open(path);
        EXPECT_TRUE(result) << path << ": " << result.why();
        if (!result) return nullptr;
        auto opened = std::move(result).value();
        stream = opened.get();
        return engine::AudioClip::CreateStreamed(
            "song", std::shared_ptr<engine::IAudioClipReader>(std::move(opened)));
    }

    // The captured stereo output of playing the clip to its end at `pitch`.
    std::vector<float> Play(const std::shared_ptr<engine::AudioClip>& clip, Rewind rewind = {},
                            float pitch = 1.0f) {
        Device().SetCapture(true);
        Device().ClearCaptured();
        auto* source = MakeSource();
        source->SetClip(clip);
        source->SetPitch(pitch);
        source->Play();
        const int limit = static_cast<int>(clip->length() * 60 / std::max(pitch, 0.1f)) + 600;
        for (int f = 0; source->isPlaying() && f < limit; ++f) {
            if (f == rewind.atFrame) {
                source->SetTimeSamples(source->timeSamples() -
                                       static_cast<int>(rewind.seconds * clip->frequency()));
            }
            Device().Render(kFrameOutput);
        }
        EXPECT_FALSE(source->isPlaying()) << "the clip did not end";
        Device().SetCapture(false);
        return Device().captured();
    }

    // The first index where the two outputs differ, or -1 when they hold the same samples.
    static long FirstDifference(const std::vector<float>& a, const std::vector<float>& b) {
        const size_t n = std::min(a.size(), b.size());
        for (size_t i = 0; i < n; ++i) {
            if (a[i] != b[i]) return static_cast<long>(i);
        }
        return a.size() == b.size() ? -1 : static_cast<long>(n);
    }

    engine::OggVorbisStream* stream = nullptr;  // of the last Streamed clip
};

}  // namespace testing_support

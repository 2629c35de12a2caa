#include <gtest/gtest.h>

#include <vector>

#include "engine/LogLevel.h"
#include "engine/SdlAudioOutput.h"
#include "support/LogCapture.h"
#include "support/ScopedEnvironment.h"

namespace {

using engine::SdlAudioOutput;

// SDL's dummy driver stands for a machine's audio device: it takes queued sound at the device's
// pace and plays it nowhere.
TEST(SdlAudioOutput, TheQueueNeverHoldsMoreThanItsCapAndTheRestIsDropped) {
    testing_support::ScopedEnvironment env({{"SDL_AUDIODRIVER", "dummy"}});
    auto out = SdlAudioOutput::Open(48000, 1024);
    ASSERT_TRUE(out->available()) << out->why();
    EXPECT_EQ(out->sampleRate(), 48000);
    // About a tenth of a second, at least four device buffers.
    EXPECT_GE(out->maxQueuedFrames(), 4 * 1024);
    EXPECT_LE(out->maxQueuedFrames(), 48000 / 4);
    const std::vector<float> block(2 * 800, 0.25f);  // one frame's sound at 60 frames a second
    for (int i = 0; i < 200; ++i) {
        out->Write(block, 48000);
        ASSERT_LE(out->queuedFrames(), out->maxQueuedFrames()) << "after block " << i;
    }
    // 200 blocks are 3.3 s of sound, written far faster than the device plays them.
    EXPECT_GT(out->droppedFrames(), 0);
    EXPECT_GT(out->queuedFrames(), 0);
}

TEST(SdlAudioOutput, ABlockAtAnotherRateIsDropped) {
    testing_support::ScopedEnvironment env({{"SDL_AUDIODRIVER", "dummy"}});
    auto out = SdlAudioOutput::Open(48000, 1024);
    ASSERT_TRUE(out->available()) << out->why();
    const std::vector<float> block(2 * 512, 0.25f);
    out->Write(block, 44100);
    EXPECT_EQ(out->droppedFrames(), 512);
    EXPECT_EQ(out->queuedFrames(), 0);
}

TEST(SdlAudioOutput, WithoutAnAudioDeviceItSaysSoOnceAndStaysSilent) {
    testing_support::ScopedEnvironment env({{"SDL_AUDIODRIVER", "no-such-driver"}});
    testing_support::LogCapture log;
    auto out = SdlAudioOutput::Open(48000, 1024);
    EXPECT_FALSE(out->available());
    EXPECT_FALSE(out->why().empty());
    const std::vector<float> block(2 * 800, 0.25f);
    for (int i = 0; i < 3; ++i) out->Write(block, 48000);
    EXPECT_EQ(out->queuedFrames(), 0);
    EXPECT_EQ(log.sink->Count("no audio output", engine::LogLevel::Warning), 1u);
}

}  // namespace

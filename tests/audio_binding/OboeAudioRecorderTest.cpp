/*
 * Pushes known samples into a recorder's native input and reads them back through a buffer owned
 * by the caller. The recorder keeps a native buffer of the length last asked for, created on the
 * first Read and replaced when that length changes. Samples that don't fit wait for the next Read,
 * and a recorder that doesn't work reads nothing and leaves the caller's buffer as it was.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BindingFixture.h"
#include "audio_binding/clip/OboeAudioRecorder.h"

namespace {

using namespace Oboe::Clip;
using binding_test::BindingTest;

class OboeRecorders : public BindingTest {
  protected:
    // Sample i is i + 1, so each value tells its position and none can be taken for silence.
    static std::vector<float> Ramp(int n) {
        std::vector<float> out(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) out[static_cast<size_t>(i)] = static_cast<float>(i + 1);
        return out;
    }
};

TEST_F(OboeRecorders, ARecorderReadsWhatTheInputDelivered) {
    OboeAudioRecorder recorder(48000);
    ASSERT_TRUE(recorder.Functional()) << recorder.Message().value_or("");
    EXPECT_FLOAT_EQ(recorder.Frequency(), 48000.0f);
    EXPECT_EQ(recorder.ChannelCount(), 1);
    // The native buffer isn't made with the recorder; its size is unknown until a caller passes a
    // buffer to Read.
    EXPECT_EQ(recorder.previousBufferSize(), 0);
    EXPECT_EQ(recorder.nativeBuffer(), nullptr);
    const auto input = Ramp(512);
    ASSERT_EQ(hooks->oboevale_test_push_input(recorder.Instance(), input.data(), 512), 512);

    std::vector<float> buffer(1024, -1.0f);
    // The result is the number of samples delivered, 512, while previousBufferSize is the length
    // of the caller's buffer, 1024.
    EXPECT_EQ(recorder.Read(buffer, 0), 512);
    EXPECT_EQ(recorder.previousBufferSize(), 1024);
    EXPECT_NE(recorder.nativeBuffer(), nullptr);
    EXPECT_EQ(std::vector<float>(buffer.begin(), buffer.begin() + 512), input);
    // The first Read took all the input, so a second one returns 0 at once and doesn't deliver the
    // old samples again.
    EXPECT_EQ(recorder.Read(buffer, 0), 0);
}

TEST_F(OboeRecorders, ABufferOfAnotherLengthGetsANewNativeBuffer) {
    OboeAudioRecorder recorder;
    std::vector<float> big(1024), small(16);
    // No input has arrived yet; this Read is here to size the native buffer at 1024, so that the
    // smaller buffer below forces a new one.
    recorder.Read(big, 0);
    EXPECT_EQ(recorder.previousBufferSize(), 1024);
    const auto input = Ramp(40);
    hooks->oboevale_test_push_input(recorder.Instance(), input.data(), 40);
    // Of the 40 samples, 16 fit. The other 24 stay queued on the input side, so they outlive any
    // change of buffer, and the next Read begins with the 17th, whose value is 17.
    EXPECT_EQ(recorder.Read(small, 0), 16);
    EXPECT_EQ(recorder.previousBufferSize(), 16);
    EXPECT_EQ(small, std::vector<float>(input.begin(), input.begin() + 16));
    EXPECT_EQ(recorder.Read(small, 0), 16);
    EXPECT_FLOAT_EQ(small[0], 17.0f);
}

TEST_F(OboeRecorders, DisposeClosesTheRecorderAndFreesItsBuffer) {
    OboeAudioRecorder recorder;
    std::vector<float> buffer(64);
    // Makes the native buffer exist, so that its release by Dispose can be seen.
    recorder.Read(buffer, 0);
    recorder.Dispose();
    EXPECT_FALSE(recorder.Functional());
    EXPECT_EQ(recorder.MalfunctionCode(), MalfunctionCode::Disposed);
    EXPECT_EQ(recorder.previousBufferSize(), 0);
    EXPECT_EQ(recorder.nativeBuffer(), nullptr);
    EXPECT_EQ(recorder.ChannelCount(), 0);
    EXPECT_EQ(recorder.Read(buffer, 0), 0);
    // Repeating the call is harmless and leaves the code at Disposed.
    recorder.Dispose();
    EXPECT_EQ(recorder.MalfunctionCode(), MalfunctionCode::Disposed);
}

TEST_F(OboeRecorders, AFailedCreationEndsTheMessageWithTheResult) {
    // Must be set before the constructor runs, because that is where the input is opened.
    hooks->oboevale_test_set_device_mode(OBOEVALE_DEVICE_UNAVAILABLE);
    OboeAudioRecorder recorder;
    EXPECT_FALSE(recorder.Functional());
    EXPECT_EQ(recorder.MalfunctionCode(), MalfunctionCode::ErrorOnCreating);
    EXPECT_EQ(recorder.Instance(), nullptr);
    ASSERT_TRUE(recorder.Message().has_value());
    const std::string& m = *recorder.Message();
    // Guards the substr below, whose start would wrap around if the message were shorter than the
    // five characters compared: a space and the result.
    ASSERT_GE(m.size(), 5u);
    EXPECT_EQ(m.substr(m.size() - 5), " -889") << m;
    // The native recorder made for the attempt is released again when opening fails, so nothing is
    // left for Dispose.
    EXPECT_EQ(LiveHandles(), 0);
}

TEST_F(OboeRecorders, OffAndroidOrWithoutTheLibraryARecorderReadsNothing) {
    engine::Platform::Set(engine::RuntimePlatform::IPhonePlayer);
    OboeAudioRecorder inert;
    EXPECT_EQ(inert.MalfunctionCode(), MalfunctionCode::PlatformIsNotAndroid);
    // Off Android no creation is tried, so there is no message at all; without the library there
    // is one that explains the failure.
    EXPECT_FALSE(inert.Message().has_value());
    EXPECT_FLOAT_EQ(inert.Frequency(), 0.0f);
    // Back on the platform where creation is tried, so that the missing library is the one cause
    // for the second recorder. The first keeps its own code, as the platform was tested when it
    // was made.
    engine::Platform::Reset();
    Absent();
    OboeAudioRecorder missing;
    EXPECT_EQ(missing.MalfunctionCode(), MalfunctionCode::ErrorOnCreating);
    ASSERT_TRUE(missing.Message().has_value());
    std::vector<float> buffer(8, 3.0f);
    EXPECT_EQ(missing.Read(buffer), 0);
    EXPECT_EQ(inert.Read(buffer), 0);
    // The 3.0 values show that a Read returning 0 doesn't clear the buffer.
    EXPECT_EQ(buffer, std::vector<float>(8, 3.0f));
}

}  // namespace

// RecorderTest.cpp - the recorder on the manual device: what a fake input delivers through
// Read, in whole frames, within the byte limit, and how failures read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "OboevaleFixture.h"

namespace {

using namespace oboevale_test;
using ::testing::Each;
using ::testing::FloatEq;
using ::testing::Pointwise;

// Feeds a recorder by hand through the manual device's push hook and checks what Read hands back.
// Create is enough to make a recorder accept input; there is no separate start call. Pushes count
// mono float frames while Read counts bytes, so the tests convert by 4. Data waits in the
// recorder's buffer between push and read, and what one Read leaves is there for the next. Read
// answers the bytes it delivered, with 0 for the empty and failing cases tested here.
class RecorderTest : public OboevaleTest {
  protected:
    // A failed Create is recorded as a test failure with its message, but the handle is returned
    // all the same.
    OboevaleHandle MakeRecorder(int32_t sampleRate = 48000) {
        OboevaleHandle recorder = OboeAudioRecorder_Ctor();
        char message[3000] = {};
        EXPECT_EQ(kOK, OboeAudioRecorder_Create(recorder, sampleRate, message)) << message;
        return recorder;
    }

    // Neighbouring samples differ by 1, so a lost, repeated or shifted sample breaks the
    // comparison. Ramp(10, 0) gives 0 to 9.
    static std::vector<float> Ramp(int n, float from) {
        std::vector<float> out(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) out[static_cast<size_t>(i)] = from + static_cast<float>(i);
        return out;
    }
};

TEST_F(RecorderTest, RecorderCapturesMonoFloatsFromItsInput) {
    OboevaleHandle recorder = MakeRecorder();
    EXPECT_EQ(1, OboeAudioRecorder_ChannelCount(recorder));
    // Starts at 1 so that no input sample equals the -1 filler of the read buffer.
    std::vector<float> input = Ramp(700, 1.0f);

    ASSERT_EQ(700, oboevale_test_push_input(recorder, input.data(), 700));

    std::vector<float> buffer(1024, -1.0f);
    EXPECT_EQ(700 * 4, OboeAudioRecorder_Read(recorder, buffer.data(), 1024 * 4, 0));
    EXPECT_THAT(std::vector<float>(buffer.begin(), buffer.begin() + 700),
                Pointwise(FloatEq(), input));
    EXPECT_FLOAT_EQ(-1.0f, buffer[700]);  // nothing written past what was read
}

TEST_F(RecorderTest, ReadTakesAtMostMaxBytesInWholeFramesAndKeepsTheRest) {
    OboevaleHandle recorder = MakeRecorder();
    std::vector<float> input = Ramp(10, 0.0f);
    oboevale_test_push_input(recorder, input.data(), 10);

    std::vector<float> buffer(16, -1.0f);
    EXPECT_EQ(12, OboeAudioRecorder_Read(recorder, buffer.data(), 14, 0));  // 3 whole floats
    EXPECT_THAT(std::vector<float>(buffer.begin(), buffer.begin() + 3),
                Pointwise(FloatEq(), std::vector<float>{0, 1, 2}));
    // Three of the ten samples are gone, so a request for 16 gets the remaining 7, beginning with
    // the value 3.
    EXPECT_EQ(7 * 4, OboeAudioRecorder_Read(recorder, buffer.data(), 64, 0));
    EXPECT_FLOAT_EQ(3.0f, buffer[0]);
    EXPECT_EQ(0, OboeAudioRecorder_Read(recorder, buffer.data(), 64, 0));
}

TEST_F(RecorderTest, ReadWithNothingCapturedAnswersZeroAfterItsTimeOut) {
    OboevaleHandle recorder = MakeRecorder();
    float buffer[8];

    EXPECT_EQ(0, OboeAudioRecorder_Read(recorder, buffer, sizeof buffer, 1000000));
    // A negative time-out gives 0 like an expired one, not an error code.
    EXPECT_EQ(0, OboeAudioRecorder_Read(recorder, buffer, sizeof buffer, -5));
}

TEST_F(RecorderTest, ReadThatWaitsReturnsOnceTheInputHasDeliveredTheRequest) {
    OboevaleHandle recorder = MakeRecorder();
    std::vector<float> input = Ramp(256, 0.5f);
    std::vector<float> buffer(256, 0.0f);
    int32_t bytes = -1;

    std::thread reader(
        [&] { bytes = OboeAudioRecorder_Read(recorder, buffer.data(), 256 * 4, 2000000000); });
    // Deliver in small bursts until the reader has everything it asked for.
    for (int offset = 0; offset < 256; offset += 64)
        ASSERT_EQ(64, oboevale_test_push_input(recorder, input.data() + offset, 64));
    reader.join();

    // Four pushes of 64 make the 256 samples. The result is a plain int written by the reader
    // thread, so it may be looked at only after the join.
    EXPECT_EQ(256 * 4, bytes);
    EXPECT_THAT(buffer, Pointwise(FloatEq(), input));
}

TEST_F(RecorderTest, InputBeyondHalfASecondOfBufferOverflows) {
    OboevaleHandle recorder = MakeRecorder(48000);
    std::vector<float> input(30000, 0.25f);

    // Half a second at 48000 Hz is 24000 frames. The push answers how many were accepted, and the
    // other 6000 are not stored.
    EXPECT_EQ(24000, oboevale_test_push_input(recorder, input.data(), 30000));

    std::vector<float> buffer(30000, 0.0f);
    EXPECT_EQ(24000 * 4, OboeAudioRecorder_Read(recorder, buffer.data(), 30000 * 4, 0));
    EXPECT_THAT(std::vector<float>(buffer.begin(), buffer.begin() + 24000), Each(FloatEq(0.25f)));
}

TEST_F(RecorderTest, CreateDescribesTheInputOrTheFailure) {
    OboevaleHandle recorder = OboeAudioRecorder_Ctor();
    char message[3000];
    ASSERT_EQ(kOK, OboeAudioRecorder_Create(recorder, 44100, message));
    EXPECT_NE(std::string::npos, std::string(message).find("44100 Hz")) << message;

    OboevaleHandle bad = OboeAudioRecorder_Ctor();
    EXPECT_EQ(kErrorInvalidRate, OboeAudioRecorder_Create(bad, -1, message));
    // Position 0 means the message begins with this text. The same buffer held the description of
    // the good recorder, so a failed Create must overwrite it.
    EXPECT_EQ(0, std::string(message).find("Failed to open the input stream")) << message;

    // Changes the device for the whole library, so it comes after the cases that need a working
    // one.
    oboevale_test_set_device_mode(OBOEVALE_DEVICE_UNAVAILABLE);
    OboevaleHandle unavailable = OboeAudioRecorder_Ctor();
    EXPECT_EQ(kErrorUnavailable, OboeAudioRecorder_Create(unavailable, 48000, message));
}

TEST_F(RecorderTest, RecorderThatFailedOrIsDestroyedReadsNothing) {
    OboevaleHandle failed = OboeAudioRecorder_Ctor();
    char message[3000];
    OboeAudioRecorder_Create(failed, 0, message);
    OboevaleHandle destroyed = MakeRecorder();
    OboeAudioRecorder_Dtor(destroyed);
    float buffer[4] = {};

    // One handle is alive without a usable input and the other is stale. Both read as empty with
    // no channels, while the push hook names the stale one with an error code.
    for (OboevaleHandle r : {failed, destroyed}) {
        EXPECT_EQ(0, OboeAudioRecorder_Read(r, buffer, sizeof buffer, 0));
        EXPECT_EQ(0, OboeAudioRecorder_ChannelCount(r));
    }
    EXPECT_EQ(kErrorInvalidHandle, oboevale_test_push_input(destroyed, buffer, 1));
}

TEST_F(RecorderTest, ReadIntoNoBufferOrNoRoomReadsNothing) {
    OboevaleHandle recorder = MakeRecorder();
    float input[4] = {1, 2, 3, 4};
    oboevale_test_push_input(recorder, input, 4);
    float buffer[4];

    EXPECT_EQ(0, OboeAudioRecorder_Read(recorder, nullptr, 16, 0));
    EXPECT_EQ(0, OboeAudioRecorder_Read(recorder, buffer, 0, 0));
    // Three bytes are less than one float, so no whole frame fits.
    EXPECT_EQ(0, OboeAudioRecorder_Read(recorder, buffer, 3, 0));
    // All four samples are still there, so the refused reads consumed nothing.
    EXPECT_EQ(16, OboeAudioRecorder_Read(recorder, buffer, 16, 0));
}

}  // namespace

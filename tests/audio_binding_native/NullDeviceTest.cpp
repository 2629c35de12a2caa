// NullDeviceTest.cpp - the null device's own thread: it consumes and produces bursts at the
// device rate, runs data callbacks off the caller's thread, and survives a stream that is
// closed or deleted from inside its own callback. These tests wait for the device thread
// (for at most ten seconds each) but assert nothing about time.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "OboevaleFixture.h"

namespace {

using namespace oboevale_test;

// Drives streams, a source and a recorder on a device that has a thread of its own, so the tests
// start something and wait for its effect instead of pumping frames by hand. SetUp lets the base
// class reset the library first and then picks the null device, because the base selects the
// manual one. The plain tests meet the device thread through blocking calls or Eventually. The
// callback tests share global counters and switches with it: they set the switches before start
// and check the counters after a wait.
class NullDeviceTest : public OboevaleTest {
  protected:
    void SetUp() override {
        OboevaleTest::SetUp();
        oboevale_test_set_device_mode(OBOEVALE_DEVICE_NULL);
    }
};

TEST_F(NullDeviceTest, OneShotRendererFinishesAndLeavesTheMixByItself) {
    OboevaleHandle source = MakeSource();
    // 480 mono frames last 10 ms at 48 kHz, five bursts of 96, so the renderer runs out soon after
    // it is added.
    OboevaleHandle clip = MakeClip(std::vector<float>(480, 0.5f), 1);
    OboevaleHandle renderer = OboeAudioClipRenderer_Ctor(clip, 1, 0, 1);

    OboeAudioSource_AddRenderer(source, renderer);

    EXPECT_TRUE(Eventually([&] { return OboeAudioSource_GetRendererCount(source) == 0; }));
    EXPECT_EQ(0, OboeAudioClipRenderer_GetRendering(renderer));
    OboeAudioClipRenderer_Dtor(renderer);
    OboeAudioSource_Dtor(source);
}

TEST_F(NullDeviceTest, BlockingWriteOfSeveralBuffersCompletesAsTheDevicePlays) {
    OboevaleHandle builder = O_AudioStreamBuilder_new();
    O_AudioStreamBuilder_setPerformanceMode(builder, kLowLatency);
    OboevaleHandle stream = nullptr;
    ASSERT_EQ(kOK, O_AudioStreamBuilder_openStream(builder, &stream));
    ASSERT_EQ(kOK, O_AudioStream_start(stream, 0));
    // The stream resolves to stereo, hence two floats a frame.
    std::vector<float> data(2 * 960, 0.1f);  // five buffers of 192 frames
    // Neither starting value is an expected answer, so an output the call leaves unwritten shows
    // up as a failure.
    int32_t result = 1, value = -1;

    O_AudioStream_write(stream, data.data(), 960, 10 * 1000000000ll, &result, &value);

    EXPECT_EQ(kOK, result);
    EXPECT_EQ(960, value);
    EXPECT_TRUE(Eventually([&] { return O_AudioStream_framesRead(stream) == 960; }));
    EXPECT_EQ(kOK, O_AudioStream_close(stream));
    O_AudioStream_delete(stream);
}

TEST_F(NullDeviceTest, BlockingReadGetsSilenceAtTheDeviceRate) {
    OboevaleHandle builder = O_AudioStreamBuilder_new();
    O_AudioStreamBuilder_setDirection(builder, 1);
    O_AudioStreamBuilder_setPerformanceMode(builder, kLowLatency);
    OboevaleHandle stream = nullptr;
    ASSERT_EQ(kOK, O_AudioStreamBuilder_openStream(builder, &stream));
    ASSERT_EQ(kOK, O_AudioStream_start(stream, 0));
    // An unspecified input is mono, so 300 frames need 300 floats. The -1 filler proves that the
    // silence was really written.
    std::vector<float> data(300, -1.0f);
    int32_t result = 1, value = -1;

    O_AudioStream_read(stream, data.data(), 300, 10 * 1000000000ll, &result, &value);

    EXPECT_EQ(kOK, result);
    EXPECT_EQ(300, value);
    EXPECT_THAT(data, ::testing::Each(::testing::FloatEq(0.0f)));
    O_AudioStream_delete(stream);
}

TEST_F(NullDeviceTest, RecorderCapturesFromTheNullInput) {
    OboevaleHandle recorder = OboeAudioRecorder_Ctor();
    char message[3000];
    ASSERT_EQ(kOK, OboeAudioRecorder_Create(recorder, 48000, message));
    std::vector<float> buffer(480, -1.0f);

    // The recorder counts in bytes, unlike the stream calls: 480 floats of 4 bytes are 1920.
    EXPECT_EQ(480 * 4, OboeAudioRecorder_Read(recorder, buffer.data(), 480 * 4, 2000000000));

    EXPECT_THAT(buffer, ::testing::Each(::testing::FloatEq(0.0f)));
    OboeAudioRecorder_Dtor(recorder);
}

// Reverse callbacks for the threaded tests.
std::atomic<int> g_calls{0};
std::atomic<bool> g_onCallerThread{false};
// Not atomic: SetUp writes it before the stream starts, and after that the callback only reads it.
std::thread::id g_callerThread;
// The call with this number and those after it answer 1, which stops the stream. With 3, calls one
// and two answer 0 and the third answers 1.
std::atomic<int> g_stopAt{3};
OboevaleHandle g_stream = nullptr;
std::atomic<int> g_action{0};  // 0 nothing, 1 close own stream, 2 delete own stream

// Runs on the device thread and ignores its arguments. It keeps its own number in n, so the
// choices below belong to this call. When g_action is 1 or 2, the first call still answers 0 (1 is
// below the default limit of 3), so the close or delete ends the calls, not a stop answer.
int32_t CountingCallback(void*, void*, void*, int32_t) {
    int n = ++g_calls;
    if (std::this_thread::get_id() == g_callerThread) g_onCallerThread = true;
    if (n == 1 && g_action == 1) O_AudioStream_close(g_stream);
    if (n == 1 && g_action == 2) O_AudioStream_delete(g_stream);
    return n >= g_stopAt ? 1 : 0;
}

class NullDeviceCallbackTest : public NullDeviceTest {
  protected:
    // The globals outlive a test, so they are set back each time before a stream exists that could
    // read them. The stream is opened but not started, which lets a test change g_action or
    // g_stopAt first.
    void SetUp() override {
        NullDeviceTest::SetUp();
        g_calls = 0;
        g_onCallerThread = false;
        g_callerThread = std::this_thread::get_id();
        g_stopAt = 3;
        g_action = 0;
        O_AudioStreamCallbackBackend_initialize(1, CountingCallback, nullptr, nullptr);
        backend = O_AudioStreamCallbackBackend_new();
        OboevaleHandle builder = O_AudioStreamBuilder_new();
        O_AudioStreamBuilder_setCallback(builder, backend);
        O_AudioStreamBuilder_setPerformanceMode(builder, kLowLatency);
        ASSERT_EQ(kOK, O_AudioStreamBuilder_openStream(builder, &g_stream));
    }
    OboevaleHandle backend = nullptr;
};

TEST_F(NullDeviceCallbackTest, DataCallbackRunsOnTheDeviceThreadUntilItAnswersStop) {
    ASSERT_EQ(kOK, O_AudioStream_start(g_stream, 0));

    EXPECT_TRUE(Eventually([] { return O_AudioStream_getState(g_stream) == kStopped; }));

    EXPECT_EQ(3, g_calls.load());
    EXPECT_FALSE(g_onCallerThread.load());
    // The burst of the call that answered stop counts too: 3 calls of 96 frames give 288.
    EXPECT_EQ(3 * 96, O_AudioStream_framesRead(g_stream));
}

TEST_F(NullDeviceCallbackTest, StreamClosedFromItsOwnCallbackEndsItsThread) {
    g_action = 1;
    ASSERT_EQ(kOK, O_AudioStream_start(g_stream, 0));

    EXPECT_TRUE(Eventually([] { return O_AudioStream_getState(g_stream) == kClosed; }));
    EXPECT_EQ(1, g_calls.load());
    // Closing left the handle valid, so it still has to be deleted here.
    O_AudioStream_delete(g_stream);
}

TEST_F(NullDeviceCallbackTest, StreamDeletedFromItsOwnCallbackEndsItsThread) {
    g_action = 2;
    // Taken after SetUp, so the stream is already counted and its deletion lowers the number by
    // exactly one. The state cannot be waited for as in the close test, since the handle
    // disappears.
    int32_t before = oboevale_test_live_handle_count();
    ASSERT_EQ(kOK, O_AudioStream_start(g_stream, 0));

    EXPECT_TRUE(Eventually([&] { return oboevale_test_live_handle_count() == before - 1; }));
    EXPECT_EQ(0, O_AudioStream_getState(g_stream));
    EXPECT_EQ(1, g_calls.load());
}

TEST_F(NullDeviceCallbackTest, RunningStreamCanBeDeletedFromAnotherThread) {
    // A limit too high to reach, so the stream is still running when it is deleted.
    g_stopAt = 1 << 30;
    ASSERT_EQ(kOK, O_AudioStream_start(g_stream, 0));
    ASSERT_TRUE(Eventually([] { return g_calls.load() > 2; }));

    O_AudioStream_delete(g_stream);

    EXPECT_EQ(kErrorInvalidHandle, O_AudioStream_close(g_stream));
    EXPECT_EQ(0, O_AudioStream_getState(g_stream));
}

TEST_F(NullDeviceCallbackTest, NoReverseCallComesAfterItsBackendIsDeleted) {
    g_stopAt = 1 << 30;
    ASSERT_EQ(kOK, O_AudioStream_start(g_stream, 0));
    ASSERT_TRUE(Eventually([] { return g_calls.load() > 2; }));

    O_AudioStreamCallbackBackend_delete(backend);
    // Read after the delete has returned. A callback still in progress at that moment could raise
    // the count later and fail the comparison below, so the delete must not return before such a
    // call is over.
    int callsAtDelete = g_calls.load();
    int64_t framesAtDelete = O_AudioStream_framesRead(g_stream);

    // The device goes on playing (silence) for several bursts without calling back.
    ASSERT_TRUE(
        Eventually([&] { return O_AudioStream_framesRead(g_stream) >= framesAtDelete + 5 * 96; }));
    EXPECT_EQ(callsAtDelete, g_calls.load());
    // Losing its backend silences the stream but does not stop it.
    EXPECT_EQ(kStarted, O_AudioStream_getState(g_stream));
}

}  // namespace

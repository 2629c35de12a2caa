// CallbackTest.cpp - callback streams on the manual device: the reverse callbacks get the
// callback's and the stream's handle values, fill or read the bursts, stop the stream, and
// hear of a disconnection before and after the close.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "OboevaleFixture.h"

namespace {

using namespace oboevale_test;

// What the reverse callbacks saw; reset by every test.
struct Calls {
    struct Data {
        void* callback;
        void* stream;
        int32_t frames;
        // Taken before the burst is filled, so it shows what the library handed in: silence for
        // output, captured audio for input.
        float firstSample;
    };
    struct Error {
        bool beforeClose;
        void* callback;
        void* stream;
        int32_t result;
        // The stream's state as queried from inside the error callback, which tells the call
        // before the close from the one after it.
        int32_t stateSeen;
    };
    // Held for the whole of a callback, including its calls into the library. It is not recursive,
    // so those calls must not lead into another callback on the same thread.
    std::mutex mutex;
    std::vector<Data> data;
    std::vector<Error> errors;
    // 0 continues; other values stop the stream.
    int32_t answer = 0;                     // what the data callback answers
    int stopAfter = -1;                     // answer Stop on this call (0-based); -1 never
    // Zero leaves the burst untouched.
    float fill = 0.0f;                      // what the data callback writes into output bursts
    OboevaleHandle streamHandle = nullptr;  // for callbacks that query their stream
    OboevaleHandle backendToDelete = nullptr;
    bool closeFromCallback = false;
};
// The reverse callbacks are plain functions without a context argument of their own for the test,
// so they find the running test's record here. It is valid from SetUp until the end of TearDown.
Calls* g_calls = nullptr;

// Records the call first, then fills, deletes the backend or closes the stream as the test asked,
// and only then picks the answer. The call is thus on record even if the stream or backend is gone
// when it returns.
int32_t OnData(void* callback, void* stream, void* data, int32_t frames) {
    std::lock_guard<std::mutex> lock(g_calls->mutex);
    auto* samples = static_cast<float*>(data);
    g_calls->data.push_back({callback, stream, frames, samples[0]});
    if (g_calls->fill != 0.0f) {
        int32_t channels = O_AudioStreamBase_getChannelCount(g_calls->streamHandle);
        for (int32_t i = 0; i < frames * channels; ++i) samples[i] = g_calls->fill;
    }
    if (g_calls->backendToDelete) {
        O_AudioStreamCallbackBackend_delete(g_calls->backendToDelete);
        // Cleared so that a further call could not delete the same backend twice.
        g_calls->backendToDelete = nullptr;
    }
    if (g_calls->closeFromCallback) O_AudioStream_close(g_calls->streamHandle);
    // The call was already recorded, so size - 1 is its 0-based index: with stopAfter at 0 the
    // first call answers 1, while the default of -1 matches no call.
    int index = static_cast<int>(g_calls->data.size()) - 1;
    return index == g_calls->stopAfter ? 1 : g_calls->answer;
}

void OnError(bool before, void* callback, void* stream, int32_t result) {
    std::lock_guard<std::mutex> lock(g_calls->mutex);
    g_calls->errors.push_back(
        {before, callback, stream, result, O_AudioStream_getState(g_calls->streamHandle)});
}
void OnErrorBeforeClose(void* c, void* s, int32_t r) {
    OnError(true, c, s, r);
}
void OnErrorAfterClose(void* c, void* s, int32_t r) {
    OnError(false, c, s, r);
}

class CallbackTest : public OboevaleTest {
  protected:
    void SetUp() override {
        OboevaleTest::SetUp();
        g_calls = &calls;
        // The reverse callbacks are registered for the library as a whole, not per backend. The
        // backend then gets its handle value and is attached to the builder before a stream is
        // opened.
        O_AudioStreamCallbackBackend_initialize(2, OnData, OnErrorBeforeClose, OnErrorAfterClose);
        backend = O_AudioStreamCallbackBackend_new();
        O_AudioStreamCallbackBackend_setManagedCallbackInstanceGCHandle(backend, &callbackObject);
        builder = O_AudioStreamBuilder_new();
        O_AudioStreamBuilder_setCallback(builder, backend);
        O_AudioStreamBuilder_setFramesPerCallback(builder, 240);
    }
    void TearDown() override {
        // Base teardown goes first, while g_calls is still set, so a callback arriving during it
        // still has a record to write to.
        OboevaleTest::TearDown();
        g_calls = nullptr;
    }

    // Sets the stream's handle value and calls.streamHandle between open and start, because
    // callbacks on the running stream use both. Opening a second stream redirects
    // calls.streamHandle to that one.
    OboevaleHandle OpenStarted() {
        OboevaleHandle stream = nullptr;
        EXPECT_EQ(kOK, O_AudioStreamBuilder_openStream(builder, &stream));
        O_AudioStream_setManagedGCHandle(stream, &streamObject);
        calls.streamHandle = stream;
        EXPECT_EQ(kOK, O_AudioStream_start(stream, 0));
        return stream;
    }

    Calls calls;
    // Only the addresses of these two matter: they stand in for the opaque handle values that the
    // callbacks must get back unchanged.
    int callbackObject = 0;
    int streamObject = 0;
    OboevaleHandle backend = nullptr;
    OboevaleHandle builder = nullptr;
};

TEST_F(CallbackTest, DataCallbackFillsEachBurstWithTheHandleValuesOfCallbackAndStream) {
    OboevaleHandle stream = OpenStarted();
    calls.fill = 0.75f;
    std::vector<float> out(2 * 480, 0.0f);

    // 480 frames at 240 per callback make two calls, and both count as written and read.
    EXPECT_EQ(480, oboevale_test_pump_output(stream, out.data(), 480));

    ASSERT_EQ(2u, calls.data.size());
    for (const auto& call : calls.data) {
        EXPECT_EQ(&callbackObject, call.callback);
        EXPECT_EQ(&streamObject, call.stream);
        EXPECT_EQ(240, call.frames);
        EXPECT_FLOAT_EQ(0.0f, call.firstSample);  // the burst comes in silent
    }
    EXPECT_THAT(out, ::testing::Each(::testing::FloatEq(0.75f)));
    EXPECT_EQ(480, O_AudioStream_framesWritten(stream));
    EXPECT_EQ(480, O_AudioStream_framesRead(stream));
}

TEST_F(CallbackTest, AnsweringStopStopsTheStreamAndTheRestIsSilence) {
    OboevaleHandle stream = OpenStarted();
    calls.fill = 0.5f;
    calls.stopAfter = 0;
    // Prefilled with -1 so that silence written by the pump differs from samples it left alone.
    std::vector<float> out(2 * 720, -1.0f);

    // Only the first burst of 240 frames is played. In stereo that is samples 0 to 479, so 480 is
    // the first silent one and 1439 the last of the 720 frames requested.
    EXPECT_EQ(240, oboevale_test_pump_output(stream, out.data(), 720));

    EXPECT_EQ(1u, calls.data.size());
    EXPECT_EQ(kStopped, O_AudioStream_getState(stream));
    EXPECT_FLOAT_EQ(0.5f, out[479]);
    EXPECT_FLOAT_EQ(0.0f, out[480]);
    EXPECT_FLOAT_EQ(0.0f, out[1439]);
}

TEST_F(CallbackTest, AnyAnswerButContinueStops) {
    OboevaleHandle stream = OpenStarted();
    // Neither continue (0) nor the stop value (1), to show that an unknown answer ends the stream
    // too.
    calls.answer = 5;

    // The output pointer may be null when only the effect on the stream matters.
    oboevale_test_pump_output(stream, nullptr, 240);

    EXPECT_EQ(kStopped, O_AudioStream_getState(stream));
}

TEST_F(CallbackTest, InputCallbackReadsWhatTheDeviceCaptured) {
    // Must precede OpenStarted, since the direction is fixed when the stream opens.
    O_AudioStreamBuilder_setDirection(builder, 1);
    OboevaleHandle stream = OpenStarted();
    std::vector<float> input(240, 0.25f);

    EXPECT_EQ(240, oboevale_test_push_input(stream, input.data(), 240));

    ASSERT_EQ(1u, calls.data.size());
    EXPECT_FLOAT_EQ(0.25f, calls.data[0].firstSample);
}

TEST_F(CallbackTest, CallbackStreamsRefuseBlockingWriteAndRead) {
    OboevaleHandle stream = OpenStarted();
    float data[8] = {};
    // The value starts at -1 so that the 0 expected below proves the refused call wrote it.
    int32_t result = 0, value = -1;

    O_AudioStream_write(stream, data, 2, 0, &result, &value);

    EXPECT_EQ(kErrorInvalidState, result);
    EXPECT_EQ(0, value);
}

TEST_F(CallbackTest, WithoutRegisteredReverseCallbacksTheStreamPlaysSilence) {
    // Replaces the functions registered in SetUp; the backend itself stays attached.
    O_AudioStreamCallbackBackend_initialize(2, nullptr, nullptr, nullptr);
    OboevaleHandle stream = OpenStarted();
    std::vector<float> out(2 * 240, -1.0f);

    // No frames count as played, yet the buffer is still overwritten with silence and the stream
    // keeps running, unlike after a stop answer.
    EXPECT_EQ(0, oboevale_test_pump_output(stream, out.data(), 240));

    EXPECT_THAT(out, ::testing::Each(::testing::FloatEq(0.0f)));
    EXPECT_EQ(kStarted, O_AudioStream_getState(stream));
}

TEST_F(CallbackTest, CallbackHandleValueReadsFromBuilderAndStreamUntilTheBackendIsDeleted) {
    OboevaleHandle stream = OpenStarted();
    EXPECT_EQ(&callbackObject, O_AudioStreamBase_getManagedCallbackInstanceGCHandle(builder));
    EXPECT_EQ(&callbackObject, O_AudioStreamBase_getManagedCallbackInstanceGCHandle(stream));

    // Builder and stream both refer to this backend. Deleting it must leave neither with a stale
    // handle value, and the pump below must find no callback to call.
    O_AudioStreamCallbackBackend_delete(backend);

    EXPECT_EQ(nullptr, O_AudioStreamBase_getManagedCallbackInstanceGCHandle(builder));
    EXPECT_EQ(nullptr, O_AudioStreamBase_getManagedCallbackInstanceGCHandle(stream));
    EXPECT_EQ(0, oboevale_test_pump_output(stream, nullptr, 240));
    EXPECT_TRUE(calls.data.empty());
}

TEST_F(CallbackTest, StreamWithoutCallbackHasNoCallbackHandleValue) {
    OboevaleHandle plain = O_AudioStreamBuilder_new();
    OboevaleHandle stream = nullptr;
    O_AudioStreamBuilder_openStream(plain, &stream);

    EXPECT_EQ(nullptr, O_AudioStreamBase_getManagedCallbackInstanceGCHandle(stream));
    // A handle that is no backend clears the callback.
    O_AudioStreamBuilder_setCallback(builder, stream);
    EXPECT_EQ(nullptr, O_AudioStreamBase_getManagedCallbackInstanceGCHandle(builder));
}

TEST_F(CallbackTest, TwoStreamsOfOneBuilderShareItsCallback) {
    OboevaleHandle first = OpenStarted();
    // This moves calls.streamHandle to the second stream. The first can still be pumped, because
    // fill is zero and OnData then never queries that handle.
    OboevaleHandle second = OpenStarted();

    oboevale_test_pump_output(first, nullptr, 240);
    oboevale_test_pump_output(second, nullptr, 240);

    ASSERT_EQ(2u, calls.data.size());
    EXPECT_EQ(&callbackObject, calls.data[0].callback);
    EXPECT_EQ(&callbackObject, calls.data[1].callback);
}

TEST_F(CallbackTest, DisconnectionReportsBeforeAndAfterTheStreamIsClosed) {
    OboevaleHandle stream = OpenStarted();

    EXPECT_EQ(kOK, oboevale_test_disconnect(stream));

    // One disconnection gives exactly two reports with the same result. The first sees the stream
    // Disconnected, the second sees it Closed, so the library closes the stream between them
    // without the test asking.
    ASSERT_EQ(2u, calls.errors.size());
    EXPECT_TRUE(calls.errors[0].beforeClose);
    EXPECT_EQ(kErrorDisconnected, calls.errors[0].result);
    EXPECT_EQ(kDisconnected, calls.errors[0].stateSeen);
    EXPECT_EQ(&callbackObject, calls.errors[0].callback);
    EXPECT_EQ(&streamObject, calls.errors[0].stream);
    EXPECT_FALSE(calls.errors[1].beforeClose);
    EXPECT_EQ(kErrorDisconnected, calls.errors[1].result);
    EXPECT_EQ(kClosed, calls.errors[1].stateSeen);
    EXPECT_EQ(kClosed, O_AudioStream_getState(stream));
}

TEST_F(CallbackTest, CallbackMayDeleteItsOwnBackend) {
    OboevaleHandle stream = OpenStarted();
    calls.backendToDelete = backend;

    // 480 frames would make two bursts. The backend disappears during the first, so the second
    // must not reach it.
    oboevale_test_pump_output(stream, nullptr, 480);

    EXPECT_EQ(1u, calls.data.size());  // no call after the delete
    EXPECT_EQ(nullptr, O_AudioStreamBase_getManagedCallbackInstanceGCHandle(stream));
}

TEST_F(CallbackTest, CallbackMayCloseItsOwnStream) {
    OboevaleHandle stream = OpenStarted();
    calls.closeFromCallback = true;

    // Again room for two bursts; the close inside the first has to prevent the second call.
    oboevale_test_pump_output(stream, nullptr, 480);

    EXPECT_EQ(1u, calls.data.size());
    EXPECT_EQ(kClosed, O_AudioStream_getState(stream));
}

}  // namespace

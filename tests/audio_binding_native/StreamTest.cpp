// StreamTest.cpp - the stream wrapper on the manual device: builder settings, what an open
// stream resolves, the state machine, blocking write and read, buffer size, counters,
// latency, time stamps and the results of wrong calls.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "OboevaleFixture.h"

namespace {

using namespace oboevale_test;
using ::testing::FloatEq;
using ::testing::Pointwise;

// Opens streams from one builder per test and plays the device's part by hand, so buffer contents,
// counters and states can be checked exactly. A test adjusts the builder, calls Open or a Started
// helper, then moves data: Write fills an output that the pump hook drains, and the push hook
// fills an input that Read drains. The builder keeps its settings between opens, so the order of
// set and open matters within a test. With default settings an output is stereo float at 48 kHz
// with 480-frame bursts and a 960-frame buffer.
class StreamTest : public OboevaleTest {
  protected:
    // The builder is made after the base set-up because that resets the library.
    void SetUp() override {
        OboevaleTest::SetUp();
        builder = O_AudioStreamBuilder_new();
    }

    // Uses the builder's settings of the moment and can be called repeatedly. A failed open is
    // reported but does not end the test, so the returned handle may then be null.
    OboevaleHandle Open() {
        OboevaleHandle stream = nullptr;
        EXPECT_EQ(kOK, O_AudioStreamBuilder_openStream(builder, &stream));
        return stream;
    }

    // A started stereo float output stream with 480-frame bursts.
    OboevaleHandle StartedOutput() {
        OboevaleHandle stream = Open();
        EXPECT_EQ(kOK, O_AudioStream_start(stream, 0));
        return stream;
    }

    // Leaves the shared builder set to input. A test that needs an output as well must open it
    // first or set the direction back to 0.
    OboevaleHandle StartedInput() {
        O_AudioStreamBuilder_setDirection(builder, 1);
        OboevaleHandle stream = Open();
        EXPECT_EQ(kOK, O_AudioStream_start(stream, 0));
        return stream;
    }

    // Starts with values that differ from kOK and from a valid count, so an output that was never
    // written is noticed.
    struct Answer {
        int32_t result = 1;
        int32_t value = -1;
    };
    // The frame count is passed on without a check against the vector, which must hold frames
    // times channels floats. With the default time-out of 0 the call takes what fits and returns.
    static Answer Write(OboevaleHandle s, const std::vector<float>& data, int32_t frames,
                        int64_t timeout = 0) {
        Answer a;
        O_AudioStream_write(s, data.data(), frames, timeout, &a.result, &a.value);
        return a;
    }
    // Fills the vector in place and does not resize it, so the caller sizes it beforehand.
    static Answer Read(OboevaleHandle s, std::vector<float>* data, int32_t frames,
                       int64_t timeout = 0) {
        Answer a;
        O_AudioStream_read(s, data->data(), frames, timeout, &a.result, &a.value);
        return a;
    }

    // Rising steps of 0.001 make each sample distinct, so order and position are checked along
    // with the values.
    static std::vector<float> Ramp(int n) {
        std::vector<float> out(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) out[static_cast<size_t>(i)] = static_cast<float>(i) * 0.001f;
        return out;
    }

    OboevaleHandle builder = nullptr;
};

// Most settings read 0 while unspecified. The exceptions are sharing mode (1, shared), performance
// mode (10, none), usage, content type, input preset and the session id, where -1 stands for no
// session.
TEST_F(StreamTest, NewBuilderReadsBackItsDefaults) {
    EXPECT_EQ(0, O_AudioStreamBase_getChannelCount(builder));
    EXPECT_EQ(0, O_AudioStreamBase_getDirection(builder));
    EXPECT_EQ(0, O_AudioStreamBase_getSampleRate(builder));
    EXPECT_EQ(0, O_AudioStreamBase_getFramesPerCallback(builder));
    EXPECT_EQ(0, O_AudioStreamBase_getFormat(builder));
    EXPECT_EQ(0, O_AudioStreamBase_getBufferCapacityInFrames(builder));
    EXPECT_EQ(1, O_AudioStreamBase_getSharingMode(builder));
    EXPECT_EQ(10, O_AudioStreamBase_getPerformanceMode(builder));
    EXPECT_EQ(1, O_AudioStreamBase_getUsage(builder));
    EXPECT_EQ(2, O_AudioStreamBase_getContentType(builder));
    EXPECT_EQ(6, O_AudioStreamBase_getInputPreset(builder));
    EXPECT_EQ(-1, O_AudioStreamBase_getSessionId(builder));
    EXPECT_EQ(0, O_AudioStreamBase_getDeviceId(builder));
    EXPECT_EQ(0, O_AudioStreamBase_isChannelConversionAllowed(builder));
    EXPECT_EQ(0, O_AudioStreamBase_isFormatConversionAllowed(builder));
    EXPECT_EQ(0, O_AudioStreamBase_getSampleRateConversionQuality(builder));
    EXPECT_EQ(0, O_AudioStreamBase_getBufferSizeInFrames(builder));
    EXPECT_EQ(0, O_AudioStreamBuilder_getAudioApi(builder));
    EXPECT_EQ(nullptr, O_AudioStreamBase_getManagedCallbackInstanceGCHandle(builder));
}

TEST_F(StreamTest, BuilderSettingsReadBackAsSet) {
    struct Case {
        const char* name;
        void (*set)(OboevaleHandle, int32_t);
        int32_t (*get)(OboevaleHandle);
        int32_t value;
    };
    // Each value differs from the default in the test above, so a setter that did nothing would be
    // caught. Keep that true when adding a row.
    const Case cases[] = {
        {"channelCount", O_AudioStreamBuilder_setChannelCount, O_AudioStreamBase_getChannelCount,
         1},
        {"direction", O_AudioStreamBuilder_setDirection, O_AudioStreamBase_getDirection, 1},
        {"sampleRate", O_AudioStreamBuilder_setSampleRate, O_AudioStreamBase_getSampleRate, 44100},
        {"framesPerCallback", O_AudioStreamBuilder_setFramesPerCallback,
         O_AudioStreamBase_getFramesPerCallback, 128},
        {"format", O_AudioStreamBuilder_setFormat, O_AudioStreamBase_getFormat, 1},
        {"capacity", O_AudioStreamBuilder_setBufferCapacityInFrames,
         O_AudioStreamBase_getBufferCapacityInFrames, 4096},
        {"sharingMode", O_AudioStreamBuilder_setSharingMode, O_AudioStreamBase_getSharingMode, 0},
        {"performanceMode", O_AudioStreamBuilder_setPerformanceMode,
         O_AudioStreamBase_getPerformanceMode, 12},
        {"usage", O_AudioStreamBuilder_setUsage, O_AudioStreamBase_getUsage, 14},
        {"contentType", O_AudioStreamBuilder_setContentType, O_AudioStreamBase_getContentType, 4},
        {"inputPreset", O_AudioStreamBuilder_setInputPreset, O_AudioStreamBase_getInputPreset, 9},
        {"sessionId", O_AudioStreamBuilder_setSessionId, O_AudioStreamBase_getSessionId, 0},
        {"deviceId", O_AudioStreamBuilder_setDeviceId, O_AudioStreamBase_getDeviceId, 3},
        {"srcQuality", O_AudioStreamBuilder_setSampleRateConversionQuality,
         O_AudioStreamBase_getSampleRateConversionQuality, 5},
        {"audioApi", O_AudioStreamBuilder_setAudioApi, O_AudioStreamBuilder_getAudioApi, 1},
    };
    for (const Case& c : cases) {
        c.set(builder, c.value);
        EXPECT_EQ(c.value, c.get(builder)) << c.name;
    }
    // The two flags stay out of the table because they do not read back as given: a non-zero value
    // becomes 1, as the 3 here shows.
    O_AudioStreamBuilder_setChannelConversionAllowed(builder, 3);
    O_AudioStreamBuilder_setFormatConversionAllowed(builder, 1);
    EXPECT_EQ(1, O_AudioStreamBase_isChannelConversionAllowed(builder));
    EXPECT_EQ(1, O_AudioStreamBase_isFormatConversionAllowed(builder));
}

TEST_F(StreamTest, AAudioIsUsedUnlessTheOtherApiIsAsked) {
    EXPECT_EQ(1, O_AudioStreamBuilder_isAAudioSupported());
    EXPECT_EQ(1, O_AudioStreamBuilder_isAAudioRecommended());
    EXPECT_EQ(1, O_AudioStreamBuilder_willUseAAudio(builder));
    OboevaleHandle aaudio = Open();
    // The builder's own setting is still 0 at this point; the open stream reports the API that was
    // actually chosen.
    EXPECT_EQ(2, O_AudioStream_getAudioApi(aaudio));
    EXPECT_EQ(1, O_AudioStream_usesAAudio(aaudio));

    O_AudioStreamBuilder_setAudioApi(builder, 1);
    EXPECT_EQ(0, O_AudioStreamBuilder_willUseAAudio(builder));
    OboevaleHandle other = Open();
    EXPECT_EQ(1, O_AudioStream_getAudioApi(other));
    EXPECT_EQ(0, O_AudioStream_usesAAudio(other));
}

TEST_F(StreamTest, OpenStreamResolvesWhatWasLeftUnspecified) {
    OboevaleHandle stream = Open();

    EXPECT_EQ(kOpen, O_AudioStream_getState(stream));
    EXPECT_EQ(2, O_AudioStreamBase_getChannelCount(stream));
    EXPECT_EQ(48000, O_AudioStreamBase_getSampleRate(stream));
    EXPECT_EQ(2, O_AudioStreamBase_getFormat(stream));
    EXPECT_EQ(1, O_AudioStreamBase_getDeviceId(stream));
    EXPECT_EQ(480, O_AudioStream_framesPerBurst(stream));  // 10 ms without a performance mode
    // Two bursts of 480. The capacity is eight bursts, 3840 frames, and a frame takes 8 bytes: 2
    // channels of 4-byte floats.
    EXPECT_EQ(960, O_AudioStreamBase_getBufferSizeInFrames(stream));
    EXPECT_EQ(3840, O_AudioStreamBase_getBufferCapacityInFrames(stream));
    EXPECT_EQ(8, O_AudioStream_bytesPerFrame(stream));
    EXPECT_EQ(4, O_AudioStream_bytesPerSample(stream));
    EXPECT_EQ(1, O_AudioStream_isXRunCountSupported(stream));
    // The builder still reads what was set.
    EXPECT_EQ(0, O_AudioStreamBase_getChannelCount(builder));
}

TEST_F(StreamTest, OpenStreamKeepsWhatWasAsked) {
    O_AudioStreamBuilder_setDirection(builder, 1);
    O_AudioStreamBuilder_setChannelCount(builder, 1);
    O_AudioStreamBuilder_setFormat(builder, 1);
    O_AudioStreamBuilder_setSampleRate(builder, 16000);
    O_AudioStreamBuilder_setPerformanceMode(builder, 12);
    O_AudioStreamBuilder_setFramesPerCallback(builder, 64);
    O_AudioStreamBuilder_setBufferCapacityInFrames(builder, 1000);

    OboevaleHandle stream = Open();

    EXPECT_EQ(1, O_AudioStreamBase_getDirection(stream));
    EXPECT_EQ(2, O_AudioStreamBase_getDeviceId(stream));
    EXPECT_EQ(16000, O_AudioStreamBase_getSampleRate(stream));
    // The callback size sets the burst, replacing the one derived from rate and performance mode.
    EXPECT_EQ(64, O_AudioStream_framesPerBurst(stream));
    // 1000 is not a multiple of 64, so it is rounded up to 16 bursts: 16 * 64 = 1024.
    EXPECT_EQ(1024, O_AudioStreamBase_getBufferCapacityInFrames(stream));  // whole bursts
    EXPECT_EQ(2, O_AudioStream_bytesPerFrame(stream));
    EXPECT_EQ(2, O_AudioStream_bytesPerSample(stream));
}

TEST_F(StreamTest, SessionIdsAreAllocatedOnAskingAndNoneOtherwise) {
    OboevaleHandle none = Open();
    // 0 asks for a new session, while the default of -1 asks for none. Numbering begins at 1 after
    // the library reset, and the stream opened without a session used up no number.
    O_AudioStreamBuilder_setSessionId(builder, 0);
    OboevaleHandle first = Open();
    OboevaleHandle second = Open();

    EXPECT_EQ(-1, O_AudioStreamBase_getSessionId(none));
    EXPECT_EQ(1, O_AudioStreamBase_getSessionId(first));
    EXPECT_EQ(2, O_AudioStreamBase_getSessionId(second));
}

TEST_F(StreamTest, OpenStreamRefusesSettingsTheDeviceCannotServe) {
    struct Case {
        const char* name;
        std::function<void(OboevaleHandle)> set;
        int32_t result;
    };
    // The last row changes the device mode of the whole library instead of the builder, so rows
    // placed after it would fail with kErrorUnavailable or hide their own result. The 96000 frames
    // are two seconds at the default 48 kHz.
    const Case cases[] = {
        {"invalid format", [](OboevaleHandle b) { O_AudioStreamBuilder_setFormat(b, -1); },
         kErrorInvalidFormat},
        {"format 7", [](OboevaleHandle b) { O_AudioStreamBuilder_setFormat(b, 7); },
         kErrorInvalidFormat},
        {"nine channels", [](OboevaleHandle b) { O_AudioStreamBuilder_setChannelCount(b, 9); },
         kErrorOutOfRange},
        {"1 kHz", [](OboevaleHandle b) { O_AudioStreamBuilder_setSampleRate(b, 1000); },
         kErrorInvalidRate},
        {"direction 2", [](OboevaleHandle b) { O_AudioStreamBuilder_setDirection(b, 2); },
         kErrorIllegalArgument},
        {"performance 3", [](OboevaleHandle b) { O_AudioStreamBuilder_setPerformanceMode(b, 3); },
         kErrorIllegalArgument},
        {"sharing 4", [](OboevaleHandle b) { O_AudioStreamBuilder_setSharingMode(b, 4); },
         kErrorIllegalArgument},
        {"negative capacity",
         [](OboevaleHandle b) { O_AudioStreamBuilder_setBufferCapacityInFrames(b, -1); },
         kErrorIllegalArgument},
        {"callback of 2 s",
         [](OboevaleHandle b) { O_AudioStreamBuilder_setFramesPerCallback(b, 96000); },
         kErrorOutOfRange},
        {"no device",
         [](OboevaleHandle) { oboevale_test_set_device_mode(OBOEVALE_DEVICE_UNAVAILABLE); },
         kErrorUnavailable},
    };
    for (const Case& c : cases) {
        // A fresh builder for each row keeps one bad setting from affecting the next.
        OboevaleHandle b = O_AudioStreamBuilder_new();
        c.set(b);
        // A non-null start value shows that a failed open sets the handle to null and does not
        // just leave it alone.
        OboevaleHandle stream = reinterpret_cast<OboevaleHandle>(uintptr_t{1});
        EXPECT_EQ(c.result, O_AudioStreamBuilder_openStream(b, &stream)) << c.name;
        EXPECT_EQ(nullptr, stream) << c.name;
        O_AudioStreamBuilder_delete(b);
    }
    // The device is still unavailable here, yet the answer is kErrorNull, so the missing output
    // pointer is found before the device is tried.
    EXPECT_EQ(kErrorNull, O_AudioStreamBuilder_openStream(builder, nullptr));
}

TEST_F(StreamTest, StateMachineOfAnOutputStream) {
    struct Step {
        const char* name;
        int32_t (*call)(OboevaleHandle, int64_t);
        int32_t result;
        int32_t state;
    };
    // The rows form one path: each begins in the state the row before it left, so they cannot be
    // reordered freely. Repeating start, pause or stop succeeds without a change, and a refused
    // call leaves the state as it was.
    const Step steps[] = {
        {"pause before start", O_AudioStream_pause, kErrorInvalidState, kOpen},
        {"start", O_AudioStream_start, kOK, kStarted},
        {"start again", O_AudioStream_start, kOK, kStarted},
        {"flush while started", O_AudioStream_flush, kErrorInvalidState, kStarted},
        {"pause", O_AudioStream_pause, kOK, kPaused},
        {"pause again", O_AudioStream_pause, kOK, kPaused},
        {"flush", O_AudioStream_flush, kOK, kFlushed},
        {"pause when flushed", O_AudioStream_pause, kErrorInvalidState, kFlushed},
        {"start after flush", O_AudioStream_start, kOK, kStarted},
        {"stop", O_AudioStream_stop, kOK, kStopped},
        {"stop again", O_AudioStream_stop, kOK, kStopped},
        {"flush when stopped", O_AudioStream_flush, kOK, kFlushed},
        {"restart", O_AudioStream_start, kOK, kStarted},
    };
    OboevaleHandle stream = Open();
    for (const Step& s : steps) {
        EXPECT_EQ(s.result, s.call(stream, 2000000000)) << s.name;
        EXPECT_EQ(s.state, O_AudioStream_getState(stream)) << s.name;
    }

    EXPECT_EQ(kOK, O_AudioStream_close(stream));
    EXPECT_EQ(kClosed, O_AudioStream_getState(stream));
    // A closed stream keeps its handle, so its state can still be read, but these calls, and a
    // second close, answer kErrorClosed.
    for (auto call :
         {O_AudioStream_start, O_AudioStream_pause, O_AudioStream_flush, O_AudioStream_stop})
        EXPECT_EQ(kErrorClosed, call(stream, 0));
    EXPECT_EQ(kErrorClosed, O_AudioStream_close(stream));
}

TEST_F(StreamTest, InputStreamsCannotPauseOrFlush) {
    OboevaleHandle stream = StartedInput();

    EXPECT_EQ(kErrorUnimplemented, O_AudioStream_pause(stream, 0));
    EXPECT_EQ(kErrorUnimplemented, O_AudioStream_flush(stream, 0));
    // The two refusals leave the stream running, so a stop still works.
    EXPECT_EQ(kOK, O_AudioStream_stop(stream, 0));
    EXPECT_EQ(kStopped, O_AudioStream_getState(stream));
}

TEST_F(StreamTest, WriteFillsTheBufferAndTheDevicePlaysItInOrder) {
    OboevaleHandle stream = StartedOutput();
    std::vector<float> data = Ramp(2 * 1500);

    // The time-out is 0, so the call accepts what fits and answers kOK with the smaller count; the
    // other 540 frames remain the caller's business.
    Answer written = Write(stream, data, 1500);  // the buffer holds 960 frames
    EXPECT_EQ(kOK, written.result);
    EXPECT_EQ(960, written.value);

    std::vector<float> played(2 * 480);
    EXPECT_EQ(480, oboevale_test_pump_output(stream, played.data(), 480));
    // The 960 here counts samples: 480 stereo frames.
    EXPECT_THAT(played, Pointwise(FloatEq(), std::vector<float>(data.begin(), data.begin() + 960)));
    // Only accepted frames count as written. Written minus read, 960 - 480, is what is still
    // available.
    EXPECT_EQ(960, O_AudioStream_framesWritten(stream));
    EXPECT_EQ(480, O_AudioStream_framesRead(stream));
    Answer available;
    O_AudioStream_getAvailableFrames(stream, &available.result, &available.value);
    EXPECT_EQ(kOK, available.result);
    EXPECT_EQ(480, available.value);
}

TEST_F(StreamTest, DeviceThatFindsTheBufferEmptyPlaysSilenceAndCountsAnUnderrun) {
    OboevaleHandle stream = StartedOutput();
    std::vector<float> data(2 * 100, 0.5f);
    Write(stream, data, 100);

    std::vector<float> played(2 * 480, -1.0f);
    // The pump answers the frames that came from the buffer, not the 480 it asked for.
    EXPECT_EQ(100, oboevale_test_pump_output(stream, played.data(), 480));

    // 100 stereo frames fill samples 0 to 199; the rest of the burst is overwritten with zeros,
    // which the -1 filler makes visible.
    EXPECT_FLOAT_EQ(0.5f, played[199]);
    EXPECT_FLOAT_EQ(0.0f, played[200]);
    EXPECT_FLOAT_EQ(0.0f, played[959]);
    Answer xruns;
    O_AudioStream_getXRunCount(stream, &xruns.result, &xruns.value);
    EXPECT_EQ(kOK, xruns.result);
    EXPECT_EQ(1, xruns.value);
}

TEST_F(StreamTest, BlockedWriteFinishesAsTheDeviceConsumes) {
    OboevaleHandle stream = StartedOutput();
    std::vector<float> data = Ramp(2 * 3000);
    Answer written;

    // 3000 frames do not fit in a 960-frame buffer, so this write must block several times while
    // the loop below acts as the device.
    std::thread writer([&] { written = Write(stream, data, 3000, 60 * 1000000000ll); });
    std::vector<float> played;
    std::vector<float> burst(2 * 480);
    while (played.size() < data.size()) {
        int32_t n = oboevale_test_pump_output(stream, burst.data(), 480);
        ASSERT_GE(n, 0);
        // Keeps only the n real frames. When the pump outruns the writer, the rest of the burst is
        // silence and would break the comparison with the data.
        played.insert(played.end(), burst.begin(), burst.begin() + 2 * n);
        // An empty buffer means the writer has not caught up yet, so it gets a chance to run.
        if (n == 0) std::this_thread::yield();
    }
    // The writer thread stores the answer, so it is read only after the join.
    writer.join();

    EXPECT_EQ(kOK, written.result);
    EXPECT_EQ(3000, written.value);
    EXPECT_THAT(played, Pointwise(FloatEq(), data));
}

TEST_F(StreamTest, WriteDoesNotWaitForAStreamThatIsNotStarted) {
    OboevaleHandle stream = Open();
    std::vector<float> data(2 * 2000, 0.1f);

    // Nothing would drain this stream, so waiting would last the full minute. The write fills the
    // 960-frame buffer and returns at once with kOK and a partial count.
    Answer written = Write(stream, data, 2000, 60 * 1000000000ll);

    EXPECT_EQ(kOK, written.result);
    EXPECT_EQ(960, written.value);
}

TEST_F(StreamTest, ReadTakesWhatTheInputDelivered) {
    OboevaleHandle stream = StartedInput();
    // The input resolves to mono, so 700 floats are 700 frames.
    std::vector<float> input = Ramp(700);
    ASSERT_EQ(700, oboevale_test_push_input(stream, input.data(), 700));

    std::vector<float> buffer(1000, -1.0f);
    Answer read = Read(stream, &buffer, 1000);

    EXPECT_EQ(kOK, read.result);
    EXPECT_EQ(700, read.value);
    EXPECT_THAT(std::vector<float>(buffer.begin(), buffer.begin() + 700),
                Pointwise(FloatEq(), input));
    // On an input the counters swap sides: the device writes and the caller reads. On an output
    // the caller writes and the device reads.
    EXPECT_EQ(700, O_AudioStream_framesWritten(stream));
    EXPECT_EQ(700, O_AudioStream_framesRead(stream));
}

TEST_F(StreamTest, WaitForAvailableFramesAnswersOnceEnoughIsBuffered) {
    OboevaleHandle stream = StartedInput();
    std::vector<float> input(480, 0.0f);
    oboevale_test_push_input(stream, input.data(), 480);
    Answer a;

    // Enough frames are buffered already, so even a time-out of 0 succeeds.
    O_AudioStream_waitForAvailableFrames(stream, 480, 0, &a.result, &a.value);
    EXPECT_EQ(kOK, a.result);
    EXPECT_EQ(480, a.value);

    // 480 more frames would be needed and nobody pushes them, so the wait runs out.
    O_AudioStream_waitForAvailableFrames(stream, 960, 1000000, &a.result, &a.value);
    EXPECT_EQ(kErrorTimeout, a.result);

    O_AudioStream_waitForAvailableFrames(stream, -1, 0, &a.result, &a.value);
    EXPECT_EQ(kErrorOutOfRange, a.result);
}

TEST_F(StreamTest, WrongReadsAndWritesAnswerTheirResults) {
    // The output is opened first because StartedInput switches the shared builder to input.
    OboevaleHandle output = StartedOutput();
    OboevaleHandle input = StartedInput();
    std::vector<float> data(64, 0.0f);
    Answer a;

    a = Read(output, &data, 4);
    EXPECT_EQ(kErrorUnimplemented, a.result);
    a = Write(input, data, 4);
    EXPECT_EQ(kErrorUnimplemented, a.result);
    a = Write(output, data, -1);
    EXPECT_EQ(kErrorIllegalArgument, a.result);
    a = Write(output, data, 4, -1);
    EXPECT_EQ(kErrorIllegalArgument, a.result);
    // Called directly because the helper takes its pointer from a vector and is not meant to pass
    // null.
    O_AudioStream_write(output, nullptr, 4, 0, &a.result, &a.value);
    EXPECT_EQ(kErrorNull, a.result);
    // Zero frames is a valid request that succeeds and moves nothing, unlike -1.
    a = Write(output, data, 0);
    EXPECT_EQ(kOK, a.result);
    EXPECT_EQ(0, a.value);

    O_AudioStream_close(output);
    a = Write(output, data, 4);
    EXPECT_EQ(kErrorClosed, a.result);
    // The count is set to 0 on failure too, so it does not keep the helper's -1.
    EXPECT_EQ(0, a.value);
}

TEST_F(StreamTest, PauseKeepsTheBufferAndFlushDropsIt) {
    OboevaleHandle stream = StartedOutput();
    std::vector<float> data(2 * 600, 0.2f);
    Write(stream, data, 600);

    O_AudioStream_pause(stream, 0);
    EXPECT_EQ(600, O_AudioStream_framesWritten(stream) - O_AudioStream_framesRead(stream));
    // A paused stream gives the device nothing, so the 600 frames stay buffered.
    EXPECT_EQ(kErrorInvalidState, oboevale_test_pump_output(stream, nullptr, 480));

    O_AudioStream_flush(stream, 0);
    // Flush drops the frames by moving the read position up to the write position. The counter
    // reaches 600 although none were played, so it is no measure of what was heard.
    EXPECT_EQ(600, O_AudioStream_framesRead(stream));
    Answer available;
    O_AudioStream_getAvailableFrames(stream, &available.result, &available.value);
    EXPECT_EQ(0, available.value);
}

TEST_F(StreamTest, BufferSizeIsWholeBurstsWithinTheCapacity) {
    OboevaleHandle stream = Open();
    struct Case {
        int32_t requested;
        int32_t size;
    };
    // Sizes round up to whole bursts of 480, with one burst as the least and the capacity as the
    // most: 500 becomes 960, -7 becomes 480 and 100000 becomes 3840. Out-of-range requests succeed
    // with the adjusted size, so the caller has to look at the returned value.
    for (Case c : {Case{1, 480}, Case{0, 480}, Case{-7, 480}, Case{500, 960}, Case{1920, 1920},
                   Case{100000, 3840}}) {
        Answer a;
        O_AudioStream_setBufferSizeInFrames(stream, c.requested, &a.result, &a.value);
        EXPECT_EQ(kOK, a.result) << c.requested;
        EXPECT_EQ(c.size, a.value) << c.requested;
        EXPECT_EQ(c.size, O_AudioStreamBase_getBufferSizeInFrames(stream)) << c.requested;
    }
    O_AudioStream_close(stream);
    Answer closed;
    O_AudioStream_setBufferSizeInFrames(stream, 960, &closed.result, &closed.value);
    EXPECT_EQ(kErrorClosed, closed.result);
}

TEST_F(StreamTest, LatencyIsTheBufferSizeInTime) {
    OboevaleHandle stream = Open();
    int32_t result = 1;
    double millis = -1;

    O_AudioStream_calculateLatencyMillis(stream, &result, &millis);
    EXPECT_EQ(kOK, result);
    // 960 frames at 48000 Hz are 20 ms. The stream is not started and holds no data, so the figure
    // follows from the buffer size, not from its contents.
    EXPECT_DOUBLE_EQ(20.0, millis);

    int32_t r, v;
    O_AudioStream_setBufferSizeInFrames(stream, 1920, &r, &v);
    O_AudioStream_calculateLatencyMillis(stream, &result, &millis);
    EXPECT_DOUBLE_EQ(40.0, millis);

    O_AudioStream_close(stream);
    O_AudioStream_calculateLatencyMillis(stream, &result, &millis);
    EXPECT_EQ(kErrorClosed, result);
    // The earlier 40 ms must not survive a failed call.
    EXPECT_DOUBLE_EQ(0.0, millis);
}

TEST_F(StreamTest, TimestampGivesThePositionPlayedAndTheDeviceTime) {
    OboevaleHandle stream = Open();
    int32_t result = 1;
    OboevaleFrameTimestamp ts{-1, -1};

    O_AudioStream_getTimeStamp(stream, 1, &result, &ts);
    // Before start there is no position to ask for; after start but before the first frame has
    // played, the answer changes to kErrorUnavailable.
    EXPECT_EQ(kErrorInvalidState, result);

    O_AudioStream_start(stream, 0);
    O_AudioStream_getTimeStamp(stream, 1, &result, &ts);
    EXPECT_EQ(kErrorUnavailable, result);

    std::vector<float> data(2 * 960, 0.0f);
    Write(stream, data, 960);
    // A null buffer lets the device play the frames without handing them back.
    oboevale_test_pump_output(stream, nullptr, 960);
    O_AudioStream_getTimeStamp(stream, 1, &result, &ts);
    EXPECT_EQ(kOK, result);
    EXPECT_EQ(960, ts.position);
    // 960 / 48000 s is 0.02 s, or 20000000 ns.
    EXPECT_EQ(20000000, ts.timestamp);  // the manual device's clock is its frame count

    // Clock numbers 0 and 1 are both accepted, while 7 is refused.
    O_AudioStream_getTimeStamp(stream, 0, &result, &ts);
    EXPECT_EQ(kOK, result);
    O_AudioStream_getTimeStamp(stream, 7, &result, &ts);
    EXPECT_EQ(kErrorIllegalArgument, result);
}

TEST_F(StreamTest, LaunchStopThreadStopsTheStream) {
    OboevaleHandle stream = StartedOutput();

    O_AudioStream_launchStopThread(stream);

    // Checked without waiting, so on the manual device the stop must be complete when the call
    // returns.
    EXPECT_EQ(kStopped, O_AudioStream_getState(stream));
}

TEST_F(StreamTest, ManagedHandleValueIsKeptByTheStream) {
    OboevaleHandle stream = Open();
    int owner = 0;

    EXPECT_EQ(nullptr, O_AudioStream_getManagedGCHandle(stream));
    // Any address will do: the test compares the pointer and never looks at what it points to.
    O_AudioStream_setManagedGCHandle(stream, &owner);

    EXPECT_EQ(&owner, O_AudioStream_getManagedGCHandle(stream));
}

TEST_F(StreamTest, DisconnectedStreamWithoutCallbackRefusesIoUntilClosed) {
    OboevaleHandle stream = StartedOutput();

    EXPECT_EQ(kOK, oboevale_test_disconnect(stream));

    EXPECT_EQ(kDisconnected, O_AudioStream_getState(stream));
    std::vector<float> data(8, 0.0f);
    // Disconnected is a state of its own, with an error different from that of a closed stream.
    // Close still succeeds from it, and only then do calls answer kErrorClosed.
    EXPECT_EQ(kErrorDisconnected, Write(stream, data, 4).result);
    EXPECT_EQ(kErrorDisconnected, O_AudioStream_start(stream, 0));
    EXPECT_EQ(kOK, O_AudioStream_close(stream));
    EXPECT_EQ(kErrorClosed, oboevale_test_disconnect(stream));
}

TEST_F(StreamTest, DeletedStreamIsGoneAndItsBuilderStaysUsable) {
    OboevaleHandle stream = StartedOutput();
    // Counted while the stream is open, so deleting it must lower the number by exactly one. The
    // stream is deleted while started, with no stop or close before it.
    int32_t before = oboevale_test_live_handle_count();

    O_AudioStream_delete(stream);

    EXPECT_EQ(before - 1, oboevale_test_live_handle_count());
    // A deleted handle reads as state 0, not as kClosed, and calls on it answer
    // kErrorInvalidHandle.
    EXPECT_EQ(0, O_AudioStream_getState(stream));
    EXPECT_EQ(kErrorInvalidHandle, O_AudioStream_start(stream, 0));
    OboevaleHandle again = Open();
    EXPECT_EQ(kOpen, O_AudioStream_getState(again));
}

TEST_F(StreamTest, PumpingAStreamOfTheWrongKindOrDeviceIsRefused) {
    OboevaleHandle output = StartedOutput();
    OboevaleHandle input = StartedInput();
    float data[16] = {};

    // Pumping belongs to outputs and pushing to inputs; the wrong direction is refused even though
    // both streams are started.
    EXPECT_EQ(kErrorIllegalArgument, oboevale_test_pump_output(input, data, 4));
    EXPECT_EQ(kErrorIllegalArgument, oboevale_test_push_input(output, data, 4));
    EXPECT_EQ(kErrorIllegalArgument, oboevale_test_pump_output(output, data, -1));

    oboevale_test_set_device_mode(OBOEVALE_DEVICE_NULL);
    // StartedInput left the builder on input, and the next check needs an output so that the
    // direction is not what gets refused.
    O_AudioStreamBuilder_setDirection(builder, 0);
    OboevaleHandle threaded = Open();
    O_AudioStream_start(threaded, 0);
    // The stream is a started output, so the refusal comes from its device: the null device's own
    // thread consumes the frames and hand pumping is not allowed.
    EXPECT_EQ(kErrorInvalidState, oboevale_test_pump_output(threaded, data, 4));
    O_AudioStream_close(threaded);
}

TEST_F(StreamTest, DeviceModeHookAnswersThePreviousModeAndRefusesUnknownModes) {
    // The answer is the mode being replaced, here the manual one chosen by the fixture's set-up.
    EXPECT_EQ(OBOEVALE_DEVICE_MANUAL, oboevale_test_set_device_mode(OBOEVALE_DEVICE_NULL));
    EXPECT_EQ(OBOEVALE_DEVICE_NULL, oboevale_test_get_device_mode());
    // An unknown mode answers -1 and leaves the current one in place, as the next line checks.
    EXPECT_EQ(-1, oboevale_test_set_device_mode(42));
    EXPECT_EQ(OBOEVALE_DEVICE_NULL, oboevale_test_get_device_mode());
}

}  // namespace

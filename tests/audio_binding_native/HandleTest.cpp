// HandleTest.cpp - handles that name nothing (null, forged, destroyed, or of another kind)
// never crash any entry point: actions do nothing, getters answer zero, calls with a result
// answer ErrorInvalidHandle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OboevaleFixture.h"

namespace {

using namespace oboevale_test;

// Each test runs a group of entry points over handles they must not accept, and compares the
// answers with the neutral value or error for that call. Calls that return nothing are checked by
// running past them, or by a later look at the live handle count or at an object that had to
// survive. BadHandles builds a fresh list for each caller, with a builder as the live object of
// another kind.
class HandleTest : public OboevaleTest {
  protected:
    // Null, a forged number, a pointer to real memory, a destroyed clip, a live builder.
    std::vector<OboevaleHandle> BadHandles() {
        OboevaleHandle destroyed = OboeAudioClip_Ctor();
        OboeAudioClip_Dtor(destroyed);
        // The address of m_memory can be read without a fault, so code that cast a handle to a
        // pointer would give wrong answers there instead of crashing. The builder is live, so only
        // a check of its kind can refuse it.
        return {nullptr, reinterpret_cast<OboevaleHandle>(uintptr_t{0x1234}), &m_memory, destroyed,
                O_AudioStreamBuilder_new()};
    }
    int m_memory = 7;
};

TEST_F(HandleTest, ClipMixerEntryPointsIgnoreHandlesThatNameNoSuchObject) {
    for (OboevaleHandle h : BadHandles()) {
        char message[300] = {};
        // The remaining arguments are ones that a source accepts, so the handle alone accounts for
        // the error.
        EXPECT_EQ(kErrorInvalidHandle,
                  OboeAudioSource_Create(h, 48000, 12, 1, 0, message, 384, 128));
        EXPECT_NE(std::string::npos, std::string(message).find("ErrorInvalidHandle"));
        // The same bad handle stands for source and renderer, so neither side of the call can be
        // resolved.
        OboeAudioSource_AddRenderer(h, h);
        OboeAudioSource_RemoveRenderer(h, h);
        EXPECT_EQ(0, OboeAudioSource_GetRendererCount(h));
        EXPECT_DOUBLE_EQ(0.0, OboeAudioSource_CalculateLatencyMillis(h));
        EXPECT_EQ(0, OboeAudioSource_EngageLatencyTuner(h));
        OboeAudioSource_DisengageLatencyTuner(h);

        OboeAudioClip_Alloc(h, 10, 1);
        EXPECT_EQ(0, OboeAudioClip_GetFrames(h));
        EXPECT_EQ(0, OboeAudioClip_GetChannels(h));
        EXPECT_EQ(nullptr, OboeAudioClip_GetBuffer(h));
        OboeAudioClip_Free(h);

        // A renderer cannot be made without a live clip: the answer is null, not a renderer that
        // plays nothing.
        EXPECT_EQ(nullptr, OboeAudioClipRenderer_Ctor(h, 1, 1, 1));
        OboeAudioClipRenderer_SetLooping(h, 1);
        EXPECT_EQ(0, OboeAudioClipRenderer_GetLooping(h));
        OboeAudioClipRenderer_SetRendering(h, 1);
        EXPECT_EQ(0, OboeAudioClipRenderer_GetRendering(h));
        EXPECT_EQ(nullptr, OboeAudioClipRenderer_GetAudioClip(h));
        OboeAudioClipRenderer_SetCurrentFrame(h, 5);
        EXPECT_EQ(0, OboeAudioClipRenderer_GetCurrentFrame(h));
        OboeAudioClipRenderer_SetVolume(h, 0.5f);
        EXPECT_FLOAT_EQ(0.0f, OboeAudioClipRenderer_GetVolume(h));

        char recorderMessage[3000] = {};
        EXPECT_EQ(kErrorInvalidHandle, OboeAudioRecorder_Create(h, 48000, recorderMessage));
        float buffer[4];
        EXPECT_EQ(0, OboeAudioRecorder_Read(h, buffer, sizeof buffer, 0));
        EXPECT_EQ(0, OboeAudioRecorder_ChannelCount(h));
    }
}

TEST_F(HandleTest, StreamEntryPointsIgnoreHandlesThatNameNoStream) {
    for (OboevaleHandle h : BadHandles()) {
        EXPECT_EQ(kErrorInvalidHandle, O_AudioStream_close(h));
        EXPECT_EQ(kErrorInvalidHandle, O_AudioStream_start(h, 0));
        EXPECT_EQ(kErrorInvalidHandle, O_AudioStream_pause(h, 0));
        EXPECT_EQ(kErrorInvalidHandle, O_AudioStream_flush(h, 0));
        EXPECT_EQ(kErrorInvalidHandle, O_AudioStream_stop(h, 0));
        EXPECT_EQ(0, O_AudioStream_getState(h));
        EXPECT_EQ(0, O_AudioStream_isXRunCountSupported(h));
        EXPECT_EQ(0, O_AudioStream_framesPerBurst(h));
        EXPECT_EQ(0, O_AudioStream_bytesPerFrame(h));
        EXPECT_EQ(0, O_AudioStream_bytesPerSample(h));
        EXPECT_EQ(0, O_AudioStream_framesWritten(h));
        EXPECT_EQ(0, O_AudioStream_framesRead(h));
        EXPECT_EQ(0, O_AudioStream_getAudioApi(h));
        EXPECT_EQ(0, O_AudioStream_usesAAudio(h));
        EXPECT_EQ(nullptr, O_AudioStream_getManagedGCHandle(h));
        // There is no result to compare for these two; the loop has to get past them with the bad
        // handle.
        O_AudioStream_setManagedGCHandle(h, &m_memory);
        O_AudioStream_launchStopThread(h);

        // value, millis and ts start at 5, so a 0 read back below shows that the call cleared its
        // output and did not just leave it alone.
        int32_t result = 0, value = 5;
        double millis = 5;
        OboevaleFrameTimestamp ts{5, 5};
        float data[8] = {};
        O_AudioStream_setBufferSizeInFrames(h, 96, &result, &value);
        EXPECT_EQ(kErrorInvalidHandle, result);
        EXPECT_EQ(0, value);
        O_AudioStream_getXRunCount(h, &result, &value);
        EXPECT_EQ(kErrorInvalidHandle, result);
        O_AudioStream_calculateLatencyMillis(h, &result, &millis);
        EXPECT_EQ(kErrorInvalidHandle, result);
        EXPECT_DOUBLE_EQ(0.0, millis);
        O_AudioStream_getTimeStamp(h, 1, &result, &ts);
        EXPECT_EQ(kErrorInvalidHandle, result);
        EXPECT_EQ(0, ts.position);
        O_AudioStream_write(h, data, 2, 0, &result, &value);
        EXPECT_EQ(kErrorInvalidHandle, result);
        O_AudioStream_read(h, data, 2, 0, &result, &value);
        EXPECT_EQ(kErrorInvalidHandle, result);
        O_AudioStream_getAvailableFrames(h, &result, &value);
        EXPECT_EQ(kErrorInvalidHandle, result);
        O_AudioStream_waitForAvailableFrames(h, 2, 0, &result, &value);
        EXPECT_EQ(kErrorInvalidHandle, result);
        // Out pointers may be null.
        O_AudioStream_getXRunCount(h, nullptr, nullptr);

        EXPECT_EQ(kErrorInvalidHandle, oboevale_test_pump_output(h, data, 2));
        EXPECT_EQ(kErrorInvalidHandle, oboevale_test_push_input(h, data, 2));
        EXPECT_EQ(kErrorInvalidHandle, oboevale_test_disconnect(h));
        O_AudioStream_delete(h);
    }
}

TEST_F(HandleTest, BuilderAndBackendEntryPointsIgnoreHandlesThatNameNoSuchObject) {
    OboevaleHandle stream = nullptr;
    // A real stream serves below as the live handle of the wrong kind for a builder or backend.
    ASSERT_EQ(kOK, O_AudioStreamBuilder_openStream(O_AudioStreamBuilder_new(), &stream));
    for (OboevaleHandle h :
         {OboevaleHandle{nullptr}, reinterpret_cast<OboevaleHandle>(uintptr_t{99}), stream}) {
        O_AudioStreamBuilder_setChannelCount(h, 1);
        O_AudioStreamBuilder_setCallback(h, h);
        O_AudioStreamBuilder_setChannelConversionAllowed(h, 1);
        EXPECT_EQ(0, O_AudioStreamBuilder_getAudioApi(h));
        EXPECT_EQ(0, O_AudioStreamBuilder_willUseAAudio(h));
        // Starts as a copy of a live handle, so the null below shows that a refused open
        // overwrites the output; stream itself is not touched.
        OboevaleHandle out = stream;
        EXPECT_EQ(kErrorInvalidHandle, O_AudioStreamBuilder_openStream(h, &out));
        EXPECT_EQ(nullptr, out);
        O_AudioStreamCallbackBackend_setManagedCallbackInstanceGCHandle(h, &m_memory);
        // With the stream's handle these deletes must be refused too; the state check after the
        // loop would no longer read kOpen if one had destroyed it.
        O_AudioStreamCallbackBackend_delete(h);
        O_AudioStreamBuilder_delete(h);
    }
    // The stream survived being passed where a builder or backend belongs.
    EXPECT_EQ(kOpen, O_AudioStream_getState(stream));
    EXPECT_EQ(2, O_AudioStreamBase_getChannelCount(stream));
    // The base getters do take a stream, as the line above shows, so the list here holds just null
    // and a forged number.
    for (OboevaleHandle h :
         {OboevaleHandle{nullptr}, reinterpret_cast<OboevaleHandle>(uintptr_t{99})}) {
        EXPECT_EQ(0, O_AudioStreamBase_getChannelCount(h));
        EXPECT_EQ(0, O_AudioStreamBase_getBufferSizeInFrames(h));
        EXPECT_EQ(nullptr, O_AudioStreamBase_getManagedCallbackInstanceGCHandle(h));
    }
}

TEST_F(HandleTest, DestroyingAHandleTwiceOrAsAnotherKindDoesNothing) {
    OboevaleHandle clip = OboeAudioClip_Ctor();
    OboevaleHandle source = MakeSource();
    // Counted after both objects exist: the three mismatched destructors below must leave the
    // number as it is.
    int32_t count = oboevale_test_live_handle_count();

    OboeAudioSource_Dtor(clip);
    O_AudioStream_delete(source);
    OboeAudioRecorder_Dtor(clip);
    EXPECT_EQ(count, oboevale_test_live_handle_count());

    OboeAudioClip_Dtor(clip);
    OboeAudioClip_Dtor(clip);
    // One less, not two: the second call finds a handle that names nothing any more.
    EXPECT_EQ(count - 1, oboevale_test_live_handle_count());
}

TEST_F(HandleTest, HandlesAreNeverReused) {
    OboevaleHandle first = OboeAudioClip_Ctor();
    OboeAudioClip_Dtor(first);
    // Resetting between the two clips rules out a numbering that starts over once everything is
    // destroyed.
    oboevale_test_reset();

    OboevaleHandle second = OboeAudioClip_Ctor();

    EXPECT_NE(first, second);
    EXPECT_EQ(0, OboeAudioClip_GetFrames(first));
}

TEST_F(HandleTest, ResetDestroysEveryLiveObject) {
    MakeSource();
    OboeAudioClip_Ctor();
    O_AudioStreamBuilder_new();
    // One handle per object; the exact 3 also relies on the fixture starting with no live objects.
    ASSERT_EQ(3, oboevale_test_live_handle_count());

    oboevale_test_reset();

    EXPECT_EQ(0, oboevale_test_live_handle_count());
}

}  // namespace

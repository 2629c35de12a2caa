/*
 * Oboevale.h - the C interface of liboboevale, the software low-latency audio library.
 *
 * Three families of entry points, told by prefix: the clip mixer (OboeAudioSource_,
 * OboeAudioClip_, OboeAudioClipRenderer_, OboeAudioRecorder_), the stream wrapper
 * (O_AudioStreamBuilder_, O_AudioStreamBase_, O_AudioStream_) and the callback backend
 * (O_AudioStreamCallbackBackend_). A fourth family, oboevale_test_, is this library's own
 * test hooks (device choice, synchronous pumping, fake input, disconnection, reset).
 *
 * Conventions:
 *  - Objects are opaque 64-bit handles (OboevaleHandle), made by *_Ctor / *_new and destroyed
 *    by *_Dtor / *_delete. A handle is never reused; a null, stale or foreign handle is
 *    ignored: actions do nothing, getters answer 0 (false, 0.0, null) and calls that report a
 *    result answer ErrorInvalidHandle (-892).
 *  - int is 32-bit signed, long 64-bit. A boolean is a 32-bit int: any non-zero value going
 *    in reads as true, and 1 or 0 comes back.
 *  - Enums are their 32-bit values (Result, StreamState, Direction, AudioFormat, ...).
 *  - Calls that yield a result and a value write both through out pointers, result first.
 *    Time-outs are nanoseconds.
 *  - No entry point throws or calls abort; every entry point may be called from any thread.
 *    Mixing, recording and the data callbacks run on the library's own device threads.
 *
 * The list macros at the end name every entry point once, so that a loader can declare one
 * function pointer per entry point and look each up by name.
 */
#ifndef OBOEVALE_H
#define OBOEVALE_H

#include <stdint.h>

#define OBOEVALE_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

/* Opaque handle of a library object; 0 means none. */
typedef void* OboevaleHandle;
/* A boolean crossing the boundary: 0 false, anything else true. */
typedef int32_t OboevaleBool;

/* A frame position and the time (nanoseconds on the asked clock) it was presented. */
typedef struct OboevaleFrameTimestamp {
    int64_t position;
    int64_t timestamp;
} OboevaleFrameTimestamp;

/* Reverse callbacks registered by O_AudioStreamCallbackBackend_initialize. They are called
 * with the callback's handle value (O_AudioStreamCallbackBackend_setManagedCallbackInstance-
 * GCHandle) and the stream's handle value (O_AudioStream_setManagedGCHandle). The data
 * callback fills (output) or reads (input) numFrames frames at data and answers 0 to go on
 * or 1 to stop the stream. */
typedef int32_t (*OboevaleDataCallback)(void* callbackHandleValue, void* streamHandleValue,
                                        void* data, int32_t numFrames);
typedef void (*OboevaleErrorCallback)(void* callbackHandleValue, void* streamHandleValue,
                                      int32_t result);

/* ---- Clip mixer: output source ---------------------------------------------------------- */

OBOEVALE_EXPORT OboevaleHandle OboeAudioSource_Ctor(void);
/* Opens and starts the source's stereo float output stream. Writes a NUL-terminated message
 * of at most 300 bytes into message (when not null), on success and on failure. rendererLimit
 * is the most renderers the mix holds; bufferSize is the device buffer in frames (rounded up
 * to whole bursts). Answers 0 on success, else a negative Result. */
OBOEVALE_EXPORT int32_t OboeAudioSource_Create(OboevaleHandle source, int32_t sampleRate,
                                               int32_t performanceMode, int32_t sharingMode,
                                               int32_t audioApi, char* message, int32_t bufferSize,
                                               int32_t rendererLimit);
OBOEVALE_EXPORT void OboeAudioSource_Dtor(OboevaleHandle source);
OBOEVALE_EXPORT void OboeAudioSource_AddRenderer(OboevaleHandle source, OboevaleHandle renderer);
OBOEVALE_EXPORT void OboeAudioSource_RemoveRenderer(OboevaleHandle source, OboevaleHandle renderer);
OBOEVALE_EXPORT int32_t OboeAudioSource_GetRendererCount(OboevaleHandle source);
OBOEVALE_EXPORT double OboeAudioSource_CalculateLatencyMillis(OboevaleHandle source);
OBOEVALE_EXPORT OboevaleBool OboeAudioSource_EngageLatencyTuner(OboevaleHandle source);
OBOEVALE_EXPORT void OboeAudioSource_DisengageLatencyTuner(OboevaleHandle source);

/* ---- Clip mixer: clips ------------------------------------------------------------------ */

OBOEVALE_EXPORT OboevaleHandle OboeAudioClip_Ctor(void);
OBOEVALE_EXPORT void OboeAudioClip_Dtor(OboevaleHandle clip);
/* Replaces the sample buffer by frames x channels interleaved floats set to 0. */
OBOEVALE_EXPORT void OboeAudioClip_Alloc(OboevaleHandle clip, int32_t frames, int32_t channels);
OBOEVALE_EXPORT int32_t OboeAudioClip_GetFrames(OboevaleHandle clip);
OBOEVALE_EXPORT int32_t OboeAudioClip_GetChannels(OboevaleHandle clip);
/* The buffer of the last Alloc, valid until the next Alloc, Free or Dtor; null when none. */
OBOEVALE_EXPORT float* OboeAudioClip_GetBuffer(OboevaleHandle clip);
OBOEVALE_EXPORT void OboeAudioClip_Free(OboevaleHandle clip);

/* ---- Clip mixer: renderers -------------------------------------------------------------- */

/* Answers 0 when clip is not a live clip handle. */
OBOEVALE_EXPORT OboevaleHandle OboeAudioClipRenderer_Ctor(OboevaleHandle clip,
                                                          OboevaleBool rendering,
                                                          OboevaleBool looping,
                                                          OboevaleBool oneShot);
OBOEVALE_EXPORT void OboeAudioClipRenderer_Dtor(OboevaleHandle renderer);
OBOEVALE_EXPORT void OboeAudioClipRenderer_SetLooping(OboevaleHandle renderer,
                                                      OboevaleBool looping);
OBOEVALE_EXPORT OboevaleBool OboeAudioClipRenderer_GetLooping(OboevaleHandle renderer);
OBOEVALE_EXPORT void OboeAudioClipRenderer_SetRendering(OboevaleHandle renderer,
                                                        OboevaleBool rendering);
OBOEVALE_EXPORT OboevaleBool OboeAudioClipRenderer_GetRendering(OboevaleHandle renderer);
OBOEVALE_EXPORT OboevaleHandle OboeAudioClipRenderer_GetAudioClip(OboevaleHandle renderer);
OBOEVALE_EXPORT void OboeAudioClipRenderer_SetCurrentFrame(OboevaleHandle renderer, int32_t frame);
OBOEVALE_EXPORT int32_t OboeAudioClipRenderer_GetCurrentFrame(OboevaleHandle renderer);
OBOEVALE_EXPORT void OboeAudioClipRenderer_SetVolume(OboevaleHandle renderer, float volume);
OBOEVALE_EXPORT float OboeAudioClipRenderer_GetVolume(OboevaleHandle renderer);

/* ---- Clip mixer: recorder --------------------------------------------------------------- */

OBOEVALE_EXPORT OboevaleHandle OboeAudioRecorder_Ctor(void);
/* Opens and starts the recorder's mono float input stream; message as for a source, at most
 * 3000 bytes. Answers 0 on success, else a negative Result. */
OBOEVALE_EXPORT int32_t OboeAudioRecorder_Create(OboevaleHandle recorder, int32_t sampleRate,
                                                 char* message);
/* Copies whole frames of captured floats into buffer, at most maxBytes bytes; waits at most
 * timeoutNs for the whole request and answers the bytes written. */
OBOEVALE_EXPORT int32_t OboeAudioRecorder_Read(OboevaleHandle recorder, void* buffer,
                                               int32_t maxBytes, int32_t timeoutNs);
OBOEVALE_EXPORT void OboeAudioRecorder_Dtor(OboevaleHandle recorder);
OBOEVALE_EXPORT int32_t OboeAudioRecorder_ChannelCount(OboevaleHandle recorder);

/* ---- Stream wrapper: builder ------------------------------------------------------------ */

OBOEVALE_EXPORT OboevaleHandle O_AudioStreamBuilder_new(void);
OBOEVALE_EXPORT void O_AudioStreamBuilder_delete(OboevaleHandle builder);
OBOEVALE_EXPORT void O_AudioStreamBuilder_setChannelCount(OboevaleHandle builder, int32_t value);
OBOEVALE_EXPORT void O_AudioStreamBuilder_setDirection(OboevaleHandle builder, int32_t value);
OBOEVALE_EXPORT void O_AudioStreamBuilder_setSampleRate(OboevaleHandle builder, int32_t value);
OBOEVALE_EXPORT void O_AudioStreamBuilder_setFramesPerCallback(OboevaleHandle builder,
                                                               int32_t value);
OBOEVALE_EXPORT void O_AudioStreamBuilder_setFormat(OboevaleHandle builder, int32_t value);
OBOEVALE_EXPORT void O_AudioStreamBuilder_setBufferCapacityInFrames(OboevaleHandle builder,
                                                                    int32_t value);
OBOEVALE_EXPORT void O_AudioStreamBuilder_setSharingMode(OboevaleHandle builder, int32_t value);
OBOEVALE_EXPORT void O_AudioStreamBuilder_setPerformanceMode(OboevaleHandle builder, int32_t value);
OBOEVALE_EXPORT void O_AudioStreamBuilder_setUsage(OboevaleHandle builder, int32_t value);
OBOEVALE_EXPORT void O_AudioStreamBuilder_setContentType(OboevaleHandle builder, int32_t value);
OBOEVALE_EXPORT void O_AudioStreamBuilder_setInputPreset(OboevaleHandle builder, int32_t value);
OBOEVALE_EXPORT void O_AudioStreamBuilder_setSessionId(OboevaleHandle builder, int32_t value);
OBOEVALE_EXPORT void O_AudioStreamBuilder_setDeviceId(OboevaleHandle builder, int32_t value);
OBOEVALE_EXPORT void O_AudioStreamBuilder_setChannelConversionAllowed(OboevaleHandle builder,
                                                                      OboevaleBool value);
OBOEVALE_EXPORT void O_AudioStreamBuilder_setFormatConversionAllowed(OboevaleHandle builder,
                                                                     OboevaleBool value);
OBOEVALE_EXPORT void O_AudioStreamBuilder_setSampleRateConversionQuality(OboevaleHandle builder,
                                                                         int32_t value);
OBOEVALE_EXPORT void O_AudioStreamBuilder_setAudioApi(OboevaleHandle builder, int32_t value);
/* The callback backend whose reverse callbacks serve the streams opened afterwards; a handle
 * that is not a live backend clears the callback. */
OBOEVALE_EXPORT void O_AudioStreamBuilder_setCallback(OboevaleHandle builder,
                                                      OboevaleHandle callbackBackend);
OBOEVALE_EXPORT int32_t O_AudioStreamBuilder_getAudioApi(OboevaleHandle builder);
OBOEVALE_EXPORT OboevaleBool O_AudioStreamBuilder_isAAudioSupported(void);
OBOEVALE_EXPORT OboevaleBool O_AudioStreamBuilder_isAAudioRecommended(void);
OBOEVALE_EXPORT OboevaleBool O_AudioStreamBuilder_willUseAAudio(OboevaleHandle builder);
/* Answers a Result; on OK *stream is the new stream (state Open), otherwise 0. */
OBOEVALE_EXPORT int32_t O_AudioStreamBuilder_openStream(OboevaleHandle builder,
                                                        OboevaleHandle* stream);

/* ---- Stream wrapper: settings of a builder (as set) or a stream (as opened) ------------- */

OBOEVALE_EXPORT int32_t O_AudioStreamBase_getChannelCount(OboevaleHandle base);
OBOEVALE_EXPORT int32_t O_AudioStreamBase_getDirection(OboevaleHandle base);
OBOEVALE_EXPORT int32_t O_AudioStreamBase_getSampleRate(OboevaleHandle base);
OBOEVALE_EXPORT int32_t O_AudioStreamBase_getFramesPerCallback(OboevaleHandle base);
OBOEVALE_EXPORT int32_t O_AudioStreamBase_getFormat(OboevaleHandle base);
OBOEVALE_EXPORT int32_t O_AudioStreamBase_getBufferCapacityInFrames(OboevaleHandle base);
OBOEVALE_EXPORT int32_t O_AudioStreamBase_getSharingMode(OboevaleHandle base);
OBOEVALE_EXPORT int32_t O_AudioStreamBase_getPerformanceMode(OboevaleHandle base);
OBOEVALE_EXPORT int32_t O_AudioStreamBase_getUsage(OboevaleHandle base);
OBOEVALE_EXPORT int32_t O_AudioStreamBase_getContentType(OboevaleHandle base);
OBOEVALE_EXPORT int32_t O_AudioStreamBase_getInputPreset(OboevaleHandle base);
OBOEVALE_EXPORT int32_t O_AudioStreamBase_getSessionId(OboevaleHandle base);
OBOEVALE_EXPORT int32_t O_AudioStreamBase_getDeviceId(OboevaleHandle base);
OBOEVALE_EXPORT OboevaleBool O_AudioStreamBase_isChannelConversionAllowed(OboevaleHandle base);
OBOEVALE_EXPORT OboevaleBool O_AudioStreamBase_isFormatConversionAllowed(OboevaleHandle base);
OBOEVALE_EXPORT int32_t O_AudioStreamBase_getSampleRateConversionQuality(OboevaleHandle base);
OBOEVALE_EXPORT int32_t O_AudioStreamBase_getBufferSizeInFrames(OboevaleHandle base);
OBOEVALE_EXPORT void* O_AudioStreamBase_getManagedCallbackInstanceGCHandle(OboevaleHandle base);

/* ---- Stream wrapper: stream ------------------------------------------------------------- */

OBOEVALE_EXPORT void O_AudioStream_delete(OboevaleHandle stream);
OBOEVALE_EXPORT int32_t O_AudioStream_close(OboevaleHandle stream);
OBOEVALE_EXPORT int32_t O_AudioStream_start(OboevaleHandle stream, int64_t timeoutNanoseconds);
OBOEVALE_EXPORT int32_t O_AudioStream_pause(OboevaleHandle stream, int64_t timeoutNanoseconds);
OBOEVALE_EXPORT int32_t O_AudioStream_flush(OboevaleHandle stream, int64_t timeoutNanoseconds);
OBOEVALE_EXPORT int32_t O_AudioStream_stop(OboevaleHandle stream, int64_t timeoutNanoseconds);
OBOEVALE_EXPORT int32_t O_AudioStream_getState(OboevaleHandle stream);
OBOEVALE_EXPORT void O_AudioStream_setBufferSizeInFrames(OboevaleHandle stream,
                                                         int32_t requestedFrames, int32_t* result,
                                                         int32_t* value);
OBOEVALE_EXPORT void O_AudioStream_getXRunCount(OboevaleHandle stream, int32_t* result,
                                                int32_t* value);
OBOEVALE_EXPORT OboevaleBool O_AudioStream_isXRunCountSupported(OboevaleHandle stream);
OBOEVALE_EXPORT int32_t O_AudioStream_framesPerBurst(OboevaleHandle stream);
OBOEVALE_EXPORT int32_t O_AudioStream_bytesPerFrame(OboevaleHandle stream);
OBOEVALE_EXPORT int32_t O_AudioStream_bytesPerSample(OboevaleHandle stream);
OBOEVALE_EXPORT int64_t O_AudioStream_framesWritten(OboevaleHandle stream);
OBOEVALE_EXPORT int64_t O_AudioStream_framesRead(OboevaleHandle stream);
OBOEVALE_EXPORT void O_AudioStream_calculateLatencyMillis(OboevaleHandle stream, int32_t* result,
                                                          double* value);
OBOEVALE_EXPORT void O_AudioStream_getTimeStamp(OboevaleHandle stream, int32_t clockId,
                                                int32_t* result, OboevaleFrameTimestamp* value);
OBOEVALE_EXPORT void O_AudioStream_write(OboevaleHandle stream, const void* buffer,
                                         int32_t numFrames, int64_t timeoutNanoseconds,
                                         int32_t* result, int32_t* value);
OBOEVALE_EXPORT void O_AudioStream_read(OboevaleHandle stream, void* buffer, int32_t numFrames,
                                        int64_t timeoutNanoseconds, int32_t* result,
                                        int32_t* value);
OBOEVALE_EXPORT int32_t O_AudioStream_getAudioApi(OboevaleHandle stream);
OBOEVALE_EXPORT int32_t O_AudioStream_usesAAudio(OboevaleHandle stream);
/* Asks for the stream to stop without waiting for it; safe from inside the data callback. */
OBOEVALE_EXPORT void O_AudioStream_launchStopThread(OboevaleHandle stream);
OBOEVALE_EXPORT void O_AudioStream_getAvailableFrames(OboevaleHandle stream, int32_t* result,
                                                      int32_t* value);
OBOEVALE_EXPORT void O_AudioStream_waitForAvailableFrames(OboevaleHandle stream, int32_t numFrames,
                                                          int64_t timeoutNanoseconds,
                                                          int32_t* result, int32_t* value);
OBOEVALE_EXPORT void O_AudioStream_setManagedGCHandle(OboevaleHandle stream, void* handleValue);
OBOEVALE_EXPORT void* O_AudioStream_getManagedGCHandle(OboevaleHandle stream);

/* ---- Callback backend ------------------------------------------------------------------- */

OBOEVALE_EXPORT OboevaleHandle O_AudioStreamCallbackBackend_new(void);
/* Waits for a reverse callback of this backend that runs on another thread to return. */
OBOEVALE_EXPORT void O_AudioStreamCallbackBackend_delete(OboevaleHandle backend);
OBOEVALE_EXPORT void O_AudioStreamCallbackBackend_setManagedCallbackInstanceGCHandle(
    OboevaleHandle backend, void* handleValue);
/* Registers the three reverse callbacks for the whole process; scriptBackend is the kind of
 * runtime called back (1 JIT, 2 AOT) and changes nothing in how they are called. */
OBOEVALE_EXPORT void O_AudioStreamCallbackBackend_initialize(
    int32_t scriptBackend, OboevaleDataCallback onData, OboevaleErrorCallback onErrorBeforeClose,
    OboevaleErrorCallback onErrorAfterClose);

/* ---- Test hooks (this library's own; not part of the platform's interface) --------------- */

/* Device of the streams, sources and recorders opened afterwards. The default comes from the
 * environment variable OBOEVALE_DEVICE ("null", "manual" or "unavailable"), else null. */
#define OBOEVALE_DEVICE_NULL 0        /* a thread consumes / produces bursts at the device rate */
#define OBOEVALE_DEVICE_MANUAL 1      /* nothing runs until oboevale_test_pump/_push is called */
#define OBOEVALE_DEVICE_UNAVAILABLE 2 /* every open fails with ErrorUnavailable (-889) */

/* Sets the device mode; answers the previous one, or -1 for an unknown mode (no change). */
OBOEVALE_EXPORT int32_t oboevale_test_set_device_mode(int32_t mode);
OBOEVALE_EXPORT int32_t oboevale_test_get_device_mode(void);
/* Runs the manual output device of a started source or output stream for numFrames frames on
 * the calling thread, writing what it plays into output (may be null) in the stream's format.
 * Answers the frames that came from the stream's producer (mixer, data callback or written
 * frames; the rest is silence), or a negative Result. */
OBOEVALE_EXPORT int32_t oboevale_test_pump_output(OboevaleHandle streamOrSource, void* output,
                                                  int32_t numFrames);
/* Feeds numFrames frames (stream's format) to the manual input device of a started recorder
 * or input stream. Answers the frames accepted (the rest overflowed), or a negative Result. */
OBOEVALE_EXPORT int32_t oboevale_test_push_input(OboevaleHandle streamOrRecorder, const void* input,
                                                 int32_t numFrames);
/* Disconnects a stream of the stream wrapper as an unplugged device would: the error callbacks run
 * (before close, then the stream is closed, then after close) on the calling thread; a stream
 * without callback is left Disconnected. Answers a Result. */
OBOEVALE_EXPORT int32_t oboevale_test_disconnect(OboevaleHandle stream);
/* The output of a source's latest burst, as its device thread (or a pump) mixed it: the first
 * call starts keeping it and answers 0; later calls copy at most maxFrames stereo float frames
 * into out and answer how many (0 before the next burst, for a source that is not open or any
 * other handle). */
OBOEVALE_EXPORT int32_t oboevale_test_source_last_burst(OboevaleHandle source, float* out,
                                                        int32_t maxFrames);
/* Number of live handles of every kind. */
OBOEVALE_EXPORT int32_t oboevale_test_live_handle_count(void);
/* Destroys every live object, clears the reverse callbacks and restores the default device
 * mode and session ids. Handles made before stay invalid. */
OBOEVALE_EXPORT void oboevale_test_reset(void);

#ifdef __cplusplus
} /* extern "C" */
#endif

/* Every entry point of the platform's interface, in table order. */
#define OBOEVALE_CLIP_ENTRY_POINTS(X)         \
    X(OboeAudioSource_Ctor)                   \
    X(OboeAudioSource_Create)                 \
    X(OboeAudioSource_Dtor)                   \
    X(OboeAudioSource_AddRenderer)            \
    X(OboeAudioSource_RemoveRenderer)         \
    X(OboeAudioSource_GetRendererCount)       \
    X(OboeAudioSource_CalculateLatencyMillis) \
    X(OboeAudioSource_EngageLatencyTuner)     \
    X(OboeAudioSource_DisengageLatencyTuner)  \
    X(OboeAudioClip_Ctor)                     \
    X(OboeAudioClip_Dtor)                     \
    X(OboeAudioClip_Alloc)                    \
    X(OboeAudioClip_GetFrames)                \
    X(OboeAudioClip_GetChannels)              \
    X(OboeAudioClip_GetBuffer)                \
    X(OboeAudioClip_Free)                     \
    X(OboeAudioClipRenderer_Ctor)             \
    X(OboeAudioClipRenderer_Dtor)             \
    X(OboeAudioClipRenderer_SetLooping)       \
    X(OboeAudioClipRenderer_GetLooping)       \
    X(OboeAudioClipRenderer_SetRendering)     \
    X(OboeAudioClipRenderer_GetRendering)     \
    X(OboeAudioClipRenderer_GetAudioClip)     \
    X(OboeAudioClipRenderer_SetCurrentFrame)  \
    X(OboeAudioClipRenderer_GetCurrentFrame)  \
    X(OboeAudioClipRenderer_SetVolume)        \
    X(OboeAudioClipRenderer_GetVolume)        \
    X(OboeAudioRecorder_Ctor)                 \
    X(OboeAudioRecorder_Create)               \
    X(OboeAudioRecorder_Read)                 \
    X(OboeAudioRecorder_Dtor)                 \
    X(OboeAudioRecorder_ChannelCount)

#define OBOEVALE_STREAM_ENTRY_POINTS(X)                     \
    X(O_AudioStreamBuilder_new)                             \
    X(O_AudioStreamBuilder_delete)                          \
    X(O_AudioStreamBuilder_setChannelCount)                 \
    X(O_AudioStreamBuilder_setDirection)                    \
    X(O_AudioStreamBuilder_setSampleRate)                   \
    X(O_AudioStreamBuilder_setFramesPerCallback)            \
    X(O_AudioStreamBuilder_setFormat)                       \
    X(O_AudioStreamBuilder_setBufferCapacityInFrames)       \
    X(O_AudioStreamBuilder_setSharingMode)                  \
    X(O_AudioStreamBuilder_setPerformanceMode)              \
    X(O_AudioStreamBuilder_setUsage)                        \
    X(O_AudioStreamBuilder_setContentType)                  \
    X(O_AudioStreamBuilder_setInputPreset)                  \
    X(O_AudioStreamBuilder_setSessionId)                    \
    X(O_AudioStreamBuilder_setDeviceId)                     \
    X(O_AudioStreamBuilder_setChannelConversionAllowed)     \
    X(O_AudioStreamBuilder_setFormatConversionAllowed)      \
    X(O_AudioStreamBuilder_setSampleRateConversionQuality)  \
    X(O_AudioStreamBuilder_setAudioApi)                     \
    X(O_AudioStreamBuilder_setCallback)                     \
    X(O_AudioStreamBuilder_getAudioApi)                     \
    X(O_AudioStreamBuilder_isAAudioSupported)               \
    X(O_AudioStreamBuilder_isAAudioRecommended)             \
    X(O_AudioStreamBuilder_willUseAAudio)                   \
    X(O_AudioStreamBuilder_openStream)                      \
    X(O_AudioStreamBase_getChannelCount)                    \
    X(O_AudioStreamBase_getDirection)                       \
    X(O_AudioStreamBase_getSampleRate)                      \
    X(O_AudioStreamBase_getFramesPerCallback)               \
    X(O_AudioStreamBase_getFormat)                          \
    X(O_AudioStreamBase_getBufferCapacityInFrames)          \
    X(O_AudioStreamBase_getSharingMode)                     \
    X(O_AudioStreamBase_getPerformanceMode)                 \
    X(O_AudioStreamBase_getUsage)                           \
    X(O_AudioStreamBase_getContentType)                     \
    X(O_AudioStreamBase_getInputPreset)                     \
    X(O_AudioStreamBase_getSessionId)                       \
    X(O_AudioStreamBase_getDeviceId)                        \
    X(O_AudioStreamBase_isChannelConversionAllowed)         \
    X(O_AudioStreamBase_isFormatConversionAllowed)          \
    X(O_AudioStreamBase_getSampleRateConversionQuality)     \
    X(O_AudioStreamBase_getBufferSizeInFrames)              \
    X(O_AudioStreamBase_getManagedCallbackInstanceGCHandle) \
    X(O_AudioStream_delete)                                 \
    X(O_AudioStream_close)                                  \
    X(O_AudioStream_start)                                  \
    X(O_AudioStream_pause)                                  \
    X(O_AudioStream_flush)                                  \
    X(O_AudioStream_stop)                                   \
    X(O_AudioStream_getState)                               \
    X(O_AudioStream_setBufferSizeInFrames)                  \
    X(O_AudioStream_getXRunCount)                           \
    X(O_AudioStream_isXRunCountSupported)                   \
    X(O_AudioStream_framesPerBurst)                         \
    X(O_AudioStream_bytesPerFrame)                          \
    X(O_AudioStream_bytesPerSample)                         \
    X(O_AudioStream_framesWritten)                          \
    X(O_AudioStream_framesRead)                             \
    X(O_AudioStream_calculateLatencyMillis)                 \
    X(O_AudioStream_getTimeStamp)                           \
    X(O_AudioStream_write)                                  \
    X(O_AudioStream_read)                                   \
    X(O_AudioStream_getAudioApi)                            \
    X(O_AudioStream_usesAAudio)                             \
    X(O_AudioStream_launchStopThread)                       \
    X(O_AudioStream_getAvailableFrames)                     \
    X(O_AudioStream_waitForAvailableFrames)                 \
    X(O_AudioStream_setManagedGCHandle)                     \
    X(O_AudioStream_getManagedGCHandle)

#define OBOEVALE_CALLBACK_ENTRY_POINTS(X)                              \
    X(O_AudioStreamCallbackBackend_new)                                \
    X(O_AudioStreamCallbackBackend_delete)                             \
    X(O_AudioStreamCallbackBackend_setManagedCallbackInstanceGCHandle) \
    X(O_AudioStreamCallbackBackend_initialize)

#define OBOEVALE_ENTRY_POINTS(X)    \
    OBOEVALE_CLIP_ENTRY_POINTS(X)   \
    OBOEVALE_STREAM_ENTRY_POINTS(X) \
    OBOEVALE_CALLBACK_ENTRY_POINTS(X)

/* The test hooks; a library without them is still a complete library. */
#define OBOEVALE_TEST_HOOKS(X)         \
    X(oboevale_test_set_device_mode)   \
    X(oboevale_test_get_device_mode)   \
    X(oboevale_test_pump_output)       \
    X(oboevale_test_push_input)        \
    X(oboevale_test_disconnect)        \
    X(oboevale_test_source_last_burst) \
    X(oboevale_test_live_handle_count) \
    X(oboevale_test_reset)

#endif /* OBOEVALE_H */

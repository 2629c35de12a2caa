/*
 * Drives one open native stream by forwarding each operation, with the stream's native pointer, to
 * an entry of the OboevaleApi table. Each call carries a fallback answer, or out values preset to
 * one, for the case that the library is missing. Audio passes through temporary heap blocks whose
 * size comes from the channel count the native stream reports. Adopt ties the object to a strong
 * handle that it holds itself, and Dispose undoes that tie, so each adopted stream needs a Dispose
 * to be released.
 */
#include "audio_binding/stream/AudioStream.h"

#include <cstdlib>
#include <cstring>

#include "audio_binding/NativeCall.h"
#include "audio_binding/stream/AudioStreamCallback.h"
#include "audio_binding/stream/PInvoke.h"

namespace Oboe::Stream {

namespace {
constexpr auto kUnavailable = static_cast<int32_t>(Result::ErrorUnavailable);

// Shared by the four state changes that take a time-out. entry points to a member of the table
// rather than to a function, so nothing here reads the table before NativeCall does.
template <class F>
Result Timed(F OboevaleApi::*entry, void* stream, int64_t timeout) {
    return static_cast<Result>(NativeCall(entry, kUnavailable, stream, timeout));
}

// A call that answers a result and an int through out pointers.
template <class F, class... A>
ResultWithValue<int> WithInt(F OboevaleApi::*entry, void* stream, A... args) {
    // Both values are set beforehand because they are returned as they stand if the native entry
    // is not reached: ErrorUnavailable with 0.
    int32_t result = kUnavailable;
    int32_t value = 0;
    NativeCallVoid(entry, stream, args..., &result, &value);
    return ResultWithValue<int>(value, static_cast<Result>(result));
}

// Bytes of a block of frames × channels floats, or -1 when data cannot hold them.
int64_t BlockBytes(size_t dataFloats, int frames, int channels) {
    // 480 frames of 2 channels are 960 floats or 3840 bytes; a span of 959 floats gives -1. The
    // product is taken in 64 bits, and it is compared with the span before the multiplication by
    // sizeof(float), so the byte count cannot overflow. Zero channels, as reported while the
    // library is missing, give 0 bytes, which lets the caller go on and answer ErrorUnavailable
    // instead of ErrorIllegalArgument.
    if (frames < 0 || channels < 0) return -1;
    const int64_t floats = static_cast<int64_t>(frames) * channels;
    if (floats > static_cast<int64_t>(dataFloats)) return -1;
    return floats * static_cast<int64_t>(sizeof(float));
}
}  // namespace

// The base receives the delete function together with the pointer, since this object takes over a
// stream that already exists.
AudioStream::AudioStream(void* nativeStream)
    : AudioStreamBase(nativeStream, &PInvoke::O_AudioStream_delete) {}

// The shared_ptr has to exist before a strong handle can be made from it. Storing that handle in
// the stream closes an ownership cycle: dropping the returned pointer does not destroy the stream,
// only freeing the handle in Dispose opens the cycle again.
std::shared_ptr<AudioStream> AudioStream::Adopt(void* nativeStream) {
    std::shared_ptr<AudioStream> stream(new AudioStream(nativeStream));
    stream->managedGCHandle = GCHandle::Strong(stream);
    NativeCallVoid(&OboevaleApi::O_AudioStream_setManagedGCHandle, nativeStream,
                   stream->managedGCHandle.Value());
    return stream;
}

// Makes the native call only. The strong handle and the native pointer stay in place, so Dispose
// is still needed afterwards.
Result AudioStream::Close() {
    return static_cast<Result>(
        NativeCall(&OboevaleApi::O_AudioStream_close, kUnavailable, NativePointer()));
}

Result AudioStream::Start(int64_t timeout) {
    return Timed(&OboevaleApi::O_AudioStream_start, NativePointer(), timeout);
}
Result AudioStream::Pause(int64_t timeout) {
    return Timed(&OboevaleApi::O_AudioStream_pause, NativePointer(), timeout);
}
Result AudioStream::Flush(int64_t timeout) {
    return Timed(&OboevaleApi::O_AudioStream_flush, NativePointer(), timeout);
}
Result AudioStream::Stop(int64_t timeout) {
    return Timed(&OboevaleApi::O_AudioStream_stop, NativePointer(), timeout);
}
// Uses the same native entry as Start, as the other three requests do with their timed
// counterparts, so errors are reported alike.
Result AudioStream::RequestStart() {
    return Start(0);
}
Result AudioStream::RequestPause() {
    return Pause(0);
}
Result AudioStream::RequestFlush() {
    return Flush(0);
}
Result AudioStream::RequestStop() {
    return Stop(0);
}

StreamState AudioStream::State() const {
    return static_cast<StreamState>(
        NativeCall(&OboevaleApi::O_AudioStream_getState, int32_t{0}, NativePointer()));
}

ResultWithValue<int> AudioStream::SetBufferSizeInFrames(int requestedFrames) {
    return WithInt(&OboevaleApi::O_AudioStream_setBufferSizeInFrames, NativePointer(),
                   int32_t{requestedFrames});
}

ResultWithValue<int> AudioStream::GetXRunCount() const {
    return WithInt(&OboevaleApi::O_AudioStream_getXRunCount, NativePointer());
}

bool AudioStream::IsXRunCountSupported() const {
    return NativeCall(&OboevaleApi::O_AudioStream_isXRunCountSupported, int32_t{0},
                      NativePointer()) == 1;
}

int AudioStream::FramesPerBurst() const {
    return NativeCall(&OboevaleApi::O_AudioStream_framesPerBurst, int32_t{0}, NativePointer());
}

int AudioStream::BytesPerFrame() const {
    return NativeCall(&OboevaleApi::O_AudioStream_bytesPerFrame, int32_t{0}, NativePointer());
}

int AudioStream::BytesPerSample() const {
    return NativeCall(&OboevaleApi::O_AudioStream_bytesPerSample, int32_t{0}, NativePointer());
}

// The count is 64 bits wide: at 48000 frames per second a signed 32-bit count would run out after
// about 12.4 hours.
int64_t AudioStream::FramesWritten() const {
    return NativeCall(&OboevaleApi::O_AudioStream_framesWritten, int64_t{0}, NativePointer());
}

int64_t AudioStream::FramesRead() const {
    return NativeCall(&OboevaleApi::O_AudioStream_framesRead, int64_t{0}, NativePointer());
}

// Written out by hand because WithInt handles int32_t values only; the preset values play the same
// part as there.
ResultWithValue<double> AudioStream::CalculateLatencyMillis() const {
    int32_t result = kUnavailable;
    double value = 0;
    NativeCallVoid(&OboevaleApi::O_AudioStream_calculateLatencyMillis, NativePointer(), &result,
                   &value);
    return ResultWithValue<double>(value, static_cast<Result>(result));
}

// The native struct is filled first and then copied field by field into the binding's own type.
// Both fields are 0 if the native side writes nothing, so check the result before using them.
ResultWithValue<FrameTimestamp> AudioStream::GetTimeStamp(ClockId clockid) const {
    int32_t result = kUnavailable;
    OboevaleFrameTimestamp native{0, 0};
    NativeCallVoid(&OboevaleApi::O_AudioStream_getTimeStamp, NativePointer(),
                   static_cast<int32_t>(clockid), &result, &native);
    return ResultWithValue<FrameTimestamp>(FrameTimestamp{native.position, native.timestamp},
                                           static_cast<Result>(result));
}

ResultWithValue<int> AudioStream::Write(std::span<const float> data, int frames,
                                        int64_t timeoutNanoseconds) {
    const int64_t bytes = BlockBytes(data.size(), frames, ChannelCount());
    if (bytes < 0) return ResultWithValue<int>(Result::ErrorIllegalArgument);
    // The extra byte keeps a block of zero frames from becoming malloc(0), which may return null
    // and would then be taken for a lack of memory.
    void* block = std::malloc(static_cast<size_t>(bytes) + 1);
    if (!block) return ResultWithValue<int>(Result::ErrorNoMemory);
    std::memcpy(block, data.data(), static_cast<size_t>(bytes));
    int32_t result = kUnavailable;
    int32_t value = 0;
    NativeCallVoid(&OboevaleApi::O_AudioStream_write, NativePointer(),
                   static_cast<const void*>(block), int32_t{frames}, timeoutNanoseconds, &result,
                   &value);
    // The block lives just for the duration of the call, so the native side must not keep its
    // address.
    std::free(block);
    return ResultWithValue<int>(value, static_cast<Result>(result));
}

ResultWithValue<int> AudioStream::Read(std::span<float> data, int frames,
                                       int64_t timeoutNanoseconds) {
    const int64_t bytes = BlockBytes(data.size(), frames, ChannelCount());
    if (bytes < 0) return ResultWithValue<int>(Result::ErrorIllegalArgument);
    // Zeroed so that frames the native side does not fill reach the caller as silence instead of
    // leftover heap contents. The extra byte serves zero-length reads as in Write.
    void* block = std::calloc(static_cast<size_t>(bytes) + 1, 1);
    if (!block) return ResultWithValue<int>(Result::ErrorNoMemory);
    int32_t result = kUnavailable;
    int32_t value = 0;
    NativeCallVoid(&OboevaleApi::O_AudioStream_read, NativePointer(), block, int32_t{frames},
                   timeoutNanoseconds, &result, &value);
    // Copies the whole block whatever the result. If 100 of 480 stereo frames were read, the first
    // 200 floats are fresh and the other 760 are zero unless the native call wrote them.
    std::memcpy(data.data(), block, static_cast<size_t>(bytes));
    std::free(block);
    return ResultWithValue<int>(value, static_cast<Result>(result));
}

// Inside the class the method hides the enum of the same name, hence Stream::AudioApi in the cast.
AudioApi AudioStream::AudioApi() const {
    return static_cast<Stream::AudioApi>(
        NativeCall(&OboevaleApi::O_AudioStream_getAudioApi, int32_t{0}, NativePointer()));
}

void AudioStream::LaunchStopThread() {
    NativeCallVoid(&OboevaleApi::O_AudioStream_launchStopThread, NativePointer());
}

ResultWithValue<int> AudioStream::GetAvailableFrames() const {
    return WithInt(&OboevaleApi::O_AudioStream_getAvailableFrames, NativePointer());
}

ResultWithValue<int> AudioStream::WaitForAvailableFrames(int numFrames,
                                                         int64_t timeoutNanoseconds) {
    return WithInt(&OboevaleApi::O_AudioStream_waitForAvailableFrames, NativePointer(),
                   int32_t{numFrames}, timeoutNanoseconds);
}

void AudioStream::Dispose() {
    if (disposed()) return;
    // Held until the end: the handle may be the last owner of this object.
    std::shared_ptr<NativeInstance> keep = managedGCHandle.Free();
    // Must come before the base disposal, because Callback() looks the object up through the
    // native stream, which is deleted there.
    if (AudioStreamCallback* callback = Callback()) callback->Dispose();
    NativeInstance::Dispose();
}

}  // namespace Oboe::Stream

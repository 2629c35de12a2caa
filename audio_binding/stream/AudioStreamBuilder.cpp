/*
 * Passes the settings of a future stream to a native builder one by one and then opens a stream
 * from them. Setters report nothing and check nothing, so an unsuitable value comes to light only
 * through the result of OpenStream. A successful open hands the new native stream to
 * AudioStream::Adopt, which takes ownership of it. The builder keeps its own native object
 * throughout.
 */
#include "audio_binding/stream/AudioStreamBuilder.h"

#include "audio_binding/NativeCall.h"
#include "audio_binding/stream/AudioStream.h"
#include "audio_binding/stream/AudioStreamCallback.h"
#include "audio_binding/stream/PInvoke.h"

namespace Oboe::Stream {

namespace {
// There is no result to return: while the library is missing the value is simply dropped, and the
// matching getter answers 0.
template <class F>
void SetInt(F OboevaleApi::*entry, void* builder, int32_t value) {
    NativeCallVoid(entry, builder, value);
}
}  // namespace

// Unlike AudioStream, which is given an existing pointer, the builder has the base create its
// native object, so it passes a create function as well as a delete function.
AudioStreamBuilder::AudioStreamBuilder()
    : AudioStreamBase(&PInvoke::O_AudioStreamBuilder_new, &PInvoke::O_AudioStreamBuilder_delete) {}

bool AudioStreamBuilder::IsAAudioSupported() {
    return NativeCall(&OboevaleApi::O_AudioStreamBuilder_isAAudioSupported, int32_t{0}) == 1;
}

bool AudioStreamBuilder::IsAAudioRecommended() {
    return NativeCall(&OboevaleApi::O_AudioStreamBuilder_isAAudioRecommended, int32_t{0}) == 1;
}

// Hands over this builder, whereas the two static queries above ask about the library without one.
bool AudioStreamBuilder::WillUseAAudio() const {
    return NativeCall(&OboevaleApi::O_AudioStreamBuilder_willUseAAudio, int32_t{0},
                      NativePointer()) == 1;
}

// Zero leaves the choice to the device. A negative count is passed on unchanged, and
// ResolveSettings refuses it with ErrorOutOfRange.
void AudioStreamBuilder::SetChannelCount(int value) {
    SetInt(&OboevaleApi::O_AudioStreamBuilder_setChannelCount, NativePointer(), value);
}

void AudioStreamBuilder::SetDirection(Stream::Direction value) {
    SetInt(&OboevaleApi::O_AudioStreamBuilder_setDirection, NativePointer(),
           static_cast<int32_t>(value));
}

void AudioStreamBuilder::SetSampleRate(int value) {
    SetInt(&OboevaleApi::O_AudioStreamBuilder_setSampleRate, NativePointer(), value);
}

// On the software device a positive value becomes the burst: 256 gives bursts of 256 frames and,
// with no buffer size asked, a buffer of 512.
void AudioStreamBuilder::SetFramesPerCallback(int value) {
    SetInt(&OboevaleApi::O_AudioStreamBuilder_setFramesPerCallback, NativePointer(), value);
}

void AudioStreamBuilder::SetFormat(AudioFormat value) {
    SetInt(&OboevaleApi::O_AudioStreamBuilder_setFormat, NativePointer(),
           static_cast<int32_t>(value));
}

// The software device rounds this up to whole bursts: 1000 frames with a burst of 480 become 1440,
// if its limit allows.
void AudioStreamBuilder::SetBufferCapacityInFrames(int value) {
    SetInt(&OboevaleApi::O_AudioStreamBuilder_setBufferCapacityInFrames, NativePointer(), value);
}

void AudioStreamBuilder::SetSharingMode(Stream::SharingMode value) {
    SetInt(&OboevaleApi::O_AudioStreamBuilder_setSharingMode, NativePointer(),
           static_cast<int32_t>(value));
}

void AudioStreamBuilder::SetPerformanceMode(Stream::PerformanceMode value) {
    SetInt(&OboevaleApi::O_AudioStreamBuilder_setPerformanceMode, NativePointer(),
           static_cast<int32_t>(value));
}

void AudioStreamBuilder::SetUsage(Stream::Usage value) {
    SetInt(&OboevaleApi::O_AudioStreamBuilder_setUsage, NativePointer(),
           static_cast<int32_t>(value));
}

void AudioStreamBuilder::SetContentType(Stream::ContentType value) {
    SetInt(&OboevaleApi::O_AudioStreamBuilder_setContentType, NativePointer(),
           static_cast<int32_t>(value));
}

void AudioStreamBuilder::SetInputPreset(Stream::InputPreset value) {
    SetInt(&OboevaleApi::O_AudioStreamBuilder_setInputPreset, NativePointer(),
           static_cast<int32_t>(value));
}

// On the software device the allocate value is replaced by a fresh id when the stream opens; other
// values are kept as given.
void AudioStreamBuilder::SetSessionId(Stream::SessionId value) {
    SetInt(&OboevaleApi::O_AudioStreamBuilder_setSessionId, NativePointer(),
           static_cast<int32_t>(value));
}

void AudioStreamBuilder::SetDeviceId(int value) {
    SetInt(&OboevaleApi::O_AudioStreamBuilder_setDeviceId, NativePointer(), value);
}

// Sent as exactly 1 or 0, since IsChannelConversionAllowed accepts only 1 as true.
void AudioStreamBuilder::SetChannelConversionAllowed(bool value) {
    SetInt(&OboevaleApi::O_AudioStreamBuilder_setChannelConversionAllowed, NativePointer(),
           value ? 1 : 0);
}

void AudioStreamBuilder::SetFormatConversionAllowed(bool value) {
    SetInt(&OboevaleApi::O_AudioStreamBuilder_setFormatConversionAllowed, NativePointer(),
           value ? 1 : 0);
}

void AudioStreamBuilder::SetSampleRateConversionQuality(Stream::SampleRateConversionQuality value) {
    SetInt(&OboevaleApi::O_AudioStreamBuilder_setSampleRateConversionQuality, NativePointer(),
           static_cast<int32_t>(value));
}

void AudioStreamBuilder::SetAudioApi(Stream::AudioApi value) {
    SetInt(&OboevaleApi::O_AudioStreamBuilder_setAudioApi, NativePointer(),
           static_cast<int32_t>(value));
}

// Only the native pointer is handed over; the builder holds no C++ reference that would keep the
// callback alive.
void AudioStreamBuilder::SetCallback(AudioStreamCallback& callback) {
    NativeCallVoid(&OboevaleApi::O_AudioStreamBuilder_setCallback, NativePointer(),
                   callback.NativePointer());
}

// Builders and streams have separate native entries for this value, which is why it is virtual
// while the other getters sit in the base.
AudioApi AudioStreamBuilder::AudioApi() const {
    return static_cast<Stream::AudioApi>(
        NativeCall(&OboevaleApi::O_AudioStreamBuilder_getAudioApi, int32_t{0}, NativePointer()));
}

Result AudioStreamBuilder::OpenStream(std::shared_ptr<AudioStream>& audioStream) {
    // Cleared first so that every failure path leaves the caller with null. A stream held here
    // before is not closed by this: its own strong handle keeps it alive until Dispose.
    audioStream.reset();
    void* handle = nullptr;
    const auto result = static_cast<Result>(
        NativeCall(&OboevaleApi::O_AudioStreamBuilder_openStream,
                   static_cast<int32_t>(Result::ErrorUnavailable), NativePointer(), &handle));
    if (result != Result::OK) return result;
    // A success without a stream is no success.
    if (!handle) return Result::ErrorInternal;
    // From here the AudioStream owns the native handle, and the caller must Dispose it even after
    // letting go of the pointer.
    audioStream = AudioStream::Adopt(handle);
    return result;
}

}  // namespace Oboe::Stream

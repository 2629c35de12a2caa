/*
 * Reads the settings common to builders and open streams, asking the native object on each call
 * and keeping no copy here. The getters pass through one helper that answers 0 while the library
 * is missing, and then cast the integer to an enum or compare it with 1. The callback lookup
 * differs: it fetches an opaque handle value and turns it back into a C++ object.
 */
#include "audio_binding/stream/AudioStreamBase.h"

#include "audio_binding/NativeCall.h"
#include "audio_binding/stream/AudioStreamCallback.h"
#include "audio_binding/stream/GCHandle.h"

namespace Oboe::Stream {

namespace {
// Since 0 is the fallback, an enum getter then answers whichever enumerator has the value 0, which
// cannot be told apart from a real 0.
template <class F>
int32_t Get(F OboevaleApi::*entry, void* base) {
    return NativeCall(entry, int32_t{0}, base);
}
}  // namespace

int AudioStreamBase::ChannelCount() const {
    return Get(&OboevaleApi::O_AudioStreamBase_getChannelCount, NativePointer());
}

// The method shares its name with the enum and hides it inside the class, so the cast needs the
// Stream:: prefix. The other getters named after their enum do the same.
Direction AudioStreamBase::Direction() const {
    return static_cast<Stream::Direction>(
        Get(&OboevaleApi::O_AudioStreamBase_getDirection, NativePointer()));
}

int AudioStreamBase::SampleRate() const {
    return Get(&OboevaleApi::O_AudioStreamBase_getSampleRate, NativePointer());
}

int AudioStreamBase::FramesPerCallback() const {
    return Get(&OboevaleApi::O_AudioStreamBase_getFramesPerCallback, NativePointer());
}

AudioFormat AudioStreamBase::Format() const {
    return static_cast<AudioFormat>(
        Get(&OboevaleApi::O_AudioStreamBase_getFormat, NativePointer()));
}

int AudioStreamBase::BufferCapacityInFrames() const {
    return Get(&OboevaleApi::O_AudioStreamBase_getBufferCapacityInFrames, NativePointer());
}

SharingMode AudioStreamBase::SharingMode() const {
    return static_cast<Stream::SharingMode>(
        Get(&OboevaleApi::O_AudioStreamBase_getSharingMode, NativePointer()));
}

PerformanceMode AudioStreamBase::PerformanceMode() const {
    return static_cast<Stream::PerformanceMode>(
        Get(&OboevaleApi::O_AudioStreamBase_getPerformanceMode, NativePointer()));
}

Usage AudioStreamBase::Usage() const {
    return static_cast<Stream::Usage>(
        Get(&OboevaleApi::O_AudioStreamBase_getUsage, NativePointer()));
}

ContentType AudioStreamBase::ContentType() const {
    return static_cast<Stream::ContentType>(
        Get(&OboevaleApi::O_AudioStreamBase_getContentType, NativePointer()));
}

InputPreset AudioStreamBase::InputPreset() const {
    return static_cast<Stream::InputPreset>(
        Get(&OboevaleApi::O_AudioStreamBase_getInputPreset, NativePointer()));
}

SessionId AudioStreamBase::SessionId() const {
    return static_cast<Stream::SessionId>(
        Get(&OboevaleApi::O_AudioStreamBase_getSessionId, NativePointer()));
}

int AudioStreamBase::DeviceId() const {
    return Get(&OboevaleApi::O_AudioStreamBase_getDeviceId, NativePointer());
}

// Compares with 1 instead of testing for nonzero, so any other native value reads as false.
bool AudioStreamBase::IsChannelConversionAllowed() const {
    return Get(&OboevaleApi::O_AudioStreamBase_isChannelConversionAllowed, NativePointer()) == 1;
}

bool AudioStreamBase::IsFormatConversionAllowed() const {
    return Get(&OboevaleApi::O_AudioStreamBase_isFormatConversionAllowed, NativePointer()) == 1;
}

SampleRateConversionQuality AudioStreamBase::SampleRateConversionQuality() const {
    return static_cast<Stream::SampleRateConversionQuality>(
        Get(&OboevaleApi::O_AudioStreamBase_getSampleRateConversionQuality, NativePointer()));
}

int AudioStreamBase::BufferSizeInFrames() const {
    return Get(&OboevaleApi::O_AudioStreamBase_getBufferSizeInFrames, NativePointer());
}

// With the library missing, the value looked up is null. The dynamic_cast gives null both when
// nothing is found and when the handle belongs to another kind of object. The returned pointer
// owns nothing: the callback has to be kept alive elsewhere while it is used, and
// AudioStream::Dispose relies on this lookup to dispose it.
AudioStreamCallback* AudioStreamBase::Callback() const {
    void* value = NativeCall(&OboevaleApi::O_AudioStreamBase_getManagedCallbackInstanceGCHandle,
                             static_cast<void*>(nullptr), NativePointer());
    return dynamic_cast<AudioStreamCallback*>(GCHandle::Find(value).get());
}

}  // namespace Oboe::Stream

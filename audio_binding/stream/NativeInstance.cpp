/*
 * Pairs a native pointer with its delete function, which m_disposed lets run at most once.
 */
#include "audio_binding/stream/NativeInstance.h"

namespace Oboe::Stream {

NativeInstance::NativeInstance(CreateFunction create, DeleteFunction nativeDelete)
    : m_nativePointer(create ? create() : nullptr), m_nativeDelete(nativeDelete) {}

NativeInstance::NativeInstance(void* nativePointer, DeleteFunction nativeDelete)
    : m_nativePointer(nativePointer), m_nativeDelete(nativeDelete) {}

NativeInstance::~NativeInstance() {
    // Derived parts are gone by now, so a class that overrides Dispose must call its own version
    // from its own destructor.
    NativeInstance::Dispose();
}

void NativeInstance::Dispose() {
    if (m_disposed) return;
    if (m_nativeDelete) m_nativeDelete(m_nativePointer);
    m_disposed = true;
}

}  // namespace Oboe::Stream

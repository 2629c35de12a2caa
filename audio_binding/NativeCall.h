#pragma once
#include "audio_binding/NativeLibrary.h"

namespace Oboe {

// Calls of the native library's entry points through its table (NativeLibrary::Shared()),
// with an answer for when the library is missing.

// Calls one entry point, or answers `missing` while the library is not loaded.
template <class F, class R, class... A>
R NativeCall(F OboevaleApi::*entry, R missing, A... args) {
    if (const OboevaleApi* api = NativeLibrary::Shared().Api())
        return static_cast<R>((api->*entry)(args...));
    return missing;
}

// Calls one entry point that answers nothing (or through out pointers); nothing happens while the
// library is not loaded.
template <class F, class... A>
void NativeCallVoid(F OboevaleApi::*entry, A... args) {
    if (const OboevaleApi* api = NativeLibrary::Shared().Api()) (api->*entry)(args...);
}

}  // namespace Oboe

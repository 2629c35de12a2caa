// PartialOboevale.cpp - a stand-in library that exports only two of the entry points, so
// that the loader's tests see a library that loads but lacks symbols.
#include "audio_binding/native/Oboevale.h"

extern "C" {

OboevaleHandle OboeAudioSource_Ctor(void) {
    return nullptr;
}

void OboeAudioSource_Dtor(OboevaleHandle) {}

}  // extern "C"

#include "entity_to_prefs/PrefsProvider.h"
#include "utility/utilitys/GzipCompressor.h"

namespace EntityToPrefs {

// The snapshot travels as one gzip member of its UTF-8 JSON.
PrefsProvider::SnapShotCodec PrefsProvider::DefaultSnapShotCodec() {
    return SnapShotCodec{
        [](std::string_view text) { return QuillbeamGames::GzipCompressor::Compress(text); },
        // The cap is read at each call, so a later SetSnapShotSizeCap applies to this codec too.
        [](std::span<const uint8_t> bytes) {
            return QuillbeamGames::GzipCompressor::Decompress(bytes, SnapShotSizeCap());
        },
    };
}

}  // namespace EntityToPrefs

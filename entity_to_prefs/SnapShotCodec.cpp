#include "entity_to_prefs/PrefsProvider.h"
#include "utility/utilitys/GzipCompressor.h"

namespace EntityToPrefs {

// The snapshot travels as one gzip member of its UTF-8 JSON.
PrefsProvider::SnapShotCodec PrefsProvider::DefaultSnapShotCodec() {
    return SnapShotCodec{
        [](std::string_view text) { return QuillbeamGames::GzipCompressor::Compress(text); },
        [](std::span<const uint8_t> bytes) {
            return QuillbeamGames::GzipCompressor::Decompress(bytes);
        },
    };
}

}  // namespace EntityToPrefs

#pragma once
#include <string>
#include <vector>

namespace contentgen {

// Encodes interleaved float samples (frames x channels) as one Ogg Vorbis stream at the given
// VBR quality (-0.1 to 1), under the stream serial number `serial`, with an ENCODER comment
// when `encoder` is not empty. Deterministic: the same samples give the same bytes. Streams
// written back to back into one file make a chained file (give them different serials). Returns
// false on an I/O or encoder error. The content generator and the tests' audio files share it.
bool WriteOggVorbis(const std::string& path, const std::vector<float>& samples, int channels,
                    int sampleRate, float quality, int serial, const std::string& encoder = "");

}  // namespace contentgen

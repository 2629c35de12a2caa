#pragma once
#include <string>
#include <vector>

namespace contentgen {

// Encodes mono float samples as Ogg Vorbis at the given quality (-0.1 to 1). Deterministic: the
// stream serial number is derived from `serial`. Returns false on an I/O or encoder error.
bool WriteOggVorbis(const std::string& path, const std::vector<float>& samples, int sampleRate,
                    float quality, int serial);

}  // namespace contentgen

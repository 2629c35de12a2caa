#pragma once
#include <string>
#include <vector>

namespace testing_support {

// Encodes interleaved float samples (frames × channels) as one Ogg Vorbis stream, at VBR quality
// 0.3, under the stream serial number `serial`, with the content generator's writer
// (deterministic: the same samples give the same bytes). Streams written back to back into one
// file (byte-wise concatenation) make a chained file; give them different serials. True on
// success.
bool WriteOggVorbis(const std::string& path, const std::vector<float>& samples, int channels,
                    int frequency, int serial);

// Writes the files' bytes one after another into `path`. True on success.
bool ConcatenateFiles(const std::string& path, const std::vector<std::string>& parts);

}  // namespace testing_support

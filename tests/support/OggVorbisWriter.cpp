/*
 * Passes sample encoding on to the content generator's writer and joins files byte by byte,
 * replacing what the target path held.
 */
#include "support/OggVorbisWriter.h"

#include <fstream>

#include "apps/contentgen/OggWriter.h"

namespace testing_support {

bool WriteOggVorbis(const std::string& path, const std::vector<float>& samples, int channels,
                    int frequency, int serial) {
    return contentgen::WriteOggVorbis(path, samples, channels, frequency, 0.3f, serial);
}

bool ConcatenateFiles(const std::string& path, const std::vector<std::string>& parts) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const auto& part : parts) {
        std::ifstream in(part, std::ios::binary);
        if (!in) return false;
        out << in.rdbuf();
    }
    // Closing flushes the last buffered bytes, so a write error at the very end still shows in the
    // stream state returned below.
    out.close();
    return static_cast<bool>(out);
}

}  // namespace testing_support

#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Result.h"

namespace engine {

// A read-only file under a streaming decoder. The position is kept here and the file is only
// repositioned when a read needs it. The file's last kTailBytes are read once, on the first read
// that reaches them, and kept: a decoder reads them when it opens (to learn the stream's length)
// and again when playback gets there. What is read from the disk and how often the file is
// repositioned are counted. Not thread-safe: the thread that decodes owns it.
class StreamedFile {
  public:
    // libvorbisfile looks for a stream's last page in the final 64 KiB before it looks further.
    static constexpr int64_t kTailBytes = 64 * 1024;

    StreamedFile() = default;
    ~StreamedFile();
    StreamedFile(const StreamedFile&) = delete;
    StreamedFile& operator=(const StreamedFile&) = delete;

    // Fails ("cannot be opened") when the file cannot be opened or sized, or is no plain file.
    Result<void> Open(const std::string& path);
    // Up to `bytes` bytes from the position on; fewer at the end of the file or on a read error.
    size_t Read(void* out, size_t bytes);
    // whence is SEEK_SET, SEEK_CUR or SEEK_END; -1 (position kept) for a position before 0.
    int Seek(int64_t offset, int whence);
    int64_t Tell() const { return m_pos; }
    int64_t size() const { return m_size; }

    int64_t bytesRead() const { return m_bytesRead; }
    int64_t fileSeeks() const { return m_fileSeeks; }

  private:
    bool LoadTail();
    // Reads [m_pos, m_pos + bytes) from the disk, all before the tail.
    size_t ReadFile(char* out, size_t bytes);

    std::FILE* m_fp = nullptr;
    int64_t m_size = 0;
    int64_t m_pos = 0;      // the decoder's position
    int64_t m_filePos = 0;  // the position of m_fp
    int64_t m_tailFrom = 0;
    bool m_tailLoaded = false;
    std::vector<char> m_tail;
    int64_t m_bytesRead = 0;
    int64_t m_fileSeeks = 0;
};

}  // namespace engine

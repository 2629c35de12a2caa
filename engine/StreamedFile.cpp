/*
 * Serves reads and seeks over a file from a logical position, m_pos, that is separate from the
 * stdio stream's own, m_filePos. Seek only moves m_pos; ReadFile moves the stream when the two
 * differ. Reads that reach the end of the file come from a block in memory that LoadTail fills
 * once.
 */
#include "engine/StreamedFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace engine {

StreamedFile::~StreamedFile() {
    if (m_fp) std::fclose(m_fp);
}

Result<void> StreamedFile::Open(const std::string& path) {
    m_fp = std::fopen(path.c_str(), "rb");
    if (!m_fp)
        return Fail("cannot be opened", errno == ENOENT ? ErrorKind::NotFound : ErrorKind::Failed);
    struct stat info {};
    // On this failure m_fp stays set and the destructor closes it.
    if (fstat(fileno(m_fp), &info) != 0 || !S_ISREG(info.st_mode)) return Fail("cannot be opened");
    m_size = static_cast<int64_t>(info.st_size);
    // A 100000-byte file has its tail from 34464; one of 64 KiB or less is all tail.
    m_tailFrom = std::max<int64_t>(m_size - kTailBytes, 0);
    return {};
}

size_t StreamedFile::Read(void* out, size_t bytes) {
    auto* dst = static_cast<char*>(out);
    size_t done = 0;
    // A read may span both regions: with the tail at 34464, 1000 bytes from 34000 take 464 from
    // disk and 536 from memory.
    while (done < bytes && m_pos < m_size) {
        const auto want = static_cast<int64_t>(bytes - done);
        if (m_pos >= m_tailFrom) {
            if (!LoadTail()) break;
            const int64_t n = std::min(want, m_size - m_pos);
            std::memcpy(dst + done, m_tail.data() + (m_pos - m_tailFrom), static_cast<size_t>(n));
            m_pos += n;
            done += static_cast<size_t>(n);
        } else {
            const auto n = static_cast<size_t>(std::min(want, m_tailFrom - m_pos));
            const size_t got = ReadFile(dst + done, n);
            done += got;
            if (got < n) break;
        }
    }
    return done;
}

size_t StreamedFile::ReadFile(char* out, size_t bytes) {
    if (m_filePos != m_pos) {
        ++m_fileSeeks;
        if (fseeko(m_fp, static_cast<off_t>(m_pos), SEEK_SET) != 0) {
            m_filePos = -1;
            return 0;
        }
        m_filePos = m_pos;
    }
    const size_t got = std::fread(out, 1, bytes, m_fp);
    m_bytesRead += static_cast<int64_t>(got);
    m_pos += static_cast<int64_t>(got);
    m_filePos =
        got == bytes ? m_pos : -1;  // after a short read the stream's position is not trusted
    return got;
}

bool StreamedFile::LoadTail() {
    if (m_tailLoaded) return true;
    // ReadFile reads at m_pos and advances it, so the caller's position is saved and put back,
    // also when the read fails.
    const int64_t pos = m_pos;
    std::vector<char> tail(static_cast<size_t>(m_size - m_tailFrom));
    m_pos = m_tailFrom;
    const size_t got = ReadFile(tail.data(), tail.size());
    m_pos = pos;
    if (got != tail.size()) return false;
    m_tail = std::move(tail);
    m_tailLoaded = true;
    return true;
}

int StreamedFile::Seek(int64_t offset, int whence) {
    int64_t base = 0;
    if (whence == SEEK_CUR) {
        base = m_pos;
    } else if (whence == SEEK_END) {
        base = m_size;
    } else if (whence != SEEK_SET) {
        return -1;
    }
    // Tested before adding, so the sum cannot overflow. A position past the end is accepted, and
    // Read returns 0 there.
    if (offset < -base || offset > std::numeric_limits<int64_t>::max() - base) return -1;
    m_pos = base + offset;
    return 0;
}

}  // namespace engine

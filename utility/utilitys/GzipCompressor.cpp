/*
 * Packs text into gzip and unpacks it again by driving zlib streams through a small fixed buffer
 * on the stack. Compress and Decompress own a local vector and hand it to the Impl methods, which
 * append to whatever their vector already holds. Both loops feed the input in slices and drain the
 * output chunk by chunk. The unpacking loop also checks a size cap before each append and restarts
 * zlib for each further member. Errors leave as GzipError, while guard objects release the zlib
 * state.
 */
#include "utility/utilitys/GzipCompressor.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <string>

#include "utility/utilitys/Utf8.h"

namespace QuillbeamGames {

namespace {

// Window bits for the gzip wrapper (15 + 16) in zlib.
constexpr int kGzipWindowBits = 15 + 16;
constexpr int kMemLevel = 8;
// zlib counts input in 32-bit units; larger buffers are fed in slices of this size.
constexpr size_t kMaxSlice = size_t{1} << 30;

// Prefers the stream's own message, which is more specific than the general text for the code. It
// returns a copy, so the text outlives the stream that a guard ends while the exception unwinds.
std::string ZlibMessage(const z_stream& z, int code, const char* fallback) {
    if (z.msg != nullptr) return z.msg;
    const char* text = zError(code);
    return text != nullptr ? text : fallback;
}

// Ends the zlib stream on every path.
struct DeflateGuard {
    z_stream& z;
    ~DeflateGuard() { deflateEnd(&z); }
};
struct InflateGuard {
    z_stream& z;
    ~InflateGuard() { inflateEnd(&z); }
};

}  // namespace

void GzipCompressor::CompressImpl(std::vector<uint8_t>& stream, std::span<const uint8_t> rawData) {
    // Zeroed fields matter here: null allocator pointers make zlib use its default allocation
    // functions.
    z_stream z{};
    int rc = deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kMemLevel,
                          Z_DEFAULT_STRATEGY);
    if (rc != Z_OK)
        throw GzipError("gzip: cannot start the compressor: " + ZlibMessage(z, rc, "init failed"));
    // Declared only after a successful init, so the guard never ends a stream that was not set up.
    DeflateGuard guard{z};

    std::array<uint8_t, kChunkSize> out{};
    size_t offset = 0;
    for (;;) {
        size_t slice = std::min(rawData.size() - offset, kMaxSlice);
        z.next_in = const_cast<Bytef*>(rawData.data() + offset);
        z.avail_in = static_cast<uInt>(slice);
        offset += slice;
        // Z_FINISH goes with the last slice only. Empty input reaches it on the first pass and
        // still yields a complete member.
        const int flush = offset == rawData.size() ? Z_FINISH : Z_NO_FLUSH;
        // A completely filled buffer may mean that deflate holds more output, so it is called
        // again with the same flush value until some room is left over.
        do {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            rc = deflate(&z, flush);
            // Z_BUF_ERROR is deliberately not treated as a failure: it can follow when the
            // previous call filled the buffer exactly and nothing is left to write.
            if (rc == Z_STREAM_ERROR)
                throw GzipError("gzip: compressor failed: " + ZlibMessage(z, rc, "stream error"));
            stream.insert(stream.end(), out.data(), out.data() + (out.size() - z.avail_out));
        } while (z.avail_out == 0);
        if (flush == Z_FINISH) break;
    }
    if (rc != Z_STREAM_END) throw GzipError("gzip: compressor did not finish the stream");
}

void GzipCompressor::DecompressImpl(std::vector<uint8_t>& stream,
                                    std::span<const uint8_t> compressedData,
                                    size_t maxOutputBytes) {
    if (compressedData.empty())
        throw GzipError("gzip: no data (an empty input is not a gzip member)");
    const size_t start = stream.size();
    // The largest capacity the stream may reach: its size at the call plus the cap.
    const size_t limit = maxOutputBytes > SIZE_MAX - start ? SIZE_MAX : start + maxOutputBytes;
    auto append = [&](const uint8_t* bytes, size_t count) {
        const size_t written = stream.size() - start;
        // Written never exceeds the cap, so this subtraction cannot wrap, whereas adding count
        // first could. With a cap of 5000 and 4096 bytes written, a chunk of 1000 exceeds the
        // remaining 904 and throws, leaving the 4096 in place.
        if (count > maxOutputBytes - written) {
            throw GzipError("gzip: the uncompressed data is larger than the cap of " +
                            std::to_string(maxOutputBytes) + " bytes");
        }
        const size_t needed = stream.size() + count;
        if (needed > stream.capacity()) {
            // Doubling, but never past the cap; past a quarter of it, straight to the cap. The
            // last step thus copies at most a quarter of the cap, and the pages of the reserved
            // rest are only taken as they are written: a bomb costs about the cap in memory.
            size_t grown = stream.capacity() > limit / 2 ? limit : stream.capacity() * 2;
            // With an empty stream and a cap of 64 MiB, doubling is kept up to 16 MiB; the next
            // step would be 32 MiB and goes to 64 MiB instead.
            if (grown > start + maxOutputBytes / 4) grown = limit;
            // Taking at least needed covers the first chunk, when doubling a capacity of 0 still
            // gives 0.
            stream.reserve(std::min(limit, std::max(needed, grown)));
        }
        stream.insert(stream.end(), bytes, bytes + count);
    };

    z_stream z{};
    int rc = inflateInit2(&z, kGzipWindowBits);
    if (rc != Z_OK)
        throw GzipError("gzip: cannot start the decompressor: " +
                        ZlibMessage(z, rc, "init failed"));
    InflateGuard guard{z};

    std::array<uint8_t, kChunkSize> buffer{};
    size_t offset = 0;
    bool memberEnded = false;
    for (;;) {
        // The refill comes before the memberEnded test, so a member that ends exactly at a slice
        // boundary is not mistaken for the end of the data.
        if (z.avail_in == 0 && offset < compressedData.size()) {
            size_t slice = std::min(compressedData.size() - offset, kMaxSlice);
            z.next_in = const_cast<Bytef*>(compressedData.data() + offset);
            z.avail_in = static_cast<uInt>(slice);
            offset += slice;
        }
        if (memberEnded) {
            if (z.avail_in == 0) return;  // every member read, nothing left
            // The reset leaves next_in and avail_in alone, so reading goes on right behind the
            // finished member. Trailing bytes that do not form another gzip member therefore end
            // in an error.
            rc = inflateReset(&z);
            if (rc != Z_OK) throw GzipError("gzip: cannot restart the decompressor");
            memberEnded = false;
        }
        z.next_out = buffer.data();
        z.avail_out = static_cast<uInt>(buffer.size());
        rc = inflate(&z, Z_NO_FLUSH);
        size_t produced = buffer.size() - z.avail_out;
        switch (rc) {
            case Z_OK:
            case Z_STREAM_END:
                break;
            case Z_BUF_ERROR:
                // No progress possible: all input consumed before the member's trailer.
                if (produced == 0 && z.avail_in == 0 && offset == compressedData.size()) {
                    throw GzipError("gzip: unexpected end of data (truncated member)");
                }
                break;
            case Z_NEED_DICT:
                throw GzipError("gzip: deflate data needs a preset dictionary");
            case Z_MEM_ERROR:
                throw GzipError("gzip: out of memory");
            default:
                throw GzipError("gzip: " + ZlibMessage(z, rc, "corrupt data"));
        }
        // Appending before the truncation check below keeps the bytes of a cut-off member in the
        // stream even though the call then throws.
        if (produced > 0) append(buffer.data(), produced);
        if (rc == Z_STREAM_END) {
            memberEnded = true;
        } else if (z.avail_in == 0 && offset == compressedData.size() && z.avail_out != 0) {
            // Spare output room shows that inflate held nothing back, so the member was cut short.
            // A full buffer gets another pass instead, as more output may be waiting.
            throw GzipError("gzip: unexpected end of data (truncated member)");
        }
    }
}

std::vector<uint8_t> GzipCompressor::Compress(std::string_view rawString) {
    std::vector<uint8_t> stream;
    CompressImpl(stream, std::span<const uint8_t>(
                             reinterpret_cast<const uint8_t*>(rawString.data()), rawString.size()));
    return stream;
}

std::string GzipCompressor::Decompress(std::span<const uint8_t> compressedData,
                                       size_t maxOutputBytes) {
    std::vector<uint8_t> stream;
    DecompressImpl(stream, compressedData, maxOutputBytes);
    // Decoding waits for the whole output, so a UTF-8 sequence split across two chunks is still
    // read as one character.
    return Utf8::DecodeLossy(stream);
}

}  // namespace QuillbeamGames

#pragma once
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace QuillbeamGames {

// A failure of the gzip machinery: bad header, corrupt deflate data, wrong checksum or length,
// truncated or empty input. The message names the cause.
class GzipError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Text to one gzip member (RFC 1952, deflate at the default level, no file name, time stamp 0)
// and back. Used for the cloud snapshot of the preferences. Stateless; any thread.
class GzipCompressor {
  public:
    // The UTF-8 bytes of the text (no byte-order mark) as one complete gzip member.
    static std::vector<uint8_t> Compress(std::string_view rawString);
    // Default cap on the uncompressed size of one Decompress call: 64 MiB.
    static constexpr size_t kDefaultMaxOutputBytes = size_t{64} << 20;

    // The uncompressed bytes decoded as UTF-8; invalid sequences become U+FFFD.
    // Throws GzipError when the bytes are not (complete, intact) gzip data, or when they inflate
    // to more than maxOutputBytes; no partial text. Concatenated members are read one after
    // another, as RFC 1952 allows; the cap counts all of them together.
    static std::string Decompress(std::span<const uint8_t> compressedData,
                                  size_t maxOutputBytes = kDefaultMaxOutputBytes);

    // Appends the gzip member of rawData to stream.
    static void CompressImpl(std::vector<uint8_t>& stream, std::span<const uint8_t> rawData);
    // Appends the uncompressed bytes of compressedData to stream, read in chunks of kChunkSize.
    // At most maxOutputBytes are appended: a chunk that would pass the cap throws GzipError
    // before anything is allocated for it, and the stream's capacity grows no further than the
    // cap past its size at the call. On a GzipError the stream keeps what had been appended
    // before the failure.
    static void DecompressImpl(std::vector<uint8_t>& stream,
                               std::span<const uint8_t> compressedData,
                               size_t maxOutputBytes = kDefaultMaxOutputBytes);

    static constexpr size_t kChunkSize = 4096;
};

}  // namespace QuillbeamGames

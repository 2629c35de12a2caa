/*
 * Checks GzipCompressor from both sides: that what it writes is a well-formed gzip member, and
 * that it reads members from other writers, rejects damaged ones and stops at a size cap. The
 * helpers at the top build the inputs. Some call zlib directly, so reading is also tested on
 * streams that Compress did not make. Failure tests match the text of the GzipError as well as its
 * type, so a changed message breaks them. Each test builds its own data and shares no state with
 * the others.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "utility/utilitys/GzipCompressor.h"

using QuillbeamGames::GzipCompressor;
using QuillbeamGames::GzipError;

namespace {

// Reads four bytes with the lowest first, as gzip stores its trailer. The caller must make sure
// that at + 3 is inside the vector, since nothing is checked here. Each byte is widened to 32 bits
// before the shift, because a plain byte would become a signed int and a top byte of 0x80 or more
// would not fit after << 24.
uint32_t ReadLe32(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// The inverse of ReadLe32: 0x12345678 is appended as 78 56 34 12.
void AppendLe32(std::vector<uint8_t>& bytes, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Text that does not compress well, from a fixed linear congruential sequence.
std::string NoiseText(size_t length) {
    std::string s;
    uint32_t x = 12345u;
    for (size_t i = 0; i < length; ++i) {
        // Unsigned arithmetic wraps modulo 2^32 by definition, so the sequence is the same on
        // every platform.
        x = x * 1103515245u + 12345u;
        // The higher bits are used because the low bits of such a sequence repeat quickly. The
        // remainder 0 to 89 added to '!' (33) gives codes 33 to 122, all printable ASCII.
        s.push_back(static_cast<char>('!' + (x >> 16) % 90));
    }
    return s;
}

// A gzip member written by hand the way other writers do it: a file name, an extra field and a
// time stamp in the header, raw deflate data, then CRC-32 and length.
std::vector<uint8_t> ForeignGzip(const std::string& payload) {
    // ID1 ID2 CM FLG(FEXTRA|FNAME) MTIME(4) XFL OS, then XLEN = 4 and the extra bytes.
    const uint8_t header[] = {0x1f, 0x8b, 8, 0x04 | 0x08, 0x78, 0x56, 0x34, 0x12,
                              0,    255,  4, 0,           'a',  'b',  'c',  'd'};
    std::vector<uint8_t> out;
    for (uint8_t b : header) out.push_back(b);
    // Iterating a std::string leaves out the literal's terminating zero, which is why the next
    // line has to add it.
    for (char ch : std::string("snapshot.json")) out.push_back(static_cast<uint8_t>(ch));
    out.push_back(0);  // FNAME terminator
    z_stream z{};
    // Negative window bits ask zlib for raw deflate data with no wrapper. The header is already in
    // place and the trailer is added below, so a wrapper from zlib would corrupt the member.
    EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY), Z_OK);
    // The buffer has to hold the whole result, as deflate is called just once. With too little
    // room it would return Z_OK instead of the Z_STREAM_END expected below.
    std::vector<uint8_t> buffer(compressBound(static_cast<uLong>(payload.size())) + 64);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(payload.data()));
    z.avail_in = static_cast<uInt>(payload.size());
    z.next_out = buffer.data();
    z.avail_out = static_cast<uInt>(buffer.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.insert(out.end(), buffer.data(), buffer.data() + z.total_out);
    deflateEnd(&z);
    // The trailer describes the uncompressed payload, not the deflate data, and the CRC comes
    // before the length.
    AppendLe32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(payload.data()),
                                                static_cast<uInt>(payload.size()))));
    AppendLe32(out, static_cast<uint32_t>(payload.size()));
    return out;
}

// A gzip member of `length` zero bytes, deflated from a small buffer fed again and again, so a
// bomb many times the cap is made without ever holding its payload.
std::vector<uint8_t> ZerosGzip(size_t length) {
    z_stream z{};
    // Adding 16 to the window bits makes zlib write the gzip header and trailer itself.
    EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY), Z_OK);
    const std::vector<uint8_t> zeros(64 * 1024, 0);
    std::vector<uint8_t> out;
    uint8_t buffer[16 * 1024];
    size_t left = length;
    int rc = Z_OK;
    // The body runs before the test, so a length of 0 still gets one call with Z_FINISH and yields
    // a valid member with an empty payload.
    do {
        const size_t slice = std::min(left, zeros.size());
        left -= slice;
        // Every slice starts at the front of the same block, since all its bytes are equal.
        z.next_in = const_cast<Bytef*>(zeros.data());
        z.avail_in = static_cast<uInt>(slice);
        // Z_FINISH may go only with the last slice, because it ends the stream. For 5001 bytes the
        // first slice is already the last: left drops to 0 at once.
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        // A completely filled buffer means zlib may hold more output, so deflate is called again
        // until it leaves some room. Moving on earlier would drop input that is not yet consumed,
        // because next_in is reset for the next slice.
        do {
            z.next_out = buffer;
            z.avail_out = sizeof buffer;
            rc = deflate(&z, flush);
            out.insert(out.end(), buffer, buffer + (sizeof buffer - z.avail_out));
        } while (z.avail_out == 0);
    } while (left > 0);
    EXPECT_EQ(rc, Z_STREAM_END);
    deflateEnd(&z);
    return out;
}

// A copy with one byte changed; `at` counts from the front.
std::vector<uint8_t> WithByteFlipped(const std::vector<uint8_t>& bytes, size_t at, uint8_t mask) {
    // Works on a copy so that one good member can serve several damaged variants. An offset past
    // the end throws through at() instead of touching other memory.
    std::vector<uint8_t> copy = bytes;
    copy.at(at) = static_cast<uint8_t>(copy.at(at) ^ mask);
    return copy;
}

// Turns the outcome into a string: the GzipError text, or "no error" when decompression succeeds.
// Exceptions of other types pass through and fail the test.
std::string DecompressError(const std::vector<uint8_t>& bytes) {
    try {
        GzipCompressor::Decompress(bytes);
    } catch (const GzipError& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace

TEST(GzipCompressor, RoundTripsAnyText) {
    // The last sample gives its length of 10 explicitly, because a string built from the bare
    // literal would end at the embedded zero and test only "nul".
    const std::string samples[] = {
        "",
        "a",
        "{\"TimeStamp\":1700000000,\"intData\":{\"Coins\":250},\"stringData\":{},\"boolData\":{"
        "\"IsMusicMute\":true}}",
        "\xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80 \xF0\x9D\x84\x9E caf\xC3\xA9",
        std::string(100000, 'x'),
        NoiseText(20000),
        std::string("nul\0inside", 10),
    };
    for (const std::string& s : samples) {
        std::vector<uint8_t> packed = GzipCompressor::Compress(s);
        EXPECT_EQ(GzipCompressor::Decompress(packed), s) << "length " << s.size();
    }
}

TEST(GzipCompressor, WritesOneCompleteMemberWithHeaderChecksumAndLength) {
    const std::string text = "hello, gzip";
    std::vector<uint8_t> packed = GzipCompressor::Compress(text);
    // A header of 10 bytes and a trailer of 8 are the least a member can have. ASSERT stops the
    // test here, so the indexing below cannot run outside the vector.
    ASSERT_GE(packed.size(), 18u);
    EXPECT_EQ(packed[0], 0x1f);
    EXPECT_EQ(packed[1], 0x8b);
    EXPECT_EQ(packed[2], 8) << "deflate";
    EXPECT_EQ(packed[3] & 0x08, 0) << "no file name";
    uint32_t crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
    EXPECT_EQ(ReadLe32(packed, packed.size() - 8), crc);
    EXPECT_EQ(ReadLe32(packed, packed.size() - 4), text.size());
    // Compressing twice must give equal bytes, so nothing that varies between calls, such as the
    // current time, may enter the header.
    EXPECT_EQ(GzipCompressor::Compress(text), packed) << "the output is deterministic";
}

TEST(GzipCompressor, CompressesTheEmptyTextToAMemberWithAnEmptyPayload) {
    std::vector<uint8_t> packed = GzipCompressor::Compress("");
    ASSERT_GE(packed.size(), 18u);
    EXPECT_EQ(packed[0], 0x1f);
    EXPECT_EQ(packed[1], 0x8b);
    EXPECT_EQ(ReadLe32(packed, packed.size() - 8), 0u) << "CRC of nothing";
    EXPECT_EQ(ReadLe32(packed, packed.size() - 4), 0u) << "length";
    EXPECT_EQ(GzipCompressor::Decompress(packed), "");
}

TEST(GzipCompressor, ReadsAPayloadLargerThanOneChunkWholeAndInOrder) {
    // The extra 17 bytes make the length no multiple of the chunk size, so the last chunk is a
    // partial one. Noise makes swapped or repeated chunks show up in the comparison, which a run
    // of equal characters would hide.
    std::string text = NoiseText(3 * GzipCompressor::kChunkSize + 17);
    // The marker byte shows that DecompressImpl appends to the vector and does not clear it first.
    std::vector<uint8_t> out = {'>'};
    GzipCompressor::DecompressImpl(out, GzipCompressor::Compress(text));
    ASSERT_EQ(out.size(), text.size() + 1) << "appended after what the stream held";
    EXPECT_EQ(std::string(out.begin() + 1, out.end()), text);
}

TEST(GzipCompressor, ReadsMembersFromOtherWritersAndConcatenatedMembers) {
    EXPECT_EQ(GzipCompressor::Decompress(ForeignGzip("from elsewhere \xC3\xA9")),
              "from elsewhere \xC3\xA9");
    // Gzip allows members to follow one another directly, and their payloads are joined. The
    // second one has optional header fields, so they must also be skipped when a member is not the
    // first.
    std::vector<uint8_t> both = GzipCompressor::Compress("first,");
    std::vector<uint8_t> second = ForeignGzip("second");
    both.insert(both.end(), second.begin(), second.end());
    EXPECT_EQ(GzipCompressor::Decompress(both), "first,second");
}

TEST(GzipCompressor, FailsWithTheCauseOnBytesThatAreNotIntactGzip) {
    std::vector<uint8_t> good = GzipCompressor::Compress(NoiseText(500));

    ASSERT_GT(good.size(), 20u);
    std::vector<uint8_t> badCrc = WithByteFlipped(good, good.size() - 8, 0xFF);
    // The last byte is the highest of the length field, so flipping its lowest bit adds 2^24: a
    // stored 500 becomes 16777716. The CRC stays correct, which isolates the length check.
    std::vector<uint8_t> badLength = WithByteFlipped(good, good.size() - 1, 0x01);
    // Removing 5 of the 8 trailer bytes leaves complete deflate data but only three bytes of the
    // CRC.
    std::vector<uint8_t> truncated(good.begin(), good.end() - 5);
    std::vector<uint8_t> headerOnly(good.begin(), good.begin() + 10);
    // First deflate byte made 0xFF: block type bits 11, the reserved (invalid) type.
    std::vector<uint8_t> corrupt = WithByteFlipped(good, 10, static_cast<uint8_t>(~good.at(10)));
    // XOR with the complement of a byte gives 0xFF whatever it was. Offset 10 is the first deflate
    // byte only while Compress writes no optional header fields.
    ASSERT_EQ(corrupt[10], 0xFF);
    // Bytes after a complete member are read as the start of another one, so this case expects the
    // header error.
    std::vector<uint8_t> trailing = good;
    for (char ch : std::string("xyz")) trailing.push_back(static_cast<uint8_t>(ch));
    const std::string plain = "{\"not\":\"gzip\"}";

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* messagePart;
    };
    const Case cases[] = {
        {"plain text", std::vector<uint8_t>(plain.begin(), plain.end()), "incorrect header check"},
        {"empty", {}, "no data"},
        {"wrong checksum", badCrc, "incorrect data check"},
        {"wrong length", badLength, "incorrect length check"},
        {"truncated trailer", truncated, "unexpected end"},
        {"header only", headerOnly, "unexpected end"},
        {"corrupt deflate data", corrupt, "invalid block type"},
        {"garbage after the member", trailing, "incorrect header check"},
    };
    for (const Case& c : cases) {
        std::string message = DecompressError(c.bytes);
        EXPECT_NE(message, "no error") << c.name;
        EXPECT_NE(message.find(c.messagePart), std::string::npos) << c.name << ": " << message;
        // A match at position 0 is required, so the prefix must open the message and not merely
        // occur in it.
        EXPECT_EQ(message.rfind("gzip: ", 0), 0u) << c.name << ": " << message;
    }
}

TEST(GzipCompressor, DecodesAnInvalidUtf8PayloadWithReplacementCharacters) {
    std::string payload =
        "\xEF\xBB\xBF"
        "ok \xFF end";
    // The lone 0xFF is not valid UTF-8 and comes back as U+FFFD, encoded EF BF BD. The byte order
    // mark at the front is kept, not stripped.
    EXPECT_EQ(GzipCompressor::Decompress(ForeignGzip(payload)),
              "\xEF\xBB\xBF"
              "ok \xEF\xBF\xBD end");
}

TEST(GzipCompressor, RefusesABombPastTheCapWithoutTakingMoreMemoryThanTheCap) {
    constexpr size_t kCap = size_t{1} << 20;
    // 16 MiB of zeros in about 16 KiB: a thousand to one, sixteen times the cap.
    const std::vector<uint8_t> bomb = ZerosGzip(size_t{16} << 20);
    // Confirms that the input really is tiny, under 32 KiB for 16 MiB of output, so its own size
    // cannot be the reason for the refusal.
    ASSERT_LT(bomb.size(), size_t{32} << 10);

    std::vector<uint8_t> out = {'>'};
    try {
        GzipCompressor::DecompressImpl(out, bomb, kCap);
        FAIL() << "the bomb was inflated";
    } catch (const GzipError& e) {
        EXPECT_STREQ(e.what(),
                     "gzip: the uncompressed data is larger than the cap of 1048576 bytes");
    }
    // What had been appended stays, and the buffer never grew past the cap.
    EXPECT_LE(out.size(), kCap + 1);
    // Capacity is checked as well as size, because a vector that grows by doubling could reserve
    // more than the cap while its size stays within it. The extra 1 is the marker byte, which was
    // there before and does not count towards the cap.
    EXPECT_LE(out.capacity(), kCap + 1);
    EXPECT_EQ(out.front(), '>');
    EXPECT_THROW(GzipCompressor::Decompress(bomb, kCap), GzipError);
}

TEST(GzipCompressor, TheCapCountsEveryMemberAndAdmitsAPayloadOfExactlyItsSize) {
    constexpr size_t kCap = 10000;
    // The members hold 5001 and 5000 bytes. Each is below the cap of 10000, and only their sum of
    // 10001 exceeds it, so a count restarted for each member would let them through.
    std::vector<uint8_t> twoHalves = ZerosGzip(kCap / 2 + 1);
    const std::vector<uint8_t> second = ZerosGzip(kCap / 2);
    twoHalves.insert(twoHalves.end(), second.begin(), second.end());
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool refused;
    };
    const Case cases[] = {
        {"exactly the cap", ZerosGzip(kCap), false},
        {"one byte past the cap", ZerosGzip(kCap + 1), true},
        {"two members together past the cap", twoHalves, true},
        {"empty payload", ZerosGzip(0), false},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> out;
        bool refused = false;
        try {
            GzipCompressor::DecompressImpl(out, c.bytes, kCap);
        } catch (const GzipError& e) {
            refused = true;
            EXPECT_NE(std::string(e.what()).find("larger than the cap of 10000 bytes"),
                      std::string::npos)
                << c.name;
        }
        EXPECT_EQ(refused, c.refused) << c.name;
        EXPECT_LE(out.size(), kCap) << c.name;
    }
}

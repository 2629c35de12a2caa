/*
 * Hashes, signs, compares and encodes byte strings for the authentication layer, using OpenSSL for
 * the digests and its own code for URL-safe base 64. The functions share only constant tables.
 * HmacSha256 returns raw bytes, which need an encoding such as Base64UrlEncode before they can
 * travel as text.
 */
#include "engine/auth/AuthDigest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

#include <array>

namespace engine {

namespace {
constexpr char kHex[] = "0123456789abcdef";
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The inverse of kAlphabet, so the two must change together; -1 marks a character outside it,
// including the padding sign '='.
int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}
}  // namespace

std::string AuthDigest::Sha256Hex(std::string_view data) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest.data());
    std::string hex;
    hex.reserve(digest.size() * 2);
    for (unsigned char byte : digest) {
        hex.push_back(kHex[byte >> 4]);
        hex.push_back(kHex[byte & 0xf]);
    }
    return hex;
}

std::string AuthDigest::HmacSha256(std::string_view key, std::string_view data) {
    // The buffer has room for OpenSSL's largest digest; HMAC sets `length` to the bytes actually
    // written. The result may contain zero bytes, so its length must travel with it.
    std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(data.data()), data.size(), mac.data(), &length);
    return std::string(reinterpret_cast<const char*>(mac.data()), length);
}

// Differences are gathered over the whole text with no early exit; only unequal lengths return at
// once.
bool AuthDigest::SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

std::string AuthDigest::Base64UrlEncode(std::string_view bytes) {
    std::string text;
    // The exact length without padding: 1, 2 and 3 bytes give 2, 3 and 4 characters.
    text.reserve((bytes.size() * 4 + 2) / 3);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t n = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8) |
                     uint32_t(uint8_t(bytes[i + 2]));
        text.push_back(kAlphabet[(n >> 18) & 63]);
        text.push_back(kAlphabet[(n >> 12) & 63]);
        text.push_back(kAlphabet[(n >> 6) & 63]);
        text.push_back(kAlphabet[n & 63]);
    }
    size_t rest = bytes.size() - i;
    if (rest == 1) {
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
        text.push_back(kAlphabet[(n >> 18) & 63]);
        text.push_back(kAlphabet[(n >> 12) & 63]);
    } else if (rest == 2) {
        uint32_t n = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8);
        text.push_back(kAlphabet[(n >> 18) & 63]);
        text.push_back(kAlphabet[(n >> 12) & 63]);
        text.push_back(kAlphabet[(n >> 6) & 63]);
    }
    return text;
}

// Leaves `bytes` untouched on failure. Empty text decodes to an empty string.
bool AuthDigest::Base64UrlDecode(std::string_view text, std::string& bytes) {
    // One character left over from the groups of four holds 6 bits, too few for a byte.
    if (text.size() % 4 == 1) return false;
    std::string out;
    out.reserve(text.size() * 3 / 4);
    uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        int value = Sextet(c);
        if (value < 0) return false;
        buffer = (buffer << 6) | uint32_t(value);
        bits += 6;
        // At most 12 bits are pending here, so older bits shifted out of the top of `buffer` have
        // already been written. "QQ" gives 12 bits: the byte 0x41 and four zero bits; "QR" leaves
        // 0001 and is refused below.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xff));
        }
    }
    // The bits left over must be zero: one text per byte string.
    if (bits > 0 && (buffer & ((1u << bits) - 1)) != 0) return false;
    bytes = std::move(out);
    return true;
}

}  // namespace engine

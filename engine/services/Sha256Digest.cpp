/*
 * Hashes the bytes in one call and spells the digest out as text; the text overload only views its
 * characters as bytes, so both give the same digest for the same content.
 */
#include "engine/services/Sha256Digest.h"

#include <openssl/sha.h>

namespace engine {

std::string Sha256Digest::Hex(std::span<const uint8_t> bytes) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(bytes.data(), bytes.size(), digest);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * SHA256_DIGEST_LENGTH);
    for (unsigned char b : digest) {
        // High half first: the byte 0xA7 gives "a" and then "7".
        hex += kDigits[b >> 4];
        hex += kDigits[b & 15];
    }
    return hex;
}

std::string Sha256Digest::Hex(std::string_view text) {
    return Hex(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace engine

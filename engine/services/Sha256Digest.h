#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// SHA-256 (OpenSSL) as 64 lower-case hexadecimal digits.
class Sha256Digest {
  public:
    static std::string Hex(std::span<const uint8_t> bytes);
    static std::string Hex(std::string_view text);
};

}  // namespace engine

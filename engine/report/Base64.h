#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Standard Base64 (RFC 4648 alphabet, with padding) of raw bytes: the report client's
// screenshots, thumbnail and attachments travel as such text inside the report's JSON.
class Base64 {
  public:
    static std::string Encode(std::span<const uint8_t> bytes);
    static std::string Encode(std::string_view bytes);
    // The bytes of `text`, or nothing when it is not Base64 (a character outside the alphabet,
    // a length that is no multiple of four, padding inside the text).
    static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};

}  // namespace engine

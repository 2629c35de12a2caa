#pragma once
#include <string>
#include <string_view>

namespace engine {

// The digests the authentication layer signs and checks with (OpenSSL). Any thread.
class AuthDigest {
  public:
    // SHA-256 of `data` as 64 lower-case hexadecimal digits.
    static std::string Sha256Hex(std::string_view data);
    // HMAC-SHA256 of `data` under `key`: the 32 raw bytes.
    static std::string HmacSha256(std::string_view key, std::string_view data);
    // Whether two texts are equal, in a time that does not depend on where they differ.
    static bool SameText(std::string_view a, std::string_view b);

    // URL-safe base 64 without padding, and back (nothing for text that is not that).
    static std::string Base64UrlEncode(std::string_view bytes);
    static bool Base64UrlDecode(std::string_view text, std::string& bytes);
};

}  // namespace engine

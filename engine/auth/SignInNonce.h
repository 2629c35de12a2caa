#pragma once
#include <string>

namespace engine {

// A nonce for one sign-in attempt: the raw text goes into the credential, its SHA-256 (lower-case
// hexadecimal) to the provider, whose identity token carries it back. A fresh one per attempt,
// so a token caught from another attempt cannot be replayed. Never logged.
struct SignInNonce {
    std::string raw;
    std::string hashed;

    // 32 characters of [0-9A-Za-z._-] drawn from the engine's random source (engine::Random).
    static SignInNonce Fresh();
};

}  // namespace engine

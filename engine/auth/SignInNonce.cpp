/*
 * Draws a random 32-character text and stores its SHA-256 digest beside it, so both halves of a
 * nonce come from one draw.
 */
#include "engine/auth/SignInNonce.h"

#include <random>

#include "engine/Random.h"
#include "engine/auth/AuthDigest.h"

namespace engine {

SignInNonce SignInNonce::Fresh() {
    static constexpr char kCharacters[] =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-._";
    // Leaves out the terminating NUL: 65 characters remain, so the drawn index runs from 0 to 64.
    constexpr size_t kCount = sizeof(kCharacters) - 1;
    std::uniform_int_distribution<size_t> pick(0, kCount - 1);
    SignInNonce nonce;
    nonce.raw.reserve(32);
    for (int i = 0; i < 32; ++i) nonce.raw.push_back(kCharacters[pick(Random::Engine())]);
    nonce.hashed = AuthDigest::Sha256Hex(nonce.raw);
    return nonce;
}

}  // namespace engine

// The offline authentication's per-credential work: signing a provider's token and checking
// its signature and claims (HMAC-SHA256 and the claims' JSON), and the nonce's SHA-256.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/auth/AuthDigest.h"
#include "engine/auth/CredentialToken.h"

namespace {

// Times three pieces of sign-in work separately, all on fixed inputs. Signing builds its claims
// before the loop, so only Sign is measured. Verifying signs one token up front with the same key
// and checks that token again in every iteration. The nonce hash runs over the same 32-character
// text whose digest the sample claims carry.
engine::CredentialToken::Claims SampleClaims() {
    return {"apple.com",
            "rider",
            "player",
            "player",
            1'700'000'000,
            1'700'003'600,
            engine::AuthDigest::Sha256Hex("0123456789abcdefghijklmnopqrstuv")};
}

const std::string kKey(32, '\x5a');

void BM_CredentialTokenSign(benchmark::State& state) {
    const auto claims = SampleClaims();
    for (auto _ : state) benchmark::DoNotOptimize(engine::CredentialToken::Sign(claims, kKey));
}
BENCHMARK(BM_CredentialTokenSign);

void BM_CredentialTokenVerify(benchmark::State& state) {
    const std::string token = engine::CredentialToken::Sign(SampleClaims(), kKey);
    for (auto _ : state) {
        auto claims = engine::CredentialToken::Verify(token, kKey);
        benchmark::DoNotOptimize(claims);
        // An empty result means the token was refused; a refusal may end early, so its time must
        // not pass for the cost of a full check.
        if (!claims) state.SkipWithError("the token did not verify");
    }
}
BENCHMARK(BM_CredentialTokenVerify);

void BM_NonceSha256(benchmark::State& state) {
    const std::string nonce = "0123456789abcdefghijklmnopqrstuv";
    for (auto _ : state) benchmark::DoNotOptimize(engine::AuthDigest::Sha256Hex(nonce));
}
BENCHMARK(BM_NonceSha256);

}  // namespace

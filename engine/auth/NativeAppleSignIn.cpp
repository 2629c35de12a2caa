/*
 * Runs one Apple sign-in attempt and hands back an outcome holding a credential or an error. The
 * hashed nonce goes out with the request while the raw one waits in the callback, because the
 * credential needs it to match the hash in the returned token. No state outlives the attempt.
 */
#include "engine/auth/NativeAppleSignIn.h"

#include <utility>

#include "engine/auth/AuthProviderIds.h"
#include "engine/auth/SignInNonce.h"

namespace engine {

namespace {
std::string Text(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}
}  // namespace

void NativeAppleSignIn::Start(IAppleSignIn& signIn, Callback done) {
    SignInNonce nonce = SignInNonce::Fresh();
    auto options = AppleLoginOptions::IncludeFullName | AppleLoginOptions::IncludeEmail;
    // Moving `raw` leaves `hashed` intact, so the order in which the arguments are evaluated does
    // not matter.
    signIn.LoginWithAppleId(
        options, nonce.hashed,
        [raw = std::move(nonce.raw), done = std::move(done)](const AppleSignInResult& result) {
            if (!done) return;
            Outcome outcome;
            outcome.status = result.status;
            outcome.error = result.error;
            if (result.status == AuthStatus::Succeeded) {
                // A success without a token is turned into a fault, as no credential can be built
                // from it. An empty authorization code is passed on as empty text.
                if (result.identityToken.empty()) {
                    outcome.status = AuthStatus::Faulted;
                    outcome.error = "the Apple sign-in gave no identity token";
                } else {
                    outcome.credential =
                        AuthCredential::OAuth(AuthProviderIds::kApple, Text(result.identityToken),
                                              raw, Text(result.authorizationCode));
                }
            }
            done(outcome);
        });
}

}  // namespace engine

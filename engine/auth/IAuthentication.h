#pragma once
#include <optional>

#include "engine/Event.h"
#include "engine/auth/AuthCredential.h"
#include "engine/auth/AuthResult.h"
#include "engine/auth/AuthUser.h"
#include "engine/auth/FederatedProvider.h"

namespace engine {

// The cloud authentication service as the game uses it: the current user (a sign-in the
// service kept from an earlier launch is current from the start), an event when the current
// user changes, sign-in and link with a provider's credential, a federated sign-in and
// sign-out.
//
// Threads: call from the main thread. Every answer runs on the main thread (handed over through
// MainThreadHandoff, so at the earliest when the main thread next drains it). When a sign-in
// changes the current user, CurrentUser() already is the new user and StateChanged() has been
// raised before the sign-in's callback runs, in the same hand-over.
class IAuthentication {
  public:
    virtual ~IAuthentication() = default;

    // The signed-in user, or none.
    virtual std::optional<AuthUser> CurrentUser() const = 0;
    // Raised on the main thread whenever CurrentUser() becomes another user or none (not when
    // a link adds a provider to the same user).
    virtual Event<>& StateChanged() = 0;

    // Signs in the account the credential's provider entry belongs to, creating an account
    // when no account has it. The credential is checked first (signature, audience, expiry,
    // nonce); a refused one ends Faulted and changes nothing.
    virtual void SignInWithCredential(const AuthCredential& credential, AuthCallback done) = 0;
    // Links the credential's provider to the current user. Faulted, with the current user kept,
    // when nobody is signed in, the credential is refused, or another account holds it.
    virtual void LinkWithCredential(const AuthCredential& credential, AuthCallback done) = 0;
    // Signs in through the service's own page of a provider (sign-in only, never a link).
    virtual void SignInWithProvider(const FederatedProvider& provider, AuthCallback done) = 0;
    // Forgets the signed-in user on this device; raises StateChanged() before it returns when
    // someone was signed in.
    virtual void SignOut() = 0;
};

}  // namespace engine

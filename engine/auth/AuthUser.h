#pragma once
#include <string>
#include <vector>

namespace engine {

// One provider linked to an account: its provider id (AuthProviderIds) and the user's id at
// that provider.
struct AuthProviderEntry {
    std::string providerId;
    std::string uid;
    std::string displayName;

    bool operator==(const AuthProviderEntry&) const = default;
};

// A user of the authentication service as the service last reported it: the account's id (the
// same on every device of the account), its display name and its linked providers in the order
// they were linked. Plain value; any thread.
struct AuthUser {
    std::string userId;
    std::string displayName;
    std::vector<AuthProviderEntry> providers;

    bool HasProvider(const std::string& providerId) const;
    bool operator==(const AuthUser&) const = default;
};

}  // namespace engine

#pragma once

namespace engine::AuthProviderIds {

// The provider ids the authentication service gives the entries of a user's linked providers
// (AuthProviderEntry::providerId) and takes in credentials and federated sign-ins.
inline constexpr const char* kApple = "apple.com";
inline constexpr const char* kGoogle = "google.com";
inline constexpr const char* kFacebook = "facebook.com";
// Not an authentication provider: the name under which LocalProviderScript scripts the offline
// game service's sign-in.
inline constexpr const char* kGameService = "gameservice";

}  // namespace engine::AuthProviderIds

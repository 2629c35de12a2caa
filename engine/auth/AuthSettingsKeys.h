#pragma once

namespace engine::SettingsKeys {

// The offline authentication's folder (its accounts and the local providers' keys), relative to
// the settings file's folder; "auth" in the data folder when missing. Two data folders whose
// settings name one folder are two devices of the same accounts.
inline constexpr const char* kAuthFolder = "auth.folder";
// The audience the providers' tokens are issued for and the service accepts (text; "rider").
inline constexpr const char* kAuthAudience = "auth.audience";
// The Google sign-in client's web client id (text).
inline constexpr const char* kAuthGoogleWebClientId = "auth.googleWebClientId";
// The owner-only file of the users' object-store keys (relative to the settings file's folder;
// LocalStoreKeys::kFileName in the auth folder when missing).
inline constexpr const char* kAuthStoreCredentials = "auth.storeCredentials";

}  // namespace engine::SettingsKeys

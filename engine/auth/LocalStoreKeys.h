#pragma once
#include <filesystem>

#include "engine/JsonNode.h"
#include "engine/auth/StoreCredentials.h"

namespace engine {

// Store keys from an owner-only credentials file, one entry per account:
//   {"<user id or account>": {"accessKey": "...", "secret": "..."}, ...}
// A user's entry is the one named by its user id, else the one named by its id at the provider
// it first signed in with (the local providers' account name, e.g. "player"). A file that the
// group or others may read or write is refused, saying so, before it is read. The file is read
// on every call, so keys written after start are found. Any thread.
//
// The offline default (the file in the auth folder, no deployment's own) provisions: a user
// without an entry (or with no file yet) gets keys of its own, an access key named after the
// user id and a secret of 32 bytes from the system's secure source, added to the file
// (owner-only, written aside and renamed). A deployment's file is only read.
class LocalStoreKeys : public IStoreKeys {
  public:
    static constexpr const char* kFileName = "store_credentials.json";

    explicit LocalStoreKeys(std::filesystem::path file, bool provision = false);
    Result<StoreCredentials> For(const AuthUser& user) const override;
    const std::filesystem::path& File() const { return m_file; }

  private:
    Result<StoreCredentials> Provision(const AuthUser& user, JsonNode document) const;

    std::filesystem::path m_file;
    bool m_provision = false;
};

}  // namespace engine

#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Result.h"
#include "engine/auth/AuthUser.h"

namespace engine {

// The offline authentication's accounts, one JSON file:
//   {"version": 1, "users": [{"id", "displayName", "providers": [{"providerId", "uid",
//   "displayName"}]}]}
// read whole and written through a sibling file renamed over it (StoreFile::WriteAtomically).
// Plain value; the caller serialises access.
class AuthRecords {
  public:
    static constexpr int kVersion = 1;

    // The records of `file`; none (an empty set) when it does not exist; Malformed, naming the
    // file and entry, when it is not a records file (it is then left as it is).
    static Result<AuthRecords> Read(const std::filesystem::path& file);
    Result<void> Write(const std::filesystem::path& file) const;

    const std::vector<AuthUser>& Users() const { return m_users; }
    const AuthUser* FindUser(const std::string& userId) const;
    // The account holding that provider entry (provider id and uid).
    const AuthUser* FindByProvider(const std::string& providerId, const std::string& uid) const;
    // Adds a user, or replaces the one of the same id.
    void Put(AuthUser user);

  private:
    std::vector<AuthUser> m_users;
};

}  // namespace engine

#pragma once
#include <string>

#include "engine/Result.h"
#include "engine/auth/AuthUser.h"

namespace engine {

// The object-store keys of one signed-in user: they reach that user's objects only. The
// access key may hold ":" (account and user name); the secret is never logged or put in a
// message.
struct StoreCredentials {
    std::string accessKey;
    std::string secret;
};

// Where a signed-in user's store keys come from. Any thread.
class IStoreKeys {
  public:
    virtual ~IStoreKeys() = default;
    // The keys of `user`, or why there are none (NotFound: no keys for this user; Refused: the
    // keys are kept where others can read them; Malformed: the file is not what it should be).
    virtual Result<StoreCredentials> For(const AuthUser& user) const = 0;
};

}  // namespace engine

#pragma once
#include <string>

namespace engine {

// The keys one signed-in user reaches the object store with: an access key (it may hold ":",
// as "account:user") and its secret. They reach that user's own bucket only. Never logged, and
// never written into a message.
struct ObjectStoreCredentials {
    std::string accessKey;
    std::string secret;

    bool empty() const { return accessKey.empty() || secret.empty(); }
};

}  // namespace engine

#pragma once
#include <filesystem>
#include <string>

#include "engine/Result.h"

namespace engine {

// The signing key of one offline provider: 32 random bytes (the system's secure source) kept,
// owner-only (0600, in a 0700 folder), at `<auth folder>/keys/<provider id>.key`. The provider
// issues its tokens with it and the service checks them with it. Made on first use (exclusively, so
// two devices starting together agree on one key); a key file others can read is refused. The key
// is never logged. Any thread.
class ProviderKeyFile {
  public:
    static std::filesystem::path PathFor(const std::filesystem::path& authFolder,
                                         const std::string& providerId);
    // The key, or why there is none (NotFound before the provider made it).
    static Result<std::string> Load(const std::filesystem::path& authFolder,
                                    const std::string& providerId);
    // The key, made when missing.
    static Result<std::string> LoadOrCreate(const std::filesystem::path& authFolder,
                                            const std::string& providerId);
};

}  // namespace engine

#pragma once
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A federated (OAuth) sign-in through the authentication service's own provider page: the
// provider id, the scopes asked for and custom parameters passed to the provider's page (e.g.
// "language").
struct FederatedProvider {
    std::string providerId;
    std::vector<std::string> scopes;
    std::vector<std::pair<std::string, std::string>> customParameters;
};

}  // namespace engine

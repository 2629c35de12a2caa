#pragma once
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The install-attribution service as the game reports to it: named events with text values.
// A failure to send is thrown (std::exception) for the caller to log. Main thread.
class IAttributionService {
  public:
    using Values = std::vector<std::pair<std::string, std::string>>;
    virtual ~IAttributionService() = default;
    // How the client names itself in messages.
    virtual std::string ClientName() const = 0;
    virtual void TrackEvent(const std::string& name, const Values& values) = 0;
};

}  // namespace engine

#pragma once
#include <functional>
#include <string>

#include "engine/Result.h"

namespace engine {

// One HTTP POST through libcurl, run to its end on the calling thread (the report client's
// worker). The result is the answer's status code, or why no answer came (no connection, the
// connection dropped, the time-out passed). Any thread.
class HttpPost {
  public:
    struct Request {
        std::string url;
        std::string contentType;
        std::string body;
        // Whole transfer, seconds.
        double timeoutSeconds = 30.0;
        // Called from the transfer's callback with the shares sent and received (0 to 1).
        std::function<void(float upload, float download)> progress;
    };

    static Result<long> Send(const Request& request);
    // Whether `url` is one this client posts to: http:// or https:// with a host.
    static bool IsHttpUrl(const std::string& url);
};

}  // namespace engine

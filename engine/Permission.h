#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The platform's run-time permissions ("android.permission.RECORD_AUDIO"...). A request asks the
// user and returns at once; the answer comes later, through HasUserAuthorizedPermission. The
// local default grants nothing and keeps every request; a platform bridge (or a test) installs
// its own handler. Main thread.
class Permission {
  public:
    using Handler = std::function<void(const std::string& permission)>;

    static void RequestUserPermission(const std::string& permission);
    static bool HasUserAuthorizedPermission(const std::string& permission);

    // Platform side.
    static void SetHandler(Handler handler);
    static void Grant(const std::string& permission);
    // Every permission asked for, in order.
    static const std::vector<std::string>& Requests();
    // No handler, nothing granted, no requests (tests).
    static void Reset();
};

}  // namespace engine

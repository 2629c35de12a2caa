#pragma once
#include <functional>
#include <string>

namespace engine {

// The platform's open-URL service (the device's browser). Headless runs have no browser: the
// default handler logs the address. Tests and platform layers install their own. Main thread.
class UrlOpener {
  public:
    using Handler = std::function<void(const std::string& url)>;

    static void OpenURL(const std::string& url);
    // Replaces the handler; an empty one restores the default.
    static void SetHandler(Handler handler);
    static void Reset();

  private:
    static Handler& Current();
};

}  // namespace engine

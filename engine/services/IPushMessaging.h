#pragma once
#include <functional>
#include <map>
#include <string>

namespace engine {

// A message the push service delivered.
struct PushMessage {
    std::string from;
    std::map<std::string, std::string> data;
};

// The push-messaging service: the device's registration token and the messages sent to it.
// Handlers run on the main thread (the service hands them over through MainThreadHandoff); a
// token handler added after the token is known is called with it too.
class IPushMessaging {
  public:
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const PushMessage& message)>;
    virtual ~IPushMessaging() = default;

    virtual void AddTokenReceived(TokenHandler handler) = 0;
    virtual void AddMessageReceived(MessageHandler handler) = 0;

    // The token is a credential: logs show this shortened form, never the whole token (its
    // first characters, at most 6 and a quarter of it, and its length).
    static std::string ShortForm(const std::string& token);
};

}  // namespace engine

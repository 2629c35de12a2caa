#pragma once
#include <string>
#include <vector>

#include "engine/services/IPushMessaging.h"

namespace testing_support {

// Push messaging that the test drives: SendToken and SendMessage call the handlers added so
// far, on the calling thread.
class FakePushMessaging : public engine::IPushMessaging {
  public:
    void AddTokenReceived(TokenHandler handler) override { tokenHandlers.push_back(handler); }
    void AddMessageReceived(MessageHandler handler) override { messageHandlers.push_back(handler); }
    void SendToken(const std::string& token) {
        for (auto& h : tokenHandlers) h(token);
    }
    void SendMessage(const engine::PushMessage& message) {
        for (auto& h : messageHandlers) h(message);
    }

    std::vector<TokenHandler> tokenHandlers;
    std::vector<MessageHandler> messageHandlers;
};

}  // namespace testing_support

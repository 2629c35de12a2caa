#pragma once
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/services/IPushMessaging.h"

namespace engine {

class ServiceWorker;

// Push messaging without a server: one token per data folder, kept in `tokenFile` (made with
// `newToken` the first time, or when the file holds no usable token), reported to each token
// handler from a worker thread through MainThreadHandoff. No message ever arrives. The token
// is logged only in its short form.
class OfflinePushMessaging : public IPushMessaging {
  public:
    using TokenSource = std::function<std::string()>;

    OfflinePushMessaging(std::filesystem::path tokenFile, TokenSource newToken);
    ~OfflinePushMessaging() override;

    void AddTokenReceived(TokenHandler handler) override;
    void AddMessageReceived(MessageHandler handler) override;

    // True once the token is read or made (polled, any thread).
    bool HasToken() const { return m_hasToken.load(); }
    void WaitIdle();

    // 64 hexadecimal digits from the system's random device.
    static std::string RandomToken();

  private:
    const std::string& Token();

    const std::filesystem::path m_tokenFile;
    TokenSource m_newToken;
    std::mutex m_lock;  // the token, made on the worker
    std::string m_token;
    std::atomic<bool> m_hasToken{false};
    std::vector<MessageHandler> m_messageHandlers;
    std::unique_ptr<ServiceWorker> m_worker;
};

}  // namespace engine

/*
 * Serves one token that is read from a file or made on first need. AddTokenReceived posts a task
 * to the worker, where Token loads or makes the token, and MainThreadHandoff carries the handler
 * call onward. m_lock guards the token, while m_hasToken can be polled without that lock.
 */
#include "engine/services/OfflinePushMessaging.h"

#include <fstream>
#include <random>
#include <sstream>

#include "engine/Log.h"
#include "engine/services/MainThreadHandoff.h"
#include "engine/services/ServiceWorker.h"
#include "engine/services/StoreFile.h"

namespace engine {

namespace {
// A token is one line of printable characters without spaces.
bool Usable(const std::string& token) {
    if (token.empty()) return false;
    // The unsigned type makes bytes from 0x80 up compare as large values, so they are refused too.
    for (unsigned char c : token) {
        if (c <= ' ' || c >= 0x7f) return false;
    }
    return true;
}
}  // namespace

OfflinePushMessaging::OfflinePushMessaging(std::filesystem::path tokenFile, TokenSource newToken)
    : m_tokenFile(std::move(tokenFile)),
      m_newToken(newToken ? std::move(newToken) : TokenSource(&RandomToken)),
      m_worker(std::make_unique<ServiceWorker>()) {}

OfflinePushMessaging::~OfflinePushMessaging() {
    // The worker goes before the other members because its tasks call Token on this object.
    m_worker.reset();
}

const std::string& OfflinePushMessaging::Token() {
    std::lock_guard lock(m_lock);
    if (!m_token.empty()) return m_token;
    {
        // The inner scope closes the file before it may be replaced below.
        std::ifstream in(m_tokenFile, std::ios::binary);
        std::string line;
        if (in && std::getline(in, line) && Usable(line)) m_token = line;
    }
    if (m_token.empty()) {
        m_token = m_newToken();
        auto written = StoreFile::WriteAtomically(m_tokenFile, m_token);
        if (!written && written.kind() != ErrorKind::ReadOnly)
            Log::Warning("The push token cannot be kept: " + written.why() +
                         "; the next start makes another");
        Log::Info("Push messaging: a new token for this data folder, " + ShortForm(m_token));
    }
    // Set after m_token is filled, so a true flag means the token exists.
    m_hasToken.store(true);
    return m_token;
}

void OfflinePushMessaging::AddTokenReceived(TokenHandler handler) {
    if (!handler) return;
    m_worker->Post([this, handler = std::move(handler)] {
        // Token() runs while the capture is built, here on the worker, which keeps its file access
        // out of the handed-off call.
        MainThreadHandoff::Post([handler, token = Token()] { handler(token); });
    });
}

void OfflinePushMessaging::AddMessageReceived(MessageHandler handler) {
    if (handler) m_messageHandlers.push_back(std::move(handler));
}

void OfflinePushMessaging::WaitIdle() {
    m_worker->WaitIdle();
}

std::string OfflinePushMessaging::RandomToken() {
    std::random_device device;
    std::ostringstream hex;
    hex << std::hex;
    for (int i = 0; i < 8; ++i) {
        // The width falls back to 0 after each number, so it is set every round: 0x1f becomes
        // 0000001f.
        hex.width(8);
        hex.fill('0');
        hex << device();
    }
    return hex.str();
}

}  // namespace engine

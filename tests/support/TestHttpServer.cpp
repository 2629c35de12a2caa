/*
 * Runs a loopback HTTP server on one background thread, so a test can script replies and read back
 * what a client sent. The constructor binds and listens before it starts the thread; Loop then
 * takes one connection at a time and hands it to Serve, which reads a request, records it, takes
 * the next reply and answers. Connections are not reused: one request is served and the socket is
 * closed. The script, the recorded requests and the stop flag are shared with the test's thread
 * under one mutex.
 */
#include "support/TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <stdexcept>

namespace testing_support {

namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Unlisted codes still get a reason text, so a test can script any status number.
const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

}  // namespace

TestHttpServer::TestHttpServer() {
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_listen < 0) throw std::runtime_error("test server: no socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;  // a free port
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(m_listen, 8) != 0) {
        ::close(m_listen);
        throw std::runtime_error("test server: cannot listen on 127.0.0.1");
    }
    // The system picked the port during bind, so it is read back from the socket for Url and port.
    socklen_t len = sizeof addr;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    // Started last, since Loop uses the listening socket at once.
    m_thread = std::thread([this] { Loop(); });
}

// The flag is set under the lock so that a reply's delay cannot miss it between checking and
// sleeping. The join comes before the close because the thread still polls the listening socket.
TestHttpServer::~TestHttpServer() {
    {
        std::lock_guard lock(m_lock);
        m_stopping = true;
    }
    m_stopped.notify_all();
    m_thread.join();
    ::close(m_listen);
}

std::string TestHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

void TestHttpServer::Script(Reply reply) {
    std::lock_guard lock(m_lock);
    m_script.push_back(reply);
}

// Returns a copy, so the caller can look through it while the server goes on recording.
std::vector<TestHttpServer::Request> TestHttpServer::requests() const {
    std::lock_guard lock(m_lock);
    return m_requests;
}

void TestHttpServer::Loop() {
    for (;;) {
        {
            std::lock_guard lock(m_lock);
            if (m_stopping) return;
        }
        pollfd p{m_listen, POLLIN, 0};
        // A timeout of 20 ms bounds how long an idle server takes to notice the stop.
        if (::poll(&p, 1, 20) <= 0) continue;  // wakes to look at the stop flag
        const int client = ::accept(m_listen, nullptr, nullptr);
        if (client < 0) continue;
        Serve(client);
        ::close(client);
    }
}

void TestHttpServer::Serve(int client) {
    std::string data;
    char buf[16384];
    size_t headerEnd = std::string::npos;
    size_t length = 0;
    for (;;) {
        // A request is whole once the header, the four bytes of the blank line and the announced
        // body are in: with the header ending at 50 and a length of 10, that is 64 bytes. Without
        // a Content-Length the body counts as empty.
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + length) break;
        pollfd p{client, POLLIN, 0};
        // The two seconds start anew for each chunk, so a slow but steady client is still served.
        if (::poll(&p, 1, 2000) <= 0) return;  // the client went quiet: no request
        const ssize_t n = ::recv(client, buf, sizeof buf, 0);
        if (n <= 0) return;
        data.append(buf, static_cast<size_t>(n));
        if (headerEnd == std::string::npos) {
            headerEnd = data.find("\r\n\r\n");
            if (headerEnd == std::string::npos) continue;
            const std::string lower = Lower(data.substr(0, headerEnd));
            const size_t at = lower.find("\r\ncontent-length:");
            // The 17 skips the line break and the name with its colon; stoul passes over the
            // spaces after it.
            if (at != std::string::npos) length = std::stoul(lower.substr(at + 17));
        }
    }
    Request request;
    const std::string head = data.substr(0, headerEnd);
    size_t lineEnd = head.find("\r\n");
    const std::string first = head.substr(0, lineEnd);
    // In "GET /a HTTP/1.1" the spaces are at 3 and 6, which gives the method "GET" and the two
    // characters "/a" as path.
    const size_t s1 = first.find(' '), s2 = first.find(' ', s1 + 1);
    request.method = first.substr(0, s1);
    request.path = first.substr(s1 + 1, s2 - s1 - 1);
    // lineEnd stands at the break before the header line to be read and becomes npos after the
    // last one. A repeated header keeps its last value.
    while (lineEnd != std::string::npos) {
        const size_t next = head.find("\r\n", lineEnd + 2);
        const std::string line = head.substr(
            lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
        const size_t colon = line.find(':');
        if (colon != std::string::npos) {
            size_t v = colon + 1;
            while (v < line.size() && line[v] == ' ') ++v;
            request.headers[Lower(line.substr(0, colon))] = line.substr(v);
        }
        lineEnd = next;
    }
    request.body = data.substr(headerEnd + 4, length);
    Reply reply;
    {
        // The request is recorded before the delay, so a test sees it even when its client gives
        // up waiting. The wait releases the lock, leaving Script and requests usable meanwhile.
        std::unique_lock lock(m_lock);
        m_requests.push_back(std::move(request));
        if (!m_script.empty()) {
            reply = m_script.front();
            m_script.pop_front();
        }
        if (reply.delaySeconds > 0.0)
            m_stopped.wait_for(lock, std::chrono::duration<double>(reply.delaySeconds),
                               [this] { return m_stopping; });
    }
    if (reply.drop) return;
    const std::string answer = "HTTP/1.1 " + std::to_string(reply.status) + " " +
                               Reason(reply.status) +
                               "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    (void)::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
}

}  // namespace testing_support

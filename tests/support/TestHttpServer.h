#pragma once
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// A small HTTP/1.1 server of the tests' own on 127.0.0.1: one thread on a free port that reads
// each request whole, records it and answers with the next scripted reply (200 with an empty
// body once the script is used up). A reply may wait before answering (to pass a client's
// time-out) or close the connection without answering. Stopped by its destructor, which does
// not wait out a reply's delay.
class TestHttpServer {
  public:
    struct Reply {
        int status = 200;
        double delaySeconds = 0.0;
        bool drop = false;  // close the connection without an answer
    };
    struct Request {
        std::string method;
        std::string path;
        std::map<std::string, std::string> headers;  // names in lower case
        std::string body;
    };

    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int port() const { return m_port; }
    // "http://127.0.0.1:PORT" + path.
    std::string Url(const std::string& path) const;
    void Script(Reply reply);
    std::vector<Request> requests() const;

  private:
    void Loop();
    void Serve(int client);

    int m_listen = -1;
    int m_port = 0;
    mutable std::mutex m_lock;
    std::condition_variable m_stopped;
    bool m_stopping = false;
    std::deque<Reply> m_script;
    std::vector<Request> m_requests;
    std::thread m_thread;
};

}  // namespace testing_support

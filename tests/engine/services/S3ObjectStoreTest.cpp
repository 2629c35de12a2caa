/*
 * Drives S3ObjectStore over real sockets, first against a small server on loopback that gives one
 * fixed answer, then against an S3 test server when one is running. The fixed answers cover what a
 * working server seldom sends: errors, missing headers, an oversized object and silence. Each is
 * expected to end in one failure kind, one status and a matching warning, and the request count
 * shows whether anything was sent. The later tests write real objects to check that two users stay
 * apart and that progress reports add up. The hand-off queue is shared by the process, so each
 * test starts by resetting it.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/services/MainThreadHandoff.h"
#include "engine/services/ObjectName.h"
#include "engine/services/S3ObjectStore.h"
#include "support/LogCapture.h"
#include "support/ObjectStoreAwait.h"
#include "support/S3TestServer.h"

namespace {

using engine::ObjectStoreFailure;
using testing_support::AwaitGet;
using testing_support::AwaitMetadata;
using testing_support::AwaitPut;
using testing_support::AwaitUpdate;
using testing_support::Text;
using namespace std::string_literals;

// A server on loopback that answers every request with one canned answer (or, with an empty
// one, never answers), and counts the requests it read.
class CannedServer {
  public:
    // Port 0 in the zeroed address lets the system pick a free port, and getsockname then reads
    // back which one it was. The thread starts last, when the listener and the port are already
    // set.
    explicit CannedServer(std::string answer) : m_answer(std::move(answer)) {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 8);
        socklen_t size = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~CannedServer() {
        // The flag is raised before the join, and the serving loops look at it about every 20 ms.
        // The listener is closed only after the join, so the thread never polls a closed
        // descriptor.
        m_stop = true;
        m_thread.join();
        ::close(m_listener);
    }
    std::string Endpoint() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    int Requests() const { return m_requests.load(); }

  private:
    // Serves one connection at a time on the server's own thread: gather the request, count it,
    // then answer and close, or stay silent. Closing after each answer means that a further
    // request needs a new connection.
    void Serve() {
        while (!m_stop) {
            pollfd wait{m_listener, POLLIN, 0};
            // The short time-out lets the loop look at the stop flag even when no client comes.
            if (::poll(&wait, 1, 20) <= 0) continue;
            int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0) continue;
            std::string request;
            char buffer[4096];
            while (!m_stop) {
                pollfd in{client, POLLIN, 0};
                // Once the headers are complete, 20 ms without further data ends the request even
                // if the announced body has not all come. Before that, the loop goes on waiting.
                if (::poll(&in, 1, 20) <= 0) {
                    if (request.find("\r\n\r\n") != std::string::npos) break;
                    continue;
                }
                ssize_t got = ::read(client, buffer, sizeof buffer);
                if (got <= 0) break;
                request.append(buffer, static_cast<size_t>(got));
                // A request may arrive in several pieces, so the end of the headers is looked for
                // in all that was gathered, not in the last piece. This check also ensures that
                // Complete finds the blank line it needs.
                if (request.find("\r\n\r\n") != std::string::npos && Complete(request)) break;
            }
            // A connection that sent nothing is not counted. The count goes up before the answer
            // is written, so a client that has its answer finds its request already included.
            if (!request.empty()) ++m_requests;
            if (m_answer.empty()) {
                // Silence: hold the connection until the client gives up or the test ends.
                while (!m_stop) {
                    pollfd in{client, POLLIN, 0};
                    // Whatever the client still sends is read and thrown away; a read of 0 or less
                    // means that it has closed its end, which is what a client giving up looks
                    // like here.
                    if (::poll(&in, 1, 20) > 0 && ::read(client, buffer, sizeof buffer) <= 0) break;
                }
            } else {
                (void)!::write(client, m_answer.data(), m_answer.size());
            }
            ::close(client);
        }
    }
    // Whether the body the headers announce has all come.
    static bool Complete(const std::string& request) {
        auto end = request.find("\r\n\r\n");
        std::string headers = request.substr(0, end);
        // Header names may come in any case, so the whole copy is lowered before the search.
        for (char& c : headers) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        auto length = headers.find("content-length:");
        // A request that announces no length, as a plain GET may, is complete once its headers
        // are.
        if (length == std::string::npos) return true;
        // 15 is the length of "content-length:", and stoul skips the space after it. For
        // "Content-Length: 5" this gives 5, and the request is complete when at least 5 bytes
        // follow the four of the blank line.
        size_t want = std::stoul(headers.substr(length + 15));
        return request.size() - end - 4 >= want;
    }

    std::string m_answer;
    int m_listener = -1;
    int m_port = 0;
    // Set by the test's thread and read by the serving thread; the count below goes the other way.
    // Both are atomic because no lock guards them.
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_requests{0};
    std::thread m_thread;
};

class S3ObjectStoreTest : public ::testing::Test {
  protected:
    S3ObjectStoreTest() { engine::MainThreadHandoff::Reset(); }
    ~S3ObjectStoreTest() override { engine::MainThreadHandoff::Reset(); }

    std::unique_ptr<engine::S3ObjectStore> StoreAt(const std::string& endpoint) {
        // Each store gets the same region, bucket and keys, so that only the endpoint, and with it
        // the answer, differs between cases.
        return std::make_unique<engine::S3ObjectStore>(
            engine::S3Location{endpoint, "us-east-1", "rider-saves", 2}, keys);
    }
    // Looks through the messages of all levels for either half of the key pair, since a debug line
    // would give it away as well as a warning.
    void ExpectNoKeysIn(const testing_support::LogCapture& log) {
        for (const auto& line : log.sink->Messages()) {
            EXPECT_EQ(line.find(keys.accessKey), std::string::npos) << line;
            EXPECT_EQ(line.find(keys.secret), std::string::npos) << line;
        }
    }

    engine::ObjectStoreCredentials keys{"acct:user", "s3cr3t-value-9"};
};

enum class Op { Get, Head, Put, Copy };

// An HTTP answer with its length and a closed connection.
std::string Http(const std::string& status, const std::string& headers, const std::string& body) {
    // The length is taken from the body, so "hello" is sent with Content-Length: 5. Extra headers
    // are put in as they are and must each end in their own line break, because the blank line
    // that closes the headers follows directly.
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + headers + "\r\n" + body;
}

// One canned answer, the call that meets it, and what must come of it. A status of 0 stands for no
// HTTP answer at all, and then the log line is not searched for a status.
struct AnswerCase {
    const char* behaviour;
    Op op;
    std::string answer;  // empty: the server never answers
    ObjectStoreFailure expected;
    int status;
    const char* logged;  // a further part of the log line
};

TEST_F(S3ObjectStoreTest, ServerErrorsMalformedAnswersAndSilenceFailWithTheStatusLogged) {
    // The kind of failure does not follow from the status alone. A 200 can still be Malformed when
    // Last-Modified is missing or is no date, OverCap when 5000 bytes are announced against a cap
    // of 100, or Server when a copy's body holds an error.
    const AnswerCase cases[] = {
        {"a server error", Op::Get, Http("500 Internal Server Error", "", ""),
         ObjectStoreFailure::Server, 500, "HTTP 500"},
        {"a busy server's error code", Op::Put,
         Http("503 Service Unavailable", "", "<Error><Code>SlowDown</Code></Error>"),
         ObjectStoreFailure::Server, 503, "SlowDown"},
        {"metadata without its time", Op::Head, Http("200 OK", "", "hello"),
         ObjectStoreFailure::Malformed, 200, "Last-Modified"},
        {"metadata with a time that is no date", Op::Head,
         Http("200 OK", "Last-Modified: soon\r\n", "hello"), ObjectStoreFailure::Malformed, 200,
         "Last-Modified"},
        {"an object longer than the cap is not read", Op::Get,
         Http("200 OK", "", std::string(5000, 'z')), ObjectStoreFailure::OverCap, 200,
         "5000 bytes"},
        {"a copy that fails after its 200", Op::Copy,
         Http("200 OK", "", "<Error><Code>InternalError</Code></Error>"),
         ObjectStoreFailure::Server, 200, "InternalError"},
        {"a denial", Op::Head, Http("403 Forbidden", "", ""), ObjectStoreFailure::Denied, 403,
         "HTTP 403"},
        {"silence until the time-out", Op::Get, "", ObjectStoreFailure::Network, 0, "timed out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.behaviour);
        // The order of these three matters at the end of each round: the store is destroyed first,
        // then the server it talks to, and the log capture last.
        testing_support::LogCapture log;
        CannedServer server(c.answer);
        auto store = StoreAt(server.Endpoint());
        // No case expects these starting values, so a call that delivers no result cannot pass by
        // accident.
        ObjectStoreFailure failure = ObjectStoreFailure::None;
        int status = -1;
        // Generic because the calls return results of different types, which share just the
        // failure and the status used here.
        auto take = [&](const auto& result) {
            failure = result.failure();
            status = result.status();
        };
        switch (c.op) {
            case Op::Get:
                take(AwaitGet(*store, "save_datas/u/data.vusk", 100));
                break;
            case Op::Head:
                take(AwaitMetadata(*store, "save_datas/u/data.vusk"));
                break;
            case Op::Put:
                take(AwaitPut(*store, "save_datas/u/data.vusk", "bytes"));
                break;
            case Op::Copy:
                take(AwaitUpdate(*store, "save_datas/u/data.vusk", {{"LastDownloadTime", "1"}}));
                break;
        }
        EXPECT_EQ(failure, c.expected) << engine::ToString(failure);
        EXPECT_EQ(status, c.status);
        // Exactly one request also means that the store does not try again by itself, not even
        // after the 503 or the time-out.
        EXPECT_EQ(server.Requests(), 1);
        bool logged = false;
        // The prefix, the expected detail and the status all have to be in one and the same
        // warning. Found in separate lines, they would not tell the reader which failure they
        // belong to.
        for (const auto& line : log.sink->Messages(engine::LogLevel::Warning)) {
            if (line.starts_with("[CloudSave]") && line.find(c.logged) != std::string::npos &&
                (c.status == 0 ||
                 line.find("status " + std::to_string(c.status)) != std::string::npos))
                logged = true;
        }
        EXPECT_TRUE(logged) << c.logged;
        ExpectNoKeysIn(log);
    }
}

TEST_F(S3ObjectStoreTest, RefusedNamesNeverMakeARequest) {
    testing_support::LogCapture log;
    // Would answer 404 to anything, so a name that slipped through would show up as Missing and
    // raise the request count.
    CannedServer server(Http("404 Not Found", "", ""));
    auto store = StoreAt(server.Endpoint());
    // The s suffix keeps the zero byte inside "x\0y"; a plain literal would end at it and become
    // the harmless "x". The last name is one byte longer than the 1024 that S3 allows for a key.
    for (const std::string& name :
         {"../x"s, ""s, "a//b"s, "/abs"s, "a/./b"s, "x\0y"s, "a b"s, std::string(1025, 'n')}) {
        auto got = AwaitGet(*store, name, 100);
        EXPECT_EQ(got.failure(), ObjectStoreFailure::Refused) << name.size();
        auto metadata = AwaitMetadata(*store, name);
        EXPECT_EQ(metadata.failure(), ObjectStoreFailure::Refused);
        auto put = AwaitPut(*store, name, "bytes");
        EXPECT_EQ(put.failure(), ObjectStoreFailure::Refused);
        auto update = AwaitUpdate(*store, name, {});
        EXPECT_EQ(update.failure(), ObjectStoreFailure::Refused);
    }
    // Metadata the store cannot send is refused the same way.
    auto badMeta = AwaitPut(*store, "ok/name", "bytes", {{"bad name", "x"}});
    EXPECT_EQ(badMeta.failure(), ObjectStoreFailure::Refused);
    auto badValue = AwaitPut(*store, "ok/name", "bytes", {{"k", "line\nbreak"}});
    EXPECT_EQ(badValue.failure(), ObjectStoreFailure::Refused);
    // Covers every call above, the two with bad metadata included: the refusal comes before a
    // connection is made.
    EXPECT_EQ(server.Requests(), 0);
    // The user ids that must never become part of a name.
    for (const std::string& id : {"../x"s, "a/b"s, ""s, std::string(300, 'a'), "a\0b"s})
        EXPECT_FALSE(engine::ObjectName::ForUser("save_datas/", id, "data.vusk").ok());
    // A name that passes reaches the server.
    auto missing = AwaitGet(*store, "save_datas/u/data.vusk", 100);
    // The check on the check: the same server does answer and count a request for a good name, so
    // the zero above was not due to a server out of reach.
    EXPECT_EQ(missing.failure(), ObjectStoreFailure::Missing);
    EXPECT_EQ(server.Requests(), 1);
    ExpectNoKeysIn(log);
}

// Two users of a real server use one and the same object name, and neither may see or change the
// other's object. Without a running server the test is skipped and does not fail.
TEST(S3ServerIsolationTest, OneUsersKeysReachNothingOfAnothers) {
    auto server = testing_support::S3TestServer::Find();
    if (!server) GTEST_SKIP() << testing_support::S3TestServer::kNotRunning;
    engine::MainThreadHandoff::Reset();
    testing_support::LogCapture log;
    engine::S3ObjectStore alice(server->location, server->users[0]);
    engine::S3ObjectStore bob(server->location, server->users[1]);
    // The process id sets this run's objects apart from those of another process working on the
    // same server.
    const std::string name = "isolation/" + std::to_string(::getpid()) + "/save_datas/a/data.vusk";

    auto put = AwaitPut(alice, name, "alice's save", {{"LastDownloadTime", "42"}});
    ASSERT_TRUE(put.ok()) << put.why();
    // Bob asking for Alice's object name gets nothing of hers.
    EXPECT_EQ(AwaitMetadata(bob, name).failure(), ObjectStoreFailure::Missing);
    // Missing, not Denied: Bob's calls look in his own bucket, where the name does not exist yet.
    // His write comes only after these checks, as it would make the name exist.
    EXPECT_EQ(AwaitGet(bob, name, 1000).failure(), ObjectStoreFailure::Missing);
    EXPECT_EQ(AwaitUpdate(bob, name, {{"LastDownloadTime", "7"}}).failure(),
              ObjectStoreFailure::Missing);
    // Bob's save of the same name lands in his own bucket.
    auto bobs = AwaitPut(bob, name, "bob's other save");
    ASSERT_TRUE(bobs.ok()) << bobs.why();
    auto bobGets = AwaitGet(bob, name, 1000);
    ASSERT_TRUE(bobGets.ok()) << bobGets.why();
    EXPECT_EQ(Text(*bobGets), "bob's other save");
    // Alice's stays byte-identical, with her metadata.
    auto aliceGets = AwaitGet(alice, name, 1000);
    ASSERT_TRUE(aliceGets.ok()) << aliceGets.why();
    EXPECT_EQ(Text(*aliceGets), "alice's save");
    auto aliceMeta = AwaitMetadata(alice, name);
    ASSERT_TRUE(aliceMeta.ok()) << aliceMeta.why();
    EXPECT_EQ(aliceMeta->Find("LastDownloadTime"), "42");
    // The time of last change is still the one her own upload reported, so neither Bob's attempt
    // to update the metadata nor his upload touched her object.
    EXPECT_EQ(aliceMeta->updated, put->updated);
    for (const auto& line : log.sink->Messages()) {
        // Both users' keys are looked for, because both stores wrote to this log.
        for (const auto& keys : server->users) {
            EXPECT_EQ(line.find(keys.secret), std::string::npos) << line;
            EXPECT_EQ(line.find(keys.accessKey), std::string::npos) << line;
        }
    }
    engine::MainThreadHandoff::Reset();
}

}  // namespace

namespace {

// Sends an object to the server and fetches it back, collecting the progress reports of each
// direction. It too is skipped when no test server is running.
TEST(S3ServerProgressTest, ProgressReportsEndAtTheWholeSizeEachWay) {
    auto server = testing_support::S3TestServer::Find();
    if (!server) GTEST_SKIP() << testing_support::S3TestServer::kNotRunning;
    engine::MainThreadHandoff::Reset();
    engine::S3ObjectStore store(server->location, server->users[0]);
    const std::string name = "progress/" + std::to_string(::getpid()) + "/data.vusk";
    // With round brackets this is 300000 bytes of 'p'; in braces the two values would be read as a
    // list of elements.
    const engine::IObjectStore::Bytes bytes(300000, 'p');
    // Reported on the store's thread, read here once it is idle.
    std::vector<std::pair<uint64_t, uint64_t>> up, down;
    std::optional<bool> put, got;
    // The download is asked for without waiting for the upload to end, so the test relies on the
    // store carrying out its calls in the order they were made.
    store.Put(
        name, bytes, {}, [&](auto result) { put = result.ok(); },
        [&](uint64_t done, uint64_t total) { up.emplace_back(done, total); });
    store.Get(
        name, bytes.size(), [&](auto result) { got = result.ok() && result->size() == 300000; },
        [&](uint64_t done, uint64_t total) { down.emplace_back(done, total); });
    store.WaitIdle();
    // The completion callbacks wait for this drain, while the progress reports arrive without one
    // and are all in once the store is idle.
    engine::MainThreadHandoff::RunPending();
    // Comparing the optional with true fails both when the upload failed and when its callback
    // never ran.
    ASSERT_EQ(put, true);
    ASSERT_EQ(got, true);
    ASSERT_FALSE(up.empty());
    ASSERT_FALSE(down.empty());
    // The last report must show all 300000 bytes done out of 300000. How many reports come before
    // it is left open, as long as there is one at all.
    EXPECT_EQ(up.back(), (std::pair<uint64_t, uint64_t>{300000, 300000}));
    EXPECT_EQ(down.back(), (std::pair<uint64_t, uint64_t>{300000, 300000}));
    // The downloaded amount may stay the same between two reports but must never go back.
    for (size_t i = 1; i < down.size(); ++i) EXPECT_GE(down[i].first, down[i - 1].first);
    engine::MainThreadHandoff::Reset();
}

}  // namespace

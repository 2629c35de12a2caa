/*
 * Maps object store operations onto S3 requests sent through libcurl. Each operation fills a
 * Request, Connection::Perform runs it on one reused handle and returns an Answer, and Failed
 * turns that into an error result or nothing. During a transfer the curl callbacks reach both
 * structures through a shared Transfer. A successful upload or metadata change ends with a HEAD
 * request, so the metadata returned is the server's own. Because there is a single handle,
 * requests must not overlap.
 */
#include "engine/services/S3ObjectStore.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>
#include <mutex>

#include "engine/services/Sha256Digest.h"

namespace engine {

namespace {
using Failure = ObjectStoreFailure;

// An error answer's body is read up to this much (its code is all that is used).
constexpr size_t kMaxErrorBody = 64 * 1024;

// HTTP header names ignore case, so folding them gives the map one spelling to look up. The lambda
// takes unsigned char because std::tolower is undefined for negative values other than EOF.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return std::string(text);
}

// The text between <tag> and </tag>, or empty.
std::string XmlField(const std::string& body, const std::string& tag) {
    // This is a plain text search, not an XML parse: the first matching tag without attributes
    // wins.
    auto open = body.find("<" + tag + ">");
    if (open == std::string::npos) return {};
    // Steps over the name and its two angle brackets: for "Code" that is 4 + 2 = 6 characters.
    open += tag.size() + 2;
    auto close = body.find("</" + tag + ">", open);
    if (close == std::string::npos) return {};
    // At most 64 characters are taken, which keeps a strange answer from swelling the error
    // message.
    return body.substr(open, std::min<size_t>(close - open, 64));
}

void GlobalInit() {
    static std::once_flag once;
    // curl's global setup is shared by the whole process, and call_once covers stores made on
    // several threads.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The pointers are borrowed: the body and the progress function must stay alive until Perform
// returns.
struct Request {
    const char* method = "GET";  // GET, PUT or HEAD
    std::string address;
    std::vector<std::string> headers;
    const std::vector<uint8_t>* body = nullptr;  // PUT only
    uint64_t maxBytes = std::numeric_limits<uint64_t>::max();
    const IObjectStore::Progress* progress = nullptr;
};

// Filled partly by the callbacks during the transfer and partly by Perform after it. The code
// tells whether the transfer worked and the status what the server said, so both need checking.
struct Answer {
    CURLcode code = CURLE_OK;
    long status = 0;
    std::map<std::string, std::string> headers;  // lower-case names
    std::string body;
    bool overCap = false;
    // Stays 0 when the length is not given or cannot be parsed.
    uint64_t declaredLength = 0;
    // curl writes its message here. The zero fill lets Failed see when there was none.
    char error[CURL_ERROR_SIZE] = {};
};

// The single pointer curl hands to each callback. It points into Perform's stack frame, so it is
// valid only during the transfer.
struct Transfer {
    Request* request;
    Answer* answer;
    CURL* handle;
};

// curl calls this for each header line, the status line included. Returning a count other than the
// one given would abort the transfer.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        transfer->answer->headers.clear();  // a new answer (after "100 Continue")
        return size * count;
    }
    // Splitting at the first colon leaves later ones, as in a time of day, inside the value. The
    // blank line that ends the headers has no colon and is passed over. A repeated name keeps its
    // last value.
    auto colon = line.find(':');
    if (colon != std::string_view::npos) {
        transfer->answer->headers[Lower(std::string(line.substr(0, colon)))] =
            Trimmed(line.substr(colon + 1));
    }
    return size * count;
}

// Gathers the body under a cap that depends on the status: the request's maxBytes for 2xx,
// kMaxErrorBody otherwise. Too much data stops a successful transfer but only cuts an error body
// short.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    Answer& answer = *transfer->answer;
    long status = 0;
    curl_easy_getinfo(transfer->handle, CURLINFO_RESPONSE_CODE, &status);
    size_t bytes = size * count;
    bool success = status >= 200 && status < 300;
    uint64_t cap = success ? transfer->request->maxBytes : kMaxErrorBody;
    if (success && answer.body.empty()) {
        // Refuse an object over the cap from its declared length, before reading any of it.
        auto length = answer.headers.find("content-length");
        if (length != answer.headers.end()) {
            try {
                answer.declaredLength = std::stoull(length->second);
            } catch (...) {
                // An unreadable length counts as unknown, and the running total below still
                // enforces the cap.
                answer.declaredLength = 0;
            }
            if (answer.declaredLength > cap) {
                answer.overCap = true;
                // Taking fewer bytes than were given makes curl end the transfer with a write
                // error.
                return 0;
            }
        }
    }
    // With a cap of 100 and 90 bytes held, a chunk of 20 overruns: a 2xx body is refused, while an
    // error body takes 10 more.
    if (answer.body.size() + bytes > cap) {
        if (success) {
            answer.overCap = true;
            return 0;
        }
        bytes = cap - answer.body.size();
    }
    answer.body.append(data, bytes);
    // The full count is returned even for a cut chunk, so curl carries on and the HTTP status is
    // what gets reported.
    return size * count;
}

// An upload total takes precedence over a download total, and nothing is reported while neither is
// known. Returning 0 lets the transfer continue.
int OnProgress(void* user, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal,
               curl_off_t upNow) {
    auto* transfer = static_cast<Transfer*>(user);
    const auto* progress = transfer->request->progress;
    if (progress && *progress) {
        if (upTotal > 0)
            (*progress)(static_cast<uint64_t>(upNow), static_cast<uint64_t>(upTotal));
        else if (downTotal > 0)
            (*progress)(static_cast<uint64_t>(downNow), static_cast<uint64_t>(downTotal));
    }
    return 0;
}
}  // namespace

// One easy handle, reset before each request: the connection to the server is kept between
// requests. Worker thread only.
class S3ObjectStore::Connection {
  public:
    Connection(const S3Location& location, ObjectStoreCredentials keys)
        : m_location(location), m_keys(std::move(keys)) {
        GlobalInit();
        // A null handle is not reported here; Perform answers each request with CURLE_FAILED_INIT
        // instead.
        m_handle = curl_easy_init();
    }
    ~Connection() {
        if (m_handle) curl_easy_cleanup(m_handle);
    }

    // Blocks until the transfer ends. Transport errors and HTTP errors both come back inside the
    // Answer, for Failed to sort out.
    Answer Perform(Request& request) {
        Answer answer;
        if (!m_handle) {
            answer.code = CURLE_FAILED_INIT;
            return answer;
        }
        CURL* h = m_handle;
        // Clears the options of the previous request, such as NOBODY or the PUT method, but keeps
        // live connections. Every option must therefore be set again below.
        curl_easy_reset(h);
        Transfer transfer{&request, &answer, h};
        curl_easy_setopt(h, CURLOPT_URL, request.address.c_str());
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
        // Stops curl from using signals for its timeouts, which matters in a program with several
        // threads.
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        // A server on this machine is never reached through a proxy the environment names.
        curl_easy_setopt(h, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, answer.error);
        // Connecting gets at most 10 seconds and no more than the whole limit: with a limit of 5
        // both are 5, with 60 connecting gets 10.
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, std::min(10L, m_location.timeoutSeconds));
        curl_easy_setopt(h, CURLOPT_TIMEOUT, m_location.timeoutSeconds);
        // The access key holds ":", so name and secret are set apart (never as "user:pass").
        curl_easy_setopt(h, CURLOPT_USERNAME, m_keys.accessKey.c_str());
        curl_easy_setopt(h, CURLOPT_PASSWORD, m_keys.secret.c_str());
        // Region and service are named so that curl need not work them out from the host name.
        std::string sigv4 = "aws:amz:" + m_location.region + ":s3";
        curl_easy_setopt(h, CURLOPT_AWS_SIGV4, sigv4.c_str());
        curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &OnHeader);
        curl_easy_setopt(h, CURLOPT_HEADERDATA, &transfer);
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
        // curl calls the progress function only while NOPROGRESS is 0.
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &OnProgress);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);

        // Requests without a body still send a content hash, which is then taken over these zero
        // bytes.
        static const std::vector<uint8_t> kNoBody;
        const std::vector<uint8_t>& body = request.body ? *request.body : kNoBody;
        std::string method = request.method;
        if (method == "HEAD") {
            curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
        } else if (method == "PUT") {
            // The body is given whole, so that the signature covers it.
            curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, "PUT");
            // curl does not copy this data, so the body must live until the transfer ends. An
            // empty body passes an empty text, because a null pointer would make curl turn to its
            // read callback.
            curl_easy_setopt(h, CURLOPT_POSTFIELDS,
                             body.empty() ? "" : reinterpret_cast<const char*>(body.data()));
            // The explicit size lets the body hold zero bytes; curl would otherwise measure it
            // with strlen.
            curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        }
        struct curl_slist* headers = nullptr;
        std::vector<std::string> lines = request.headers;
        // S3 checks the body against this hash, so it must cover exactly the bytes sent.
        lines.push_back("x-amz-content-sha256: " + Sha256Digest::Hex(body));
        // Without this line curl would label the data as a web form.
        if (method == "PUT") lines.push_back("Content-Type: application/octet-stream");
        for (const auto& line : lines) headers = curl_slist_append(headers, line.c_str());
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);

        answer.code = curl_easy_perform(h);
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &answer.status);
        // Freed only after the transfer, since curl uses the list without copying it.
        curl_slist_free_all(headers);
        return answer;
    }

  private:
    // A reference, not a copy: the location must outlive the connection.
    const S3Location& m_location;
    const ObjectStoreCredentials m_keys;
    CURL* m_handle = nullptr;
};

namespace {
// The failure an answer stands for, or None for a 2xx answer.
template <class T>
std::optional<ObjectStoreResult<T>> Failed(const char* method, const std::string& name,
                                           const Answer& answer) {
    std::string what = std::string(method) + " \"" + name + "\"";
    // The status passed on is 0 when no HTTP answer came.
    auto failed = [&](Failure failure, std::string why) {
        return ObjectStoreResult<T>::Failed(failure, what + ": " + why,
                                            static_cast<int>(answer.status));
    };
    // Checked before the curl code, because the stop made by OnBody also shows up as a curl error
    // and would be reported as Network.
    if (answer.overCap)
        return failed(Failure::OverCap, answer.declaredLength
                                            ? "the object holds " +
                                                  std::to_string(answer.declaredLength) +
                                                  " bytes, over the cap"
                                            : "the object is over the cap");
    if (answer.code != CURLE_OK) {
        std::string why = answer.code == CURLE_OPERATION_TIMEDOUT ? "timed out" : "no answer";
        // The buffer holds the more precise message, and curl_easy_strerror covers a failure that
        // left it empty.
        std::string detail = answer.error[0] ? answer.error : curl_easy_strerror(answer.code);
        return failed(Failure::Network, why + " (" + detail + ")");
    }
    if (answer.status >= 200 && answer.status < 300) return std::nullopt;
    // A HEAD answer has no body, so its message carries the HTTP number alone.
    std::string code = XmlField(answer.body, "Code");
    std::string why = "HTTP " + std::to_string(answer.status) + (code.empty() ? "" : " " + code);
    if (answer.status == 404) return failed(Failure::Missing, why);
    if (answer.status == 403) return failed(Failure::Denied, why);
    return failed(Failure::Server, why);
}

// Builds the metadata from the answer's headers alone. A missing or unreadable length or date
// gives Malformed, not a default value.
ObjectStoreResult<ObjectMetadata> MetadataOf(const std::string& name, const Answer& answer) {
    auto malformed = [&](const std::string& why) {
        return ObjectStoreResult<ObjectMetadata>::Failed(
            Failure::Malformed, "HEAD \"" + name + "\": " + why, static_cast<int>(answer.status));
    };
    ObjectMetadata metadata;
    metadata.name = name;
    auto length = answer.headers.find("content-length");
    auto modified = answer.headers.find("last-modified");
    if (length == answer.headers.end()) return malformed("the answer gives no length");
    if (modified == answer.headers.end()) return malformed("the answer gives no Last-Modified");
    const std::string& digits = length->second;
    // The limit of 19 digits keeps std::stoull from overflowing: 9999999999999999999 is still
    // below 2^64, about 1.8e19.
    if (digits.empty() || digits.size() > 19 ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
        return malformed("the length \"" + digits.substr(0, 24) + "\" is not a number");
    metadata.size = std::stoull(digits);
    time_t when = curl_getdate(modified->second.c_str(), nullptr);
    if (when < 0) return malformed("the Last-Modified date cannot be read");
    metadata.updated = DateTime::FromUnixSeconds(static_cast<int64_t>(when));
    static constexpr std::string_view kMeta = "x-amz-meta-";
    for (const auto& [header, value] : answer.headers) {
        // "x-amz-meta-owner" gives the key "owner". OnHeader has lower-cased the names, so keys
        // are read back in lower case.
        if (header.starts_with(kMeta)) metadata.custom[header.substr(kMeta.size())] = value;
    }
    return ObjectStoreResult<ObjectMetadata>(std::move(metadata))
        .WithStatus(static_cast<int>(answer.status));
}

std::vector<std::string> MetaHeaders(const ObjectMetadata::Custom& custom) {
    std::vector<std::string> headers;
    for (const auto& [key, value] : custom) headers.push_back("x-amz-meta-" + key + ": " + value);
    return headers;
}
}  // namespace

// The connection is given the m_location member, because the parameter has been moved from by
// then.
S3ObjectStore::S3ObjectStore(S3Location location, ObjectStoreCredentials keys)
    : m_location(std::move(location)),
      m_connection(std::make_unique<Connection>(m_location, std::move(keys))) {}

S3ObjectStore::~S3ObjectStore() {
    // The worker is stopped while m_connection, which it uses, still exists.
    StopWorker();
}

std::string S3ObjectStore::Describe() const {
    return "S3 " + m_location.endpoint + "/" + m_location.bucket;
}

std::string S3ObjectStore::Address(const std::string& name) const {
    // Checked names hold only letters, digits, "-", "_", "." and "/": nothing to escape.
    return m_location.endpoint + "/" + m_location.bucket + "/" + name;
}

// Makes two requests: if the PUT succeeds and the HEAD after it fails, the call reports that
// failure although the object is stored.
ObjectStoreResult<ObjectMetadata> S3ObjectStore::DoPut(const std::string& name, const Bytes& bytes,
                                                       const ObjectMetadata::Custom& custom,
                                                       const Progress& progress) {
    Request request;
    request.method = "PUT";
    request.address = Address(name);
    request.headers = MetaHeaders(custom);
    request.body = &bytes;
    request.progress = &progress;
    Answer answer = m_connection->Perform(request);
    if (auto failed = Failed<ObjectMetadata>("PUT", name, answer)) return std::move(*failed);
    // The answer to a PUT carries no Last-Modified: the stored object's metadata is asked for.
    return DoGetMetadata(name);
}

ObjectStoreResult<IObjectStore::Bytes> S3ObjectStore::DoGet(const std::string& name,
                                                            uint64_t maxBytes,
                                                            const Progress& progress) {
    Request request;
    request.address = Address(name);
    // OnBody enforces this cap, and an object of exactly maxBytes is still accepted.
    request.maxBytes = maxBytes;
    request.progress = &progress;
    Answer answer = m_connection->Perform(request);
    if (auto failed = Failed<Bytes>("GET", name, answer)) return std::move(*failed);
    return ObjectStoreResult<Bytes>(Bytes(answer.body.begin(), answer.body.end()))
        .WithStatus(static_cast<int>(answer.status));
}

ObjectStoreResult<ObjectMetadata> S3ObjectStore::DoGetMetadata(const std::string& name) {
    Request request;
    request.method = "HEAD";
    request.address = Address(name);
    Answer answer = m_connection->Perform(request);
    if (auto failed = Failed<ObjectMetadata>("HEAD", name, answer)) return std::move(*failed);
    return MetadataOf(name, answer);
}

// S3 does not edit metadata in place, so the object is copied onto itself. The given map replaces
// the old one whole: keys not in it are gone afterwards.
ObjectStoreResult<ObjectMetadata> S3ObjectStore::DoUpdateMetadata(
    const std::string& name, const ObjectMetadata::Custom& custom) {
    Request request;
    request.method = "PUT";
    request.address = Address(name);
    request.headers = MetaHeaders(custom);
    // This header makes the PUT a copy, which is why no body is set.
    request.headers.push_back("x-amz-copy-source: /" + m_location.bucket + "/" + name);
    request.headers.push_back("x-amz-metadata-directive: REPLACE");
    Answer answer = m_connection->Perform(request);
    if (auto failed = Failed<ObjectMetadata>("COPY", name, answer)) return std::move(*failed);
    // A copy can fail after its 200 has been sent: the error is then in the body.
    if (answer.body.find("<Error>") != std::string::npos) {
        std::string code = XmlField(answer.body, "Code");
        // The status passed on is still the 2xx one, so a caller must go by the failure kind and
        // not by the number.
        return ObjectStoreResult<ObjectMetadata>::Failed(
            Failure::Server,
            "COPY \"" + name + "\": the copy failed" + (code.empty() ? "" : ": " + code),
            static_cast<int>(answer.status));
    }
    return DoGetMetadata(name);
}

}  // namespace engine

/*
 * Posts one request body over HTTP with a fresh curl handle and returns the status code once the
 * transfer ends. Send refuses a bad URL first, sets the options, then blocks in curl_easy_perform,
 * which calls Discard and OnProgress along the way.
 */
#include "engine/report/HttpPost.h"

#include <curl/curl.h>

#include <mutex>

namespace engine {

namespace {

void InitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Drops the answer's body but reports it as taken in full, because curl treats a smaller count as
// a write error and ends the transfer.
size_t Discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

int OnProgress(void* user, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal,
               curl_off_t upNow) {
    const auto* request = static_cast<const HttpPost::Request*>(user);
    if (request->progress) {
        // The total is 0 while curl does not know the size; the share then stays 0 instead of
        // dividing by zero.
        const float up = upTotal > 0 ? float(double(upNow) / double(upTotal)) : 0.0f;
        const float down = downTotal > 0 ? float(double(downNow) / double(downTotal)) : 0.0f;
        request->progress(up, down);
    }
    return 0;
}

}  // namespace

bool HttpPost::IsHttpUrl(const std::string& url) {
    for (const char* scheme : {"http://", "https://"}) {
        const std::string s = scheme;
        if (url.size() > s.size() && url.compare(0, s.size(), s) == 0 && url[s.size()] != '/')
            return true;
    }
    return false;
}

Result<long> HttpPost::Send(const Request& request) {
    if (!IsHttpUrl(request.url)) return Fail("not an http(s) address", ErrorKind::Refused);
    InitOnce();
    CURL* curl = curl_easy_init();
    if (!curl) return Fail("the HTTP client could not start");
    curl_slist* headers =
        curl_slist_append(nullptr, ("Content-Type: " + request.contentType).c_str());
    // The body is posted at once; no "Expect: 100-continue" round trip.
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // curl keeps only this pointer, so the body must stay unchanged until the transfer ends.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(request.timeoutSeconds * 1000.0));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &request);
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    // Only a failed transfer is an error here; a 404 or 500 comes back as a status for the caller
    // to judge.
    if (code != CURLE_OK) return Fail(curl_easy_strerror(code));
    return status;
}

}  // namespace engine

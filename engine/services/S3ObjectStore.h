#pragma once
#include <memory>
#include <string>

#include "engine/services/ObjectStoreCredentials.h"
#include "engine/services/ThreadedObjectStore.h"

namespace engine {

// Where an S3 server is and how long a request may take.
struct S3Location {
    std::string endpoint;  // "http://127.0.0.1:8080" or "https://..." (no trailing "/")
    std::string region;    // signs the requests ("us-east-1", ...)
    std::string bucket;
    long timeoutSeconds = 30;  // each request whole; connecting gets at most 10 s of it
};

// An S3-compatible object store over HTTP(S) through libcurl: path-style addresses
// (endpoint/bucket/name), AWS Signature Version 4 by libcurl (CURLOPT_AWS_SIGV4), with the
// payload's SHA-256 in "x-amz-content-sha256" set here (libcurl does not). Custom metadata
// travels as "x-amz-meta-<name>" headers; a metadata update is a copy of the object onto
// itself with the REPLACE directive, which renews its last-modified time. The updated time of
// an answer is the server's Last-Modified.
//
// Failures: 404 Missing, 403 Denied, an object over the cap OverCap (from its length, before
// its bytes are read), no answer or a time-out Network, another status Server, an answer that
// cannot be read Malformed; the message holds the method, object name and status (and the
// server's error code), never the keys. One connection per store, reused; the worker thread
// owns it.
class S3ObjectStore final : public ThreadedObjectStore {
  public:
    S3ObjectStore(S3Location location, ObjectStoreCredentials keys);
    ~S3ObjectStore() override;

    std::string Describe() const override;

  protected:
    ObjectStoreResult<ObjectMetadata> DoPut(const std::string& name, const Bytes& bytes,
                                            const ObjectMetadata::Custom& custom,
                                            const Progress& progress) override;
    ObjectStoreResult<Bytes> DoGet(const std::string& name, uint64_t maxBytes,
                                   const Progress& progress) override;
    ObjectStoreResult<ObjectMetadata> DoGetMetadata(const std::string& name) override;
    ObjectStoreResult<ObjectMetadata> DoUpdateMetadata(
        const std::string& name, const ObjectMetadata::Custom& custom) override;

  private:
    class Connection;
    std::string Address(const std::string& name) const;

    const S3Location m_location;
    std::unique_ptr<Connection> m_connection;  // used on the worker thread only
};

}  // namespace engine

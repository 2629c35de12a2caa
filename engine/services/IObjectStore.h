#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/services/ObjectMetadata.h"
#include "engine/services/ObjectStoreResult.h"

namespace engine {

// A cloud object store as one signed-in user reaches it: a bucket of named objects, each with
// bytes and custom metadata, behind that user's keys (see ObjectStores::Open for the kinds).
//
// Every request answers once, asynchronously: the store works on a thread of its own and hands
// the handler to the main thread through MainThreadHandoff, in the order the requests were made.
// A name that fails ObjectName::Check is answered Refused without any request. Handlers may be
// empty. Requests are made on the main thread; the progress reports (bytes so far, total) come on
// the store's thread and are meant for logging only.
class IObjectStore {
  public:
    using Bytes = std::vector<uint8_t>;
    using MetadataHandler = std::function<void(ObjectStoreResult<ObjectMetadata>)>;
    using BytesHandler = std::function<void(ObjectStoreResult<Bytes>)>;
    using Progress = std::function<void(uint64_t transferred, uint64_t total)>;

    virtual ~IObjectStore() = default;

    // Stores `bytes` under `name` with exactly the custom metadata given (an earlier object of
    // that name is replaced whole); answers the stored object's metadata.
    virtual void Put(std::string name, Bytes bytes, ObjectMetadata::Custom custom,
                     MetadataHandler done, Progress progress = {}) = 0;
    // The object's bytes; an object larger than `maxBytes` fails OverCap and is not read.
    virtual void Get(std::string name, uint64_t maxBytes, BytesHandler done,
                     Progress progress = {}) = 0;
    // The object's metadata; Missing when there is no such object.
    virtual void GetMetadata(std::string name, MetadataHandler done) = 0;
    // Replaces the object's custom metadata with `custom` (the bytes stay) and renews its
    // updated time; answers the new metadata. Missing when there is no such object.
    virtual void UpdateMetadata(std::string name, ObjectMetadata::Custom custom,
                                MetadataHandler done) = 0;

    // Blocks until every request made so far has been answered, that is, its handler posted to
    // the main thread (tests, the command line, shutdown). Not on the store's own thread.
    virtual void WaitIdle() = 0;
    // Which store this is, for logs: "folder <path>" or "S3 <endpoint>/<bucket>" (no keys).
    virtual std::string Describe() const = 0;
};

}  // namespace engine

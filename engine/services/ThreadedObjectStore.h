#pragma once
#include <memory>
#include <string>

#include "engine/Result.h"
#include "engine/services/IObjectStore.h"

namespace engine {

class ServiceWorker;

// The shared half of the stores: checks names and metadata on the caller's thread (a refusal
// makes no request), runs each request on the store's own worker thread, one after another,
// and posts the handler with its result to the main thread. Subclasses do the requests, on the
// worker thread only.
class ThreadedObjectStore : public IObjectStore {
  public:
    ThreadedObjectStore();
    ~ThreadedObjectStore() override;

    void Put(std::string name, Bytes bytes, ObjectMetadata::Custom custom, MetadataHandler done,
             Progress progress = {}) final;
    void Get(std::string name, uint64_t maxBytes, BytesHandler done, Progress progress = {}) final;
    void GetMetadata(std::string name, MetadataHandler done) final;
    void UpdateMetadata(std::string name, ObjectMetadata::Custom custom,
                        MetadataHandler done) final;
    void WaitIdle() final;

    // Custom metadata as the stores take it: names lower-cased, each 1 to 64 of letters, digits,
    // "-" and "_"; values printable ASCII; at most kMaxCustomBytes of names and values in all.
    static constexpr size_t kMaxCustomBytes = 2048;
    static Result<ObjectMetadata::Custom> CheckCustom(const ObjectMetadata::Custom& custom);

  protected:
    // Called on the worker thread, with a checked name and checked (lower-case) metadata.
    virtual ObjectStoreResult<ObjectMetadata> DoPut(const std::string& name, const Bytes& bytes,
                                                    const ObjectMetadata::Custom& custom,
                                                    const Progress& progress) = 0;
    virtual ObjectStoreResult<Bytes> DoGet(const std::string& name, uint64_t maxBytes,
                                           const Progress& progress) = 0;
    virtual ObjectStoreResult<ObjectMetadata> DoGetMetadata(const std::string& name) = 0;
    virtual ObjectStoreResult<ObjectMetadata> DoUpdateMetadata(
        const std::string& name, const ObjectMetadata::Custom& custom) = 0;

    // Subclasses stop the worker in their destructor (before their own members go), so that
    // no request runs on a half-destroyed store.
    void StopWorker();

  private:
    template <class Handler, class T>
    void Refuse(Handler done, ObjectStoreResult<T> refusal);

    std::unique_ptr<ServiceWorker> m_worker;
};

}  // namespace engine

/*
 * Requests run at once on the caller's thread against an in-memory map, and their answers are
 * posted to the main-thread handoff, so a handler runs when the test drains it. Each request
 * passes Refuse first, then Scripted, which counts it and may use up a scripted failure, and only
 * then reaches the map. The three maps are public, so a test can seed objects or read the state
 * directly.
 */
#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/WallClock.h"
#include "engine/services/IObjectStore.h"
#include "engine/services/MainThreadHandoff.h"
#include "engine/services/ObjectName.h"
#include "engine/services/ThreadedObjectStore.h"

namespace testing_support {

// An object store in memory for the game's tests. It answers as the real stores do, through
// MainThreadHandoff (so a test drains it with MainThreadHandoff::RunPending), refuses names
// and metadata the real stores refuse without counting a request, and takes its updated times
// from engine::WallClock. FailNext makes the next request of one kind fail as scripted.
class FakeObjectStore : public engine::IObjectStore {
  public:
    enum class Call { Put, Get, GetMetadata, UpdateMetadata };
    struct Object {
        Bytes bytes;
        engine::ObjectMetadata metadata;
    };

    // A refused Put, or one scripted to fail, leaves `objects` as it was, because both checks
    // return before the map is touched. A Put over an existing name replaces the bytes and the
    // custom metadata.
    void Put(std::string name, Bytes bytes, engine::ObjectMetadata::Custom custom,
             MetadataHandler done, Progress = {}) override {
        if (Refuse<engine::ObjectMetadata>(name, &custom, done)) return;
        if (Scripted<engine::ObjectMetadata>(Call::Put, done)) return;
        Object& object = objects[name];
        object.bytes = std::move(bytes);
        object.metadata.name = name;
        // The size is read from the stored bytes, since the `bytes` parameter has already been
        // moved from.
        object.metadata.size = object.bytes.size();
        // Dereferencing without a check relies on Refuse having run CheckCustom on this same map
        // above and returned on failure, so keep that call first.
        object.metadata.custom = *engine::ThreadedObjectStore::CheckCustom(custom);
        object.metadata.updated = Now();
        Post(done, engine::ObjectStoreResult<engine::ObjectMetadata>(object.metadata));
    }
    void Get(std::string name, uint64_t maxBytes, BytesHandler done, Progress = {}) override {
        if (Refuse<Bytes>(name, nullptr, done)) return;
        if (Scripted<Bytes>(Call::Get, done)) return;
        auto found = objects.find(name);
        if (found == objects.end())
            return Post(done, Failure<Bytes>(engine::ObjectStoreFailure::Missing, 404));
        // The cap is inclusive: with maxBytes 10, an object of 10 bytes is delivered and one of 11
        // fails as OverCap, with status 200 and no bytes.
        if (found->second.bytes.size() > maxBytes)
            return Post(done, Failure<Bytes>(engine::ObjectStoreFailure::OverCap, 200));
        Post(done, engine::ObjectStoreResult<Bytes>(found->second.bytes));
    }
    void GetMetadata(std::string name, MetadataHandler done) override {
        if (Refuse<engine::ObjectMetadata>(name, nullptr, done)) return;
        if (Scripted<engine::ObjectMetadata>(Call::GetMetadata, done)) return;
        auto found = objects.find(name);
        if (found == objects.end())
            return Post(done,
                        Failure<engine::ObjectMetadata>(engine::ObjectStoreFailure::Missing, 404));
        Post(done, engine::ObjectStoreResult<engine::ObjectMetadata>(found->second.metadata));
    }
    void UpdateMetadata(std::string name, engine::ObjectMetadata::Custom custom,
                        MetadataHandler done) override {
        if (Refuse<engine::ObjectMetadata>(name, &custom, done)) return;
        if (Scripted<engine::ObjectMetadata>(Call::UpdateMetadata, done)) return;
        auto found = objects.find(name);
        if (found == objects.end())
            return Post(done,
                        Failure<engine::ObjectMetadata>(engine::ObjectStoreFailure::Missing, 404));
        // The custom entries are replaced, not merged with the old ones; the bytes and the size
        // stay.
        found->second.metadata.custom = *engine::ThreadedObjectStore::CheckCustom(custom);
        found->second.metadata.updated = Now();
        Post(done, engine::ObjectStoreResult<engine::ObjectMetadata>(found->second.metadata));
    }
    // Nothing is left to wait for, since a request finishes its work before it returns. This does
    // not run the handlers; draining the handoff does.
    void WaitIdle() override {}
    std::string Describe() const override { return "fake"; }

    // The next request of that kind fails so (status as a server would give it).
    void FailNext(Call call, engine::ObjectStoreFailure failure, int status = 0) {
        // Failures queue up per kind and are used in the order added. After two calls for Get, the
        // first two Gets that are not refused fail and the third reaches the map.
        scripted[call].push_back({failure, status});
    }
    int Requests(Call call) const {
        auto found = requests.find(call);
        return found == requests.end() ? 0 : found->second;
    }
    int AllRequests() const {
        int all = 0;
        for (const auto& [call, count] : requests) all += count;
        return all;
    }

    std::map<std::string, Object> objects;
    // Counts requests that end in a scripted or Missing failure too, but not refused ones.
    std::map<Call, int> requests;
    std::map<Call, std::deque<std::pair<engine::ObjectStoreFailure, int>>> scripted;

  private:
    static engine::DateTime Now() {
        return engine::DateTime::FromUnixMillis(engine::WallClock::NowUnixMillis());
    }
    template <class T>
    static engine::ObjectStoreResult<T> Failure(engine::ObjectStoreFailure failure, int status) {
        // The text starts with "scripted" for Missing and OverCap answers found from the map as
        // well, so tell cases apart by failure and status.
        return engine::ObjectStoreResult<T>::Failed(
            failure, std::string("scripted ") + engine::ToString(failure), status);
    }
    template <class T, class Handler>
    static void Post(const Handler& done, engine::ObjectStoreResult<T> result) {
        if (!done) return;
        // The handler and the result are captured by value because they must outlive the request;
        // `mutable` lets the stored result be moved into the handler.
        engine::MainThreadHandoff::Post([done, result]() mutable { done(std::move(result)); });
    }
    template <class T, class Handler>
    bool Refuse(const std::string& name, const engine::ObjectMetadata::Custom* custom,
                const Handler& done) {
        auto checked = engine::ObjectName::Check(name);
        // An empty `why` stands for accepted. The metadata is looked at only when the name passed,
        // so a bad name is the reason reported when both are bad.
        std::string why = checked ? "" : checked.why();
        if (checked && custom) {
            auto metadata = engine::ThreadedObjectStore::CheckCustom(*custom);
            if (!metadata) why = metadata.why();
        }
        if (why.empty()) return false;
        Post(done, engine::ObjectStoreResult<T>::Failed(engine::ObjectStoreFailure::Refused, why));
        return true;
    }
    template <class T, class Handler>
    bool Scripted(Call call, const Handler& done) {
        ++requests[call];
        auto& queue = scripted[call];
        if (queue.empty()) return false;
        // The pair is copied out before the pop, which destroys the queue's front element.
        auto [failure, status] = queue.front();
        queue.pop_front();
        Post(done, Failure<T>(failure, status));
        return true;
    }
};

}  // namespace testing_support

/*
 * Turns the store's callback requests into plain calls that return the result, so a test reads top
 * to bottom. The helpers wrap one request each in a lambda and pass it to Await, which starts it,
 * waits and drains the handoff. Draining also runs whatever else is pending there, so other
 * handlers may fire during an Await.
 */
#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "engine/services/IObjectStore.h"
#include "engine/services/MainThreadHandoff.h"

namespace testing_support {

// Runs one object-store request to its answer, as the main thread would get it: waits for the
// store, then drains the main-thread handoff. `start` makes the request with the handler given.
template <class T, class Start>
engine::ObjectStoreResult<T> Await(engine::IObjectStore& store, Start start) {
    std::optional<engine::ObjectStoreResult<T>> got;
    // The handler writes to a local by reference, so both the wait and the drain must come before
    // the return.
    start([&got](engine::ObjectStoreResult<T> result) { got.emplace(std::move(result)); });
    // Waiting comes first so that a store with a worker thread has posted its answer by the time
    // the handoff is drained.
    store.WaitIdle();
    engine::MainThreadHandoff::RunPending();
    if (!got) {
        // ADD_FAILURE marks the test failed but lets the function go on, which it must, as it has
        // a value to return.
        ADD_FAILURE() << "the store did not answer on the main thread";
        return engine::ObjectStoreResult<T>::Failed(engine::ObjectStoreFailure::Server,
                                                    "no answer");
    }
    return std::move(*got);
}

inline engine::ObjectStoreResult<engine::ObjectMetadata> AwaitPut(
    engine::IObjectStore& store, const std::string& name, const std::string& bytes,
    engine::ObjectMetadata::Custom custom = {}) {
    // The result type is spelled out because it cannot be deduced from a generic lambda. Capturing
    // by reference works since Await calls the lambda before it returns.
    return Await<engine::ObjectMetadata>(store, [&](auto done) {
        store.Put(name, engine::IObjectStore::Bytes(bytes.begin(), bytes.end()), custom, done);
    });
}
inline engine::ObjectStoreResult<engine::IObjectStore::Bytes> AwaitGet(engine::IObjectStore& store,
                                                                       const std::string& name,
                                                                       uint64_t maxBytes) {
    return Await<engine::IObjectStore::Bytes>(store,
                                              [&](auto done) { store.Get(name, maxBytes, done); });
}
inline engine::ObjectStoreResult<engine::ObjectMetadata> AwaitMetadata(engine::IObjectStore& store,
                                                                       const std::string& name) {
    return Await<engine::ObjectMetadata>(store, [&](auto done) { store.GetMetadata(name, done); });
}
inline engine::ObjectStoreResult<engine::ObjectMetadata> AwaitUpdate(
    engine::IObjectStore& store, const std::string& name, engine::ObjectMetadata::Custom custom) {
    return Await<engine::ObjectMetadata>(
        store, [&](auto done) { store.UpdateMetadata(name, custom, done); });
}

inline std::string Text(const engine::IObjectStore::Bytes& bytes) {
    // Built from the byte range, not a C string, so zero bytes inside the object are kept.
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace testing_support

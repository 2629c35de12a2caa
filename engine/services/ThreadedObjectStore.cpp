/*
 * Turns each public call into a task on the store's worker and its outcome into a handler call.
 * Put, Get, GetMetadata and UpdateMetadata check their arguments at once; a bad one goes to
 * Refuse, a good one is moved into a task that calls the matching Do method. Guarded turns
 * exceptions into failed results, and Answer logs failures and hands the handler to
 * MainThreadHandoff. Both paths use the same queue, so a refusal cannot overtake an earlier
 * request.
 */
#include "engine/services/ThreadedObjectStore.h"

#include <cctype>
#include <exception>

#include "engine/Log.h"
#include "engine/services/MainThreadHandoff.h"
#include "engine/services/ObjectName.h"
#include "engine/services/ServiceWorker.h"

namespace engine {

namespace {
// Every failure is logged where it is answered, with its kind and status: the message names the
// request and the object, never the keys.
template <class T>
void LogFailure(const ObjectStoreResult<T>& result) {
    if (result.ok()) return;
    std::string line =
        std::string("[CloudSave]Object store: ") + result.why() + " (" + ToString(result.failure());
    // Status 0 stands for a failure without a status, so it is left out of the line.
    if (result.status() != 0) line += ", status " + std::to_string(result.status());
    line += ")";
    // A missing object is logged as information only, as a caller may well ask for one that was
    // never stored.
    if (result.failure() == ObjectStoreFailure::Missing)
        Log::Info(line);
    else
        Log::Warning(line);
}

template <class T, class Handler>
void Answer(Handler done, ObjectStoreResult<T> result) {
    // Logging comes before the handler test, so a request made without a handler still leaves its
    // failure in the log.
    LogFailure(result);
    if (!done) return;
    MainThreadHandoff::Post([done = std::move(done), result = std::move(result)]() mutable {
        done(std::move(result));
    });
}

// A request that throws (out of memory, a file system error the store did not expect) still
// answers, as a failure with the exception's text.
template <class Call>
auto Guarded(Call call) -> decltype(call()) {
    using R = decltype(call());
    // ServiceWorker would catch the exception too, but only log it; the handler would then never
    // be called and its caller would wait for ever.
    try {
        return call();
    } catch (const std::exception& e) {
        return R::Failed(ObjectStoreFailure::Server, std::string("the store failed: ") + e.what());
    } catch (...) {
        return R::Failed(ObjectStoreFailure::Server, "the store failed");
    }
}

template <class T>
ObjectStoreResult<T> Refusal(const std::string& why) {
    return ObjectStoreResult<T>::Failed(ObjectStoreFailure::Refused, why);
}
}  // namespace

ThreadedObjectStore::ThreadedObjectStore() : m_worker(std::make_unique<ServiceWorker>()) {}

ThreadedObjectStore::~ThreadedObjectStore() {
    StopWorker();
}

// Destroying the worker runs what is still queued and then joins, so those requests need the
// subclass's Do methods and members intact. By the time the base destructor runs the subclass is
// gone; its call here finds a null pointer and does nothing if the subclass has already stopped
// the worker. No request may be made after this, as the posting methods use m_worker unchecked.
void ThreadedObjectStore::StopWorker() {
    m_worker.reset();
}

// Builds a new map with lower-case names and stops at the first entry that breaks a rule; the
// values are kept as given.
Result<ObjectMetadata::Custom> ThreadedObjectStore::CheckCustom(
    const ObjectMetadata::Custom& custom) {
    ObjectMetadata::Custom checked;
    size_t total = 0;
    for (const auto& [name, value] : custom) {
        if (name.empty() || name.size() > 64)
            return Fail("a metadata name is empty or longer than 64 characters",
                        ErrorKind::Refused);
        std::string lower;
        for (char c : name) {
            // The cast matters: passing a negative char to isalnum or tolower is undefined
            // behaviour.
            bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
            if (!ok)
                return Fail("the metadata name \"" + name +
                                "\" holds a character other than letters, digits, \"-\" and \"_\"",
                            ErrorKind::Refused);
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        for (char c : value) {
            // Bytes from 0x80 up are refused whether char is signed or not: as negative numbers
            // they fall below the space, as positive ones they lie above 0x7f. Tabs and line
            // breaks go too, which keeps a value on a single line.
            if (c < ' ' || c >= 0x7f)
                return Fail(
                    "the value of the metadata entry \"" + lower + "\" is not printable ASCII text",
                    ErrorKind::Refused);
        }
        // Names that differ only in case collide once lowered: "Slot" and "slot" both become
        // "slot", and the second is refused rather than silently replacing the first.
        if (checked.count(lower))
            return Fail("the metadata name \"" + lower + "\" is given twice", ErrorKind::Refused);
        total += lower.size() + value.size();
        checked.emplace(std::move(lower), value);
    }
    // The limit itself is allowed: 2048 bytes pass and 2049 are refused. Only names and values
    // count, without separators or header prefixes.
    if (total > kMaxCustomBytes)
        return Fail("the metadata holds more than " + std::to_string(kMaxCustomBytes) + " bytes",
                    ErrorKind::Refused);
    return checked;
}

template <class Handler, class T>
void ThreadedObjectStore::Refuse(Handler done, ObjectStoreResult<T> refusal) {
    // Through the worker, so that answers keep the order of the requests; nothing is sent.
    m_worker->Post([done = std::move(done), refusal = std::move(refusal)]() mutable {
        Answer(std::move(done), std::move(refusal));
    });
}

void ThreadedObjectStore::Put(std::string name, Bytes bytes, ObjectMetadata::Custom custom,
                              MetadataHandler done, Progress progress) {
    if (auto checked = ObjectName::Check(name); !checked)
        return Refuse(std::move(done), Refusal<ObjectMetadata>(checked.why()));
    auto metadata = CheckCustom(custom);
    if (!metadata) return Refuse(std::move(done), Refusal<ObjectMetadata>(metadata.why()));
    // The task owns its name, bytes and metadata because the caller has returned by the time it
    // runs. It holds the store as a bare pointer, which StopWorker keeps good by joining before
    // the store goes.
    m_worker->Post([this, name = std::move(name), bytes = std::move(bytes),
                    metadata = std::move(*metadata), done = std::move(done),
                    progress = std::move(progress)]() mutable {
        Answer(std::move(done), Guarded([&] { return DoPut(name, bytes, metadata, progress); }));
    });
}

void ThreadedObjectStore::Get(std::string name, uint64_t maxBytes, BytesHandler done,
                              Progress progress) {
    if (auto checked = ObjectName::Check(name); !checked)
        return Refuse(std::move(done), Refusal<Bytes>(checked.why()));
    m_worker->Post([this, name = std::move(name), maxBytes, done = std::move(done),
                    progress = std::move(progress)]() mutable {
        // The cap is passed on untouched; keeping to maxBytes is the work of DoGet.
        Answer(std::move(done), Guarded([&] { return DoGet(name, maxBytes, progress); }));
    });
}

void ThreadedObjectStore::GetMetadata(std::string name, MetadataHandler done) {
    if (auto checked = ObjectName::Check(name); !checked)
        return Refuse(std::move(done), Refusal<ObjectMetadata>(checked.why()));
    m_worker->Post([this, name = std::move(name), done = std::move(done)]() mutable {
        Answer(std::move(done), Guarded([&] { return DoGetMetadata(name); }));
    });
}

void ThreadedObjectStore::UpdateMetadata(std::string name, ObjectMetadata::Custom custom,
                                         MetadataHandler done) {
    if (auto checked = ObjectName::Check(name); !checked)
        return Refuse(std::move(done), Refusal<ObjectMetadata>(checked.why()));
    // The whole update is checked before anything is queued, and the task carries the lower-cased
    // copy, not the caller's map.
    auto metadata = CheckCustom(custom);
    if (!metadata) return Refuse(std::move(done), Refusal<ObjectMetadata>(metadata.why()));
    m_worker->Post([this, name = std::move(name), metadata = std::move(*metadata),
                    done = std::move(done)]() mutable {
        Answer(std::move(done), Guarded([&] { return DoUpdateMetadata(name, metadata); }));
    });
}

void ThreadedObjectStore::WaitIdle() {
    // Waits for the worker only: on return the answers have been handed to MainThreadHandoff,
    // which does not mean that their handlers have run. After StopWorker there is nothing to wait
    // for.
    if (m_worker) m_worker->WaitIdle();
}

}  // namespace engine

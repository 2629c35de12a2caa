// CallbackBackend.h - the native side of an application callback object, and the reverse
// callbacks through which the library reaches the application.
//
// The application registers three plain functions once (ReverseCallbacks); each backend
// carries the application's handle value for its callback object, and each stream its own
// handle value; both are handed back on every call. Deleting a backend waits for a call of
// it that runs on another thread, so the application never sees a call for a callback
// object it has released.
#pragma once
#include <atomic>
#include <memory>
#include <mutex>

#include "HandleTable.h"
#include "Oboevale.h"
#include "Stream.h"

namespace oboevale {

class ReverseCallbacks {
  public:
    static void Set(int32_t scriptBackend, OboevaleDataCallback data,
                    OboevaleErrorCallback beforeClose, OboevaleErrorCallback afterClose);
    static void Clear();
    static OboevaleDataCallback Data();
    static OboevaleErrorCallback BeforeClose();
    static OboevaleErrorCallback AfterClose();
    static int32_t ScriptBackend();
};

class CallbackBackend : public Handled {
  public:
    void Release() override;  // marks deleted, after waiting for a call in progress

    void SetManagedHandle(void* value) { m_managedHandle.store(value); }
    // The application's handle value; null once the backend is deleted.
    void* ManagedHandle() const;

    // Calls the registered data function; false when the backend is deleted or no function
    // is registered.
    bool DispatchData(void* streamHandle, void* data, int32_t frames, DataCallbackResult* answer);
    void DispatchError(bool beforeClose, void* streamHandle, Result result);

  private:
    std::atomic<void*> m_managedHandle{nullptr};
    std::recursive_mutex m_dispatchMutex;  // held while a reverse call of this backend runs
    std::atomic<bool> m_deleted{false};
};

// The stream callback of streams opened with a backend: forwards to the reverse callbacks.
class ReverseDispatcher : public IStreamCallback {
  public:
    explicit ReverseDispatcher(std::shared_ptr<CallbackBackend> backend)
        : m_backend(std::move(backend)) {}
    DataCallbackResult OnData(Stream& stream, void* data, int32_t frames, bool* handled) override;
    void OnErrorBeforeClose(Stream& stream, Result result) override;
    void OnErrorAfterClose(Stream& stream, Result result) override;
    void* ManagedCallbackHandle() const override { return m_backend->ManagedHandle(); }

  private:
    std::shared_ptr<CallbackBackend> m_backend;
};

}  // namespace oboevale

// CallbackBackend.cpp - registration of the reverse callbacks and their dispatch.
#include "CallbackBackend.h"

namespace oboevale {

namespace {

// Keeps the application's functions in process-wide atomics and calls them on behalf of single
// backends. A stream event enters through ReverseDispatcher, which adds the stream's handle value
// and passes it to its backend; the backend picks the registered function and calls it under
// m_dispatchMutex. Release sets m_deleted under the same mutex, so a dispatch that gets the mutex
// later drops its call.
std::atomic<OboevaleDataCallback> g_data{nullptr};
std::atomic<OboevaleErrorCallback> g_beforeClose{nullptr};
std::atomic<OboevaleErrorCallback> g_afterClose{nullptr};
std::atomic<int32_t> g_scriptBackend{0};

}  // namespace

void ReverseCallbacks::Set(int32_t scriptBackend, OboevaleDataCallback data,
                           OboevaleErrorCallback beforeClose, OboevaleErrorCallback afterClose) {
    g_scriptBackend.store(scriptBackend);
    g_data.store(data);
    g_beforeClose.store(beforeClose);
    g_afterClose.store(afterClose);
}

void ReverseCallbacks::Clear() {
    Set(0, nullptr, nullptr, nullptr);
}
OboevaleDataCallback ReverseCallbacks::Data() {
    return g_data.load();
}
OboevaleErrorCallback ReverseCallbacks::BeforeClose() {
    return g_beforeClose.load();
}
OboevaleErrorCallback ReverseCallbacks::AfterClose() {
    return g_afterClose.load();
}
int32_t ReverseCallbacks::ScriptBackend() {
    return g_scriptBackend.load();
}

void CallbackBackend::Release() {
    // Recursive: a callback that deletes its own backend does not wait for itself.
    std::lock_guard<std::recursive_mutex> lock(m_dispatchMutex);
    m_deleted.store(true);
}

void* CallbackBackend::ManagedHandle() const {
    return m_deleted.load() ? nullptr : m_managedHandle.load();
}

bool CallbackBackend::DispatchData(void* streamHandle, void* data, int32_t frames,
                                   DataCallbackResult* answer) {
    // Loaded once, so the null test and the call see the same function even if Clear runs in
    // between.
    OboevaleDataCallback fn = ReverseCallbacks::Data();
    if (!fn || m_deleted.load()) return false;
    std::lock_guard<std::recursive_mutex> lock(m_dispatchMutex);
    // Checked again because Release may have set the flag while this thread waited for the mutex.
    if (m_deleted.load()) return false;
    // An answer other than Continue counts as Stop.
    int32_t result = fn(m_managedHandle.load(), streamHandle, data, frames);
    *answer = result == static_cast<int32_t>(DataCallbackResult::Continue)
                  ? DataCallbackResult::Continue
                  : DataCallbackResult::Stop;
    return true;
}

// Errors pass the same two deletion checks as data but bring no answer back; beforeClose only
// selects the function.
void CallbackBackend::DispatchError(bool beforeClose, void* streamHandle, Result result) {
    OboevaleErrorCallback fn =
        beforeClose ? ReverseCallbacks::BeforeClose() : ReverseCallbacks::AfterClose();
    if (!fn || m_deleted.load()) return;
    std::lock_guard<std::recursive_mutex> lock(m_dispatchMutex);
    if (m_deleted.load()) return;
    fn(m_managedHandle.load(), streamHandle, static_cast<int32_t>(result));
}

DataCallbackResult ReverseDispatcher::OnData(Stream& stream, void* data, int32_t frames,
                                             bool* handled) {
    // DispatchData leaves the answer alone when it returns false, so an unhandled burst reports
    // Continue with *handled false.
    DataCallbackResult answer = DataCallbackResult::Continue;
    *handled = m_backend->DispatchData(stream.ManagedHandle(), data, frames, &answer);
    return answer;
}

void ReverseDispatcher::OnErrorBeforeClose(Stream& stream, Result result) {
    m_backend->DispatchError(true, stream.ManagedHandle(), result);
}

void ReverseDispatcher::OnErrorAfterClose(Stream& stream, Result result) {
    m_backend->DispatchError(false, stream.ManagedHandle(), result);
}

}  // namespace oboevale

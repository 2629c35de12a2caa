// CallbackExports.cpp - the callback backend's entry points.
#include "CallbackBackend.h"
#include "ExportSupport.h"

using namespace oboevale;

extern "C" {

// Creates and deletes callback backends through the global handle table, ties each to the
// application's handle value, and registers the functions that all backends share. Until
// initialize has registered a data function, DispatchData returns false for every backend.
OboevaleHandle O_AudioStreamCallbackBackend_new(void) {
    return Guarded<OboevaleHandle>(nullptr,
                                   [] { return NewHandle(std::make_shared<CallbackBackend>()); });
}

void O_AudioStreamCallbackBackend_delete(OboevaleHandle backend) {
    GuardedVoid([&] { HandleTable::Global().Destroy<CallbackBackend>(HandleValue(backend)); });
}

void O_AudioStreamCallbackBackend_setManagedCallbackInstanceGCHandle(OboevaleHandle backend,
                                                                     void* handleValue) {
    GuardedVoid([&] {
        // A handle that finds no backend is ignored.
        if (auto b = FindHandle<CallbackBackend>(backend)) b->SetManagedHandle(handleValue);
    });
}

void O_AudioStreamCallbackBackend_initialize(int32_t scriptBackend, OboevaleDataCallback onData,
                                             OboevaleErrorCallback onErrorBeforeClose,
                                             OboevaleErrorCallback onErrorAfterClose) {
    // Unguarded, since Set only stores into atomics.
    ReverseCallbacks::Set(scriptBackend, onData, onErrorBeforeClose, onErrorAfterClose);
}

}  // extern "C"

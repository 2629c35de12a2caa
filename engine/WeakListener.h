#pragma once
#include <functional>
#include <utility>

#include "engine/Handle.h"

namespace engine {

// A listener for a long-lived (static) event that holds its component weakly: once the
// component is destroyed the listener does nothing, so an event that never drops its listeners
// never reaches a destroyed component. Main thread only, like the events it is used with.
template <class T, class... Args>
std::function<void(Args...)> WeakListener(T* component, std::function<void(T&, Args...)> call) {
    return [handle = Handle<T>(component), call = std::move(call)](Args... args) {
        if (T* c = handle.Get()) call(*c, std::forward<Args>(args)...);
    };
}

}  // namespace engine

// ExportSupport.h - what every exported entry point uses: handle lookup, booleans across the
// boundary, and the guard that keeps exceptions (out of memory, no thread) from crossing it.
#pragma once
#include <cstring>
#include <memory>
#include <string>

#include "HandleTable.h"
#include "Oboevale.h"

namespace oboevale {

template <class T>
std::shared_ptr<T> FindHandle(OboevaleHandle handle) {
    return HandleTable::Global().Find<T>(HandleValue(handle));
}

inline OboevaleHandle NewHandle(std::shared_ptr<Handled> object) {
    return HandlePointer(HandleTable::Global().Add(std::move(object)));
}

inline OboevaleBool ToBool(bool value) {
    return value ? 1 : 0;
}
inline bool FromBool(OboevaleBool value) {
    return value != 0;
}

// Runs body; answers fallback when it throws.
template <class R, class F>
R Guarded(R fallback, F&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return fallback;
    }
}

template <class F>
void GuardedVoid(F&& body) noexcept {
    try {
        body();
    } catch (...) {
    }
}

// Copies text into a caller's buffer of capacity bytes, cut at a character boundary and
// always NUL-terminated; nothing when buffer is null.
inline void WriteMessage(char* buffer, size_t capacity, const std::string& text) {
    if (!buffer || capacity == 0) return;
    size_t n = std::min(text.size(), capacity - 1);
    // Do not cut a UTF-8 sequence in two.
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

template <class T>
void Put(T* out, T value) {
    if (out) *out = value;
}

}  // namespace oboevale

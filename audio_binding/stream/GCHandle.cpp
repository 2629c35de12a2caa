/*
 * Keeps one table from counter values to objects, so that native code holds a number instead of a
 * C++ pointer. Strong and Plain add an entry, Find looks one up and Free erases it, each under the
 * table's mutex. Moving a handle empties its source, so an entry has one owner.
 */
#include "audio_binding/stream/GCHandle.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "audio_binding/stream/NativeInstance.h"

namespace Oboe::Stream {

namespace {
// One member is set per entry; Find tells the kinds apart by whether strong is null.
struct Entry {
    std::shared_ptr<NativeInstance> strong;
    NativeInstance* plain = nullptr;
};

struct Table {
    std::mutex mutex;
    std::unordered_map<uintptr_t, Entry> entries;
    uintptr_t next = 0;
};

Table& TheTable() {
    static Table table;
    return table;
}

void* Add(Entry entry) {
    Table& t = TheTable();
    std::lock_guard<std::mutex> lock(t.mutex);
    // Incrementing first makes the first value 1, which keeps 0 for an empty handle.
    const uintptr_t value = ++t.next;
    t.entries.emplace(value, std::move(entry));
    return reinterpret_cast<void*>(value);
}
}  // namespace

GCHandle::GCHandle(GCHandle&& other) noexcept : m_value(std::exchange(other.m_value, nullptr)) {}

GCHandle& GCHandle::operator=(GCHandle&& other) noexcept {
    if (this != &other) {
        // Without this the old entry would stay in the table, its only key overwritten.
        Free();
        m_value = std::exchange(other.m_value, nullptr);
    }
    return *this;
}

GCHandle::~GCHandle() {
    Free();
}

GCHandle GCHandle::Strong(std::shared_ptr<NativeInstance> object) {
    if (!object) return GCHandle();
    return GCHandle(Add(Entry{std::move(object), nullptr}));
}

GCHandle GCHandle::Plain(NativeInstance* object) {
    if (!object) return GCHandle();
    return GCHandle(Add(Entry{nullptr, object}));
}

std::shared_ptr<NativeInstance> GCHandle::Free() {
    if (!m_value) return nullptr;
    // Outlives the lock below, so the object's destructor can't run under the mutex; it may free a
    // handle of its own, which would lock the same mutex again.
    std::shared_ptr<NativeInstance> held;
    {
        Table& t = TheTable();
        std::lock_guard<std::mutex> lock(t.mutex);
        auto it = t.entries.find(reinterpret_cast<uintptr_t>(m_value));
        if (it != t.entries.end()) {
            held = std::move(it->second.strong);
            t.entries.erase(it);
        }
    }
    m_value = nullptr;
    return held;
}

std::shared_ptr<NativeInstance> GCHandle::Find(void* value) {
    if (!value) return nullptr;
    Table& t = TheTable();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.entries.find(reinterpret_cast<uintptr_t>(value));
    if (it == t.entries.end()) return nullptr;
    // The copy is made under the lock, so the object survives a Free on another thread while the
    // caller uses it.
    if (it->second.strong) return it->second.strong;
    // The aliasing constructor with an empty owner gives a non-null pointer with a use count of 0.
    return std::shared_ptr<NativeInstance>(std::shared_ptr<NativeInstance>(), it->second.plain);
}

size_t GCHandle::LiveCount() {
    Table& t = TheTable();
    std::lock_guard<std::mutex> lock(t.mutex);
    return t.entries.size();
}

}  // namespace Oboe::Stream

// HandleTable.cpp - registration, lookup and release of the objects behind handles.
#include "HandleTable.h"

namespace oboevale {

namespace {
// Handle values carry a tag in their upper bits so that small integers, null and ordinary
// pointers are never mistaken for a handle.
constexpr uint64_t kHandleTag = 0x0B0E000000000000ull;
}  // namespace

HandleTable& HandleTable::Global() {
    static HandleTable table;
    return table;
}

HandleTable::~HandleTable() {
    DestroyAll();
}

uint64_t HandleTable::Add(std::shared_ptr<Handled> object) {
    std::lock_guard<std::mutex> lock(m_mutex);
    uint64_t handle = kHandleTag | m_next++;
    m_objects.emplace(handle, std::move(object));
    return handle;
}

uint64_t HandleTable::Reserve() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return kHandleTag | m_next++;
}

void HandleTable::Insert(uint64_t handle, std::shared_ptr<Handled> object) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_objects.emplace(handle, std::move(object));
}

std::shared_ptr<Handled> HandleTable::FindAny(uint64_t handle) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_objects.find(handle);
    return it == m_objects.end() ? nullptr : it->second;
}

void HandleTable::DestroyAll() {
    std::unordered_map<uint64_t, std::shared_ptr<Handled>> objects;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        objects.swap(m_objects);
    }
    // Released outside the lock: releasing a renderer looks its source up again.
    for (auto& entry : objects) entry.second->Release();
}

size_t HandleTable::Count() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_objects.size();
}

}  // namespace oboevale

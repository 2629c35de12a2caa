// HandleTable.h - the process-wide table of live library objects behind the opaque handles.
//
// A handle is a 64-bit number, never a pointer to memory, and never reused: a stale or forged
// handle simply finds nothing. Lookups hand out shared ownership, so an object stays alive
// for the length of a call even when another thread destroys its handle meanwhile.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace oboevale {

// Base of every object a handle can name.
class Handled {
  public:
    virtual ~Handled() = default;
    // Called once when the handle is destroyed (or the table reset): stop threads, leave
    // mixes. The object itself may live on while a device thread still holds it.
    virtual void Release() {}
};

class HandleTable {
  public:
    static HandleTable& Global();

    HandleTable() = default;
    ~HandleTable();
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    // Registers the object and answers its new handle value.
    uint64_t Add(std::shared_ptr<Handled> object);
    // For objects that must know their own handle: take a value first, then register.
    uint64_t Reserve();
    void Insert(uint64_t handle, std::shared_ptr<Handled> object);

    // The object of a live handle when it is a T, else null.
    template <class T>
    std::shared_ptr<T> Find(uint64_t handle) const {
        return std::dynamic_pointer_cast<T>(FindAny(handle));
    }
    std::shared_ptr<Handled> FindAny(uint64_t handle) const;

    // Unregisters a handle whose object is a T and releases that object; false when the
    // handle named no T (nothing changes then).
    template <class T>
    bool Destroy(uint64_t handle) {
        std::shared_ptr<Handled> object = RemoveIf(
            handle, [](const Handled& h) { return dynamic_cast<const T*>(&h) != nullptr; });
        if (!object) return false;
        object->Release();
        return true;
    }

    // Unregisters and releases every object.
    void DestroyAll();

    size_t Count() const;

  private:
    template <class Pred>
    std::shared_ptr<Handled> RemoveIf(uint64_t handle, Pred pred) {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_objects.find(handle);
        if (it == m_objects.end() || !pred(*it->second)) return nullptr;
        std::shared_ptr<Handled> object = std::move(it->second);
        m_objects.erase(it);
        return object;
    }

    mutable std::mutex m_mutex;
    std::unordered_map<uint64_t, std::shared_ptr<Handled>> m_objects;
    uint64_t m_next = 1;
};

// Handle values as they cross the C interface.
inline uint64_t HandleValue(const void* handle) {
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(handle));
}
inline void* HandlePointer(uint64_t value) {
    return reinterpret_cast<void*>(static_cast<uintptr_t>(value));
}

}  // namespace oboevale

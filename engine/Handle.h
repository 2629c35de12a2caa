/*
 * Pairs a weak_ptr, which tells whether the object is still owned, with a raw pointer for quick
 * access. Reset binds both through the object's own ownership record, and Get tests expiry and the
 * destroyed flag before it gives the pointer out. The other accessors and the comparisons go
 * through Get. The two specialisations let reflection read, write and remap handle fields.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/EngineObject.h"
#include "engine/ReflectValue.h"

namespace engine {

// A weak handle to an engine object: reads as empty once the object is destroyed (even before
// its memory goes) or released.
template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) { Reset(object); }
    Handle(const std::shared_ptr<T>& object) : m_ptr(object), m_raw(object.get()) {}

    void Reset(T* object = nullptr) {
        m_raw = nullptr;
        m_ptr.reset();
        if (!object) return;
        auto* base = AsObject(object);
        if (!base) return;
        auto owner = base->weak_from_this().lock();
        // An object that no shared_ptr owns cannot be watched, so the handle stays empty.
        if (!owner) return;
        // The aliasing constructor shares the owner's count but points at the T part of the
        // object.
        m_ptr = std::shared_ptr<T>(owner, object);
        m_raw = object;
    }

    // The object, or nullptr once it was destroyed.
    T* Get() const {
        if (!m_raw) return nullptr;
        // Must come before the casts below: m_raw may dangle once the owner is gone.
        if (m_ptr.expired()) return nullptr;
        const EngineObject* eo = nullptr;
        if constexpr (std::is_base_of_v<EngineObject, T>) {
            eo = static_cast<const EngineObject*>(m_raw);  // no run-time cast on the hot path
        } else {
            eo = dynamic_cast<const EngineObject*>(AsObject(m_raw));
        }
        if (eo && eo->IsDestroyed()) return nullptr;
        return m_raw;
    }
    std::shared_ptr<T> Lock() const { return Get() ? m_ptr.lock() : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Handles to two different destroyed objects compare equal, since both read as null.
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }

  private:
    std::weak_ptr<T> m_ptr;
    T* m_raw = nullptr;
};

template <class T>
struct ReflectValue<Handle<T>, void> {
    static constexpr bool kIsReference = true;
    static std::type_index DeclaredType() { return typeid(std::remove_const_t<T>); }
    static std::any Get(const Handle<T>& v) { return AsObject(v.Get()); }
    static bool Set(Handle<T>& field, const std::any& v) {
        Object* o = nullptr;
        if (!AnyToObject(v, o)) return false;
        // Null is a valid value and clears the field; an object of the wrong type is refused and
        // leaves the field as it was.
        if (!o) {
            field.Reset();
            return true;
        }
        auto* t = dynamic_cast<T*>(o);
        if (!t) return false;
        field.Reset(t);
        return true;
    }
};

template <class T>
struct ReflectReferenceList<std::vector<Handle<T>>, void> {
    static constexpr bool kIsList = true;
    static void Remap(std::vector<Handle<T>>& list, const ReferenceMap& map) {
        for (auto& handle : list) {
            Object* o = AsObject(handle.Get());
            if (!o) continue;
            // When the map gives null or another type, the handle keeps its present target.
            if (auto* copy = dynamic_cast<T*>(map(o))) handle.Reset(copy);
        }
    }
};

}  // namespace engine

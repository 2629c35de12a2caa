#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/Object.h"

namespace engine {

namespace detail {
// Reads an arithmetic or enum value out of an any that holds any arithmetic or enum type the
// reflection layer passes around.
template <class N>
bool AnyToNumber(const std::any& v, N& out) {
    auto t = std::type_index(v.type());
#define RIDER_TRY_NUM(X)                           \
    if (t == std::type_index(typeid(X))) {         \
        out = static_cast<N>(std::any_cast<X>(v)); \
        return true;                               \
    }
    RIDER_TRY_NUM(int)
    RIDER_TRY_NUM(float)
    RIDER_TRY_NUM(double)
    RIDER_TRY_NUM(bool)
    RIDER_TRY_NUM(long)
    RIDER_TRY_NUM(long long)
    RIDER_TRY_NUM(unsigned)
    RIDER_TRY_NUM(unsigned long)
    RIDER_TRY_NUM(unsigned long long)
    RIDER_TRY_NUM(short)
    RIDER_TRY_NUM(unsigned char)
    RIDER_TRY_NUM(char)
#undef RIDER_TRY_NUM
    return false;
}
}  // namespace detail

// How a member's value travels through the type registry as std::any. The default keeps the
// value as itself; numbers and enums also accept other numbers. References to objects travel
// as Object* and are checked against the declared type when they are stored: a value that is
// not of that type is refused and the member keeps what it held.
template <class F, class Enable = void>
struct ReflectValue {
    static constexpr bool kIsReference = false;
    static std::type_index DeclaredType() { return typeid(F); }
    static std::any Get(const F& v) { return v; }
    static bool Set(F& field, const std::any& v) {
        if (v.type() == typeid(F)) {
            field = std::any_cast<const F&>(v);
            return true;
        }
        if constexpr (std::is_arithmetic_v<F> || std::is_enum_v<F>) {
            if constexpr (std::is_enum_v<F>) {
                std::underlying_type_t<F> n{};
                if (detail::AnyToNumber(v, n)) {
                    field = static_cast<F>(n);
                    return true;
                }
            } else {
                return detail::AnyToNumber(v, field);
            }
        }
        if constexpr (std::is_same_v<F, std::string>) {
            if (v.type() == typeid(const char*)) {
                field = std::any_cast<const char*>(v);
                return true;
            }
        }
        return false;
    }
};

template <class T>
Object* AsObject(T* p) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return static_cast<Object*>(const_cast<std::remove_const_t<T>*>(p));
    } else if constexpr (std::is_polymorphic_v<T>) {
        return dynamic_cast<Object*>(const_cast<std::remove_const_t<T>*>(p));
    } else {
        return nullptr;
    }
}

// Extracts an Object* from an any holding Object* or std::shared_ptr<Object>. False when it
// holds neither.
inline bool AnyToObject(const std::any& v, Object*& out) {
    if (v.type() == typeid(Object*)) {
        out = std::any_cast<Object*>(v);
        return true;
    }
    if (v.type() == typeid(std::shared_ptr<Object>)) {
        out = std::any_cast<const std::shared_ptr<Object>&>(v).get();
        return true;
    }
    if (v.type() == typeid(std::nullptr_t)) {
        out = nullptr;
        return true;
    }
    return false;
}

template <class T>
struct ReflectValue<T*, std::enable_if_t<std::is_polymorphic_v<T>>> {
    static constexpr bool kIsReference = true;
    static std::type_index DeclaredType() { return typeid(std::remove_const_t<T>); }
    static std::any Get(T* v) { return AsObject(v); }
    static bool Set(T*& field, const std::any& v) {
        Object* o = nullptr;
        if (!AnyToObject(v, o)) return false;
        if (!o) {
            field = nullptr;
            return true;
        }
        auto* t = dynamic_cast<T*>(o);
        if (!t) return false;
        field = t;
        return true;
    }
};

template <class T>
struct ReflectValue<std::shared_ptr<T>, std::enable_if_t<std::is_polymorphic_v<T>>> {
    static constexpr bool kIsReference = true;
    static std::type_index DeclaredType() { return typeid(std::remove_const_t<T>); }
    static std::any Get(const std::shared_ptr<T>& v) { return AsObject(v.get()); }
    static bool Set(std::shared_ptr<T>& field, const std::any& v) {
        Object* o = nullptr;
        if (!AnyToObject(v, o)) return false;
        if (!o) {
            field.reset();
            return true;
        }
        auto* t = dynamic_cast<T*>(o);
        if (!t) return false;
        auto owner = o->weak_from_this().lock();
        if (!owner) return false;  // not shared-owned: cannot be kept by a shared pointer
        field = std::shared_ptr<T>(owner, t);
        return true;
    }
};

// A list of references that a deep copy remaps element by element (the copy of a template
// points its list entries at the copies of the objects they named); specialised beside the
// element's type (Handle.h). `map` gives each object's copy, or the object itself.
template <class F, class = void>
struct ReflectReferenceList {
    static constexpr bool kIsList = false;
};
using ReferenceMap = std::function<Object*(Object*)>;

}  // namespace engine

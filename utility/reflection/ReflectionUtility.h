#pragma once
#include <algorithm>
#include <any>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/ReflectValue.h"
#include "engine/TypeRegistry.h"
#include "utility/reflection/ReflectedMember.h"
#include "utility/reflection/ReflectionErrors.h"

namespace QuillbeamGames {

// Which members a member listing takes, as bit flags.
enum class BindingFlags : int {
    Default = 0,
    DeclaredOnly = 2,
    Instance = 4,
    Static = 8,
    Public = 16,
    NonPublic = 32,
    FlattenHierarchy = 64,
};

constexpr BindingFlags operator|(BindingFlags a, BindingFlags b) {
    return static_cast<BindingFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(BindingFlags set, BindingFlags flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

// Reads and writes members of objects whose type is known only at run time, through the type
// registry. The Fast* operations go through the process-wide accessor caches (ReflectorCaches),
// so the per-member preparation happens once per member. Errors are thrown to the caller; nothing
// is logged here.
class ReflectionUtility {
  public:
    struct GetValueResult {
        bool hasValue = false;
        std::any value;
    };

    // Declared members only, instance members, public and non-public.
    static constexpr BindingFlags defaultBindingFlags =
        BindingFlags::DeclaredOnly | BindingFlags::Instance | BindingFlags::Public |
        BindingFlags::NonPublic;
    static_assert(static_cast<int>(defaultBindingFlags) == 54);

    // The fields and properties of a type chosen by `flags`: without DeclaredOnly the base classes'
    // members follow (their private members left out, their static ones only with
    // FlattenHierarchy); Instance and Static, Public and NonPublic pick among them.
    static std::vector<const engine::MemberInfo*> GetMembers(
        const engine::TypeInfo& type, BindingFlags flags = defaultBindingFlags);

    // The value type of a field or property (the referred type for object references). Any
    // other kind throws NotSupportedError "MemberInfo.GetMemberType only support for field or
    // property".
    static std::type_index GetMemberType(const ReflectedMember& memberInfo);
    // Sets a field or property of `obj` (ignored for static members). Any other kind throws
    // NotSupportedError "MemberInfo.SetValue only support for field or property"; a member that
    // cannot be written or a value that does not fit throws std::invalid_argument.
    static void SetValue(const ReflectedMember& memberInfo, engine::Object* obj,
                         const std::any& value);
    // Like GetMemberType, but any other kind throws NotImplementedError.
    static std::type_index GetMemberInfoType(const ReflectedMember& memberInfo);

    // Reads a field or property of `forObject`. Any other kind, and an empty value (no value, a
    // null object reference), give {true, empty}; otherwise hasValue tells whether the value is a
    // T (exactly T, or for T a pointer to a class, an object of that class) and value holds it
    // as a T.
    template <class T>
    static GetValueResult TryGetValue(const ReflectedMember& memberInfo,
                                      engine::Object* forObject) {
        const engine::MemberInfo* member = memberInfo.Member();
        if (!member) return {true, {}};
        std::any raw = member->Get(member->isStatic ? nullptr : forObject);
        if (IsEmptyValue(raw)) return {true, {}};
        T typed{};
        if (!ValueAs<T>(raw, typed)) return {false, {}};
        return {true, std::any(typed)};
    }

    // `value` receives the result as a T (a value-initialised T when there is none).
    template <class T>
    static bool TryGetValue(const ReflectedMember& memberInfo, engine::Object* forObject,
                            T& value) {
        GetValueResult result = TryGetValue<T>(memberInfo, forObject);
        value = result.value.has_value() ? std::any_cast<T>(result.value) : T{};
        return result.hasValue;
    }

    // The value when TryGetValue answers true; otherwise throws NotImplementedError.
    template <class T>
    static T GetValue(const ReflectedMember& memberInfo, engine::Object* forObject) {
        T value{};
        if (TryGetValue<T>(memberInfo, forObject, value)) return value;
        throw NotImplementedError();
    }

    // The members of `target` that carry an attribute of type A or of a type derived from it
    // (attributes on the members they override count), in the order of `target`, each at most
    // once. M is anything a ReflectedMember is made from (member or method pointers).
    template <class A, class M>
    static std::vector<M> FilterWithAttribute(const std::vector<M>& target) {
        static_assert(std::is_base_of_v<engine::Attribute, A>);
        std::vector<M> out;
        std::vector<ReflectedMember> seen;
        for (const M& m : target) {
            ReflectedMember member(m);
            if (std::find(seen.begin(), seen.end(), member) != seen.end()) continue;
            for (const engine::Attribute* a : member.Attributes(true)) {
                if (dynamic_cast<const A*>(a)) {
                    out.push_back(m);
                    seen.push_back(member);
                    break;
                }
            }
        }
        return out;
    }

    // ReflectorCaches::MethodInvokerCache()->Get(methodInfo)->Invoke(instance, parameters).
    static std::any FastInvoke(const engine::MethodInfo* methodInfo, engine::Object* instance,
                               const std::vector<std::any>& parameters);
    // A property: set through its cached accessor. A field: set directly through its
    // description, without accessor or cache.
    static void FastSetValue(const engine::MemberInfo* memberInfo, engine::Object* instance,
                             const std::any& value);
    // A property or a field: read through its cached accessor. `cache` has no effect: the cached
    // accessor is always used.
    static std::any FastGetValue(const engine::MemberInfo* memberInfo, engine::Object* instance,
                                 bool cache = false);

  private:
    static bool IsEmptyValue(const std::any& value);

    template <class T>
    static bool ValueAs(const std::any& value, T& out) {
        if (value.type() == typeid(T)) {
            out = std::any_cast<T>(value);
            return true;
        }
        if constexpr (std::is_pointer_v<T> && std::is_polymorphic_v<std::remove_pointer_t<T>>) {
            engine::Object* object = nullptr;
            if (!engine::AnyToObject(value, object)) return false;
            auto* typed = dynamic_cast<T>(object);
            if (!typed) return false;
            out = typed;
            return true;
        }
        return false;
    }
};

}  // namespace QuillbeamGames

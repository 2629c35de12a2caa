/*
 * Lists the members of registered types and reads, writes or calls them. GetMembers filters
 * through Selected. SetValue, and FastSetValue on a field, write directly through
 * detail::WriteMember, while the other Fast operations fetch a prepared accessor or invoker from
 * ReflectorCaches. IsEmptyValue serves the TryGetValue template in the header, which reports an
 * empty value as found.
 */
#include "utility/reflection/ReflectionUtility.h"

#include <stdexcept>

#include "utility/reflection/cache/ReflectorCaches.h"
#include "utility/reflection/detail/MemberWrite.h"

namespace QuillbeamGames {

namespace {

// A member must pass both choices, so flags with neither Instance nor Static, or neither Public
// nor NonPublic, select nothing. The default flags, 2 + 4 + 16 + 32 = 54, lack Static (8), so a
// public static member is refused at the first test. Any access other than Public counts as
// NonPublic.
bool Selected(const engine::MemberInfo& m, BindingFlags flags, bool inherited) {
    if (m.isStatic ? !HasFlag(flags, BindingFlags::Static)
                   : !HasFlag(flags, BindingFlags::Instance))
        return false;
    if (m.access == engine::Access::Public ? !HasFlag(flags, BindingFlags::Public)
                                           : !HasFlag(flags, BindingFlags::NonPublic)) {
        return false;
    }
    if (inherited && m.isStatic && !HasFlag(flags, BindingFlags::FlattenHierarchy)) return false;
    return true;
}

}  // namespace

std::vector<const engine::MemberInfo*> ReflectionUtility::GetMembers(const engine::TypeInfo& type,
                                                                     BindingFlags flags) {
    std::vector<const engine::MemberInfo*> out;
    for (const auto& m : type.DeclaredMembers()) {
        if (Selected(*m, flags, false)) out.push_back(m.get());
    }
    if (HasFlag(flags, BindingFlags::DeclaredOnly)) return out;
    for (auto* base = type.BaseClass(); base; base = base->BaseClass()) {
        for (const auto& m : base->DeclaredMembers()) {
            // Private members of a base stay out even with NonPublic. Duplicates are kept: a
            // property declared again in a derived type is listed for each level, the derived one
            // first.
            if (m->access != engine::Access::Private && Selected(*m, flags, true))
                out.push_back(m.get());
        }
    }
    return out;
}

std::type_index ReflectionUtility::GetMemberType(const ReflectedMember& memberInfo) {
    if (auto* m = memberInfo.Member()) return m->valueType;
    // Methods and the Other kind both end here, since Member() is null for them.
    throw NotSupportedError("MemberInfo.GetMemberType only support for field or property");
}

void ReflectionUtility::SetValue(const ReflectedMember& memberInfo, engine::Object* obj,
                                 const std::any& value) {
    auto* m = memberInfo.Member();
    if (!m) throw NotSupportedError("MemberInfo.SetValue only support for field or property");
    detail::WriteMember(*m, obj, value);
}

std::type_index ReflectionUtility::GetMemberInfoType(const ReflectedMember& memberInfo) {
    if (auto* m = memberInfo.Member()) return m->valueType;
    throw NotImplementedError();
}

std::any ReflectionUtility::FastInvoke(const engine::MethodInfo* methodInfo,
                                       engine::Object* instance,
                                       const std::vector<std::any>& parameters) {
    return ReflectorCaches::MethodInvokerCache()->Get(methodInfo)->Invoke(instance, parameters);
}

void ReflectionUtility::FastSetValue(const engine::MemberInfo* memberInfo, engine::Object* instance,
                                     const std::any& value) {
    // The pointer is checked here because the kind is read through it to choose the path.
    if (!memberInfo) throw std::invalid_argument("FastSetValue needs a field or property");
    if (memberInfo->kind == engine::MemberKind::Property) {
        ReflectorCaches::PropertyAccessorCache()->Get(memberInfo)->SetValue(instance, value);
    } else {
        detail::WriteMember(*memberInfo, instance, value);
    }
}

std::any ReflectionUtility::FastGetValue(const engine::MemberInfo* memberInfo,
                                         engine::Object* instance, bool) {
    if (!memberInfo) throw std::invalid_argument("FastGetValue needs a field or property");
    if (memberInfo->kind == engine::MemberKind::Property) {
        return ReflectorCaches::PropertyAccessorCache()->Get(memberInfo)->GetValue(instance);
    }
    return ReflectorCaches::FieldAccessorCache()->Get(memberInfo)->GetValue(instance);
}

bool ReflectionUtility::IsEmptyValue(const std::any& value) {
    if (!value.has_value()) return true;
    engine::Object* object = nullptr;
    // The object variable starts out null, so the result of AnyToObject has to be tested first;
    // otherwise a value it does not convert would pass for a null reference.
    return engine::AnyToObject(value, object) && object == nullptr;
}

}  // namespace QuillbeamGames

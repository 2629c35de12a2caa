/*
 * Answers run-time questions about registered types and reaches their members and methods by name.
 * Add keeps one live record per C++ type, indexed by type and by full name. Bases and member types
 * are stored as type_index and looked up in the registry on each query, so they may be registered
 * later than the types that name them. The lock guards the registry's tables; a record's contents
 * are filled in by its builder after Add has returned.
 */
#include "engine/TypeRegistry.h"

#include <algorithm>

namespace engine {

const TypeInfo* MemberInfo::DeclaredType() const {
    return declaringType ? declaringType->m_registry->Find(valueType) : nullptr;
}

std::any MemberInfo::Get(Object* target) const {
    if (!canRead || !getter) throw std::logic_error("member " + name + " cannot be read");
    return getter(target);
}

bool MemberInfo::Set(Object* target, const std::any& value) const {
    if (!canWrite || !setter) return false;
    return setter(target, value);
}

std::any MethodInfo::Invoke(Object* target, const std::vector<std::any>& args) const {
    return invoker(target, args);
}

std::string TypeInfo::Name() const {
    // Either separator counts: "A.Outer+Inner" gives "Inner".
    auto pos = m_fullName.find_last_of(".+");
    return pos == std::string::npos ? m_fullName : m_fullName.substr(pos + 1);
}

std::shared_ptr<Object> TypeInfo::CreateInstance() const {
    if (!m_factory) {
        throw std::runtime_error("No parameterless constructor defined for type '" + m_fullName +
                                 "'");
    }
    return m_factory();
}

std::vector<const TypeInfo*> TypeInfo::Bases() const {
    std::vector<const TypeInfo*> out;
    for (auto b : m_bases) {
        // A base that is not registered is skipped, so the result can be shorter than m_bases.
        if (auto* t = m_registry->Find(b)) out.push_back(t);
    }
    return out;
}

const TypeInfo* TypeInfo::BaseClass() const {
    for (auto* b : Bases()) {
        if (!b->IsInterface()) return b;
    }
    return nullptr;
}

bool TypeInfo::IsSubclassOf(const TypeInfo& other) const {
    for (auto* b : Bases()) {
        // Comparing addresses is enough because Find hands out only the live record of a type. The
        // recursion follows interfaces as well as classes.
        if (b == &other || b->IsSubclassOf(other)) return true;
    }
    return false;
}

bool TypeInfo::IsAssignableTo(const TypeInfo& other) const {
    return this == &other || IsSubclassOf(other);
}

std::vector<const MemberInfo*> TypeInfo::Members(bool includeBasePrivate) const {
    std::vector<const MemberInfo*> out;
    for (auto& m : m_members) out.push_back(m.get());
    // Only the class chain is walked, so members registered on an interface are absent. Derived
    // members come first, which makes FindMember return the derived one when a name is repeated.
    for (auto* b = BaseClass(); b; b = b->BaseClass()) {
        for (auto& m : b->m_members) {
            if (includeBasePrivate || m->access != Access::Private) out.push_back(m.get());
        }
    }
    return out;
}

const MemberInfo* TypeInfo::FindMember(const std::string& name) const {
    for (auto* m : Members()) {
        if (m->name == name) return m;
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& name) const {
    for (const TypeInfo* t = this; t; t = t->BaseClass()) {
        for (auto& m : t->m_methods) {
            if (m->name == name) return m.get();
        }
    }
    return nullptr;
}

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::Reset() {
    std::unique_lock lock(m_mutex);
    // Frees the records, so TypeInfo pointers and builders obtained earlier must not be used
    // afterwards.
    m_byType.clear();
    m_byName.clear();
    m_types.clear();
    m_discarded.clear();
}

TypeInfo* TypeRegistry::Add(const std::string& fullName, std::type_index type, bool& isNew) {
    std::unique_lock lock(m_mutex);
    // The type is tested before the name, so a known type under a new name also lands here.
    // m_discarded owns the spare record to keep the builder's pointer valid until Reset.
    if (auto it = m_byType.find(type); it != m_byType.end()) {
        isNew = false;
        m_discarded.push_back(std::make_unique<TypeInfo>(fullName, type, this));
        return m_discarded.back().get();
    }
    if (m_byName.count(fullName)) {
        throw std::logic_error("type name registered twice: " + fullName);
    }
    isNew = true;
    // Held by unique_ptr so that addresses survive growth of the vector: both maps and the
    // builders keep raw pointers.
    m_types.push_back(std::make_unique<TypeInfo>(fullName, type, this));
    TypeInfo* info = m_types.back().get();
    m_byType.emplace(type, info);
    m_byName.emplace(fullName, info);
    return info;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    std::shared_lock lock(m_mutex);
    auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindByName(const std::string& fullName) const {
    std::shared_lock lock(m_mutex);
    auto it = m_byName.find(fullName);
    return it == m_byName.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::AllTypes() const {
    std::shared_lock lock(m_mutex);
    std::vector<const TypeInfo*> out;
    for (auto& t : m_types) out.push_back(t.get());
    return out;
}

}  // namespace engine

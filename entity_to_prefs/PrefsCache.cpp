/*
 * Works out once per class which members are saved, which one is the id and what the entity is
 * called, and keeps the answers in static maps keyed by C++ type. The stored member descriptions
 * point into the type registry, so the maps have to be emptied when the registry is reset. The
 * file also turns a declared type into a readable name for error messages.
 */
#include "entity_to_prefs/PrefsCache.h"

#include "engine/EnumTable.h"
#include "entity_to_prefs/attributes/PrefsEntityIdAttribute.h"
#include "entity_to_prefs/attributes/PrefsEntityNameAttribute.h"
#include "entity_to_prefs/attributes/PrefsFieldAttribute.h"

namespace EntityToPrefs {

std::unordered_map<std::type_index, std::vector<DataMemberInfo>>
    PrefsCache::DataMemberInfosFieldCache;
std::unordered_map<std::type_index, std::vector<DataMemberInfo>>
    PrefsCache::DataMemberInfosEntityIdCache;
std::unordered_map<std::type_index, std::string> PrefsCache::EntityNameCache;

namespace {

// Public instance members of the class and its bases that carry attribute A: fields first,
// then properties.
template <class A>
std::vector<DataMemberInfo> Collect(const engine::TypeInfo& type) {
    // Two lists keep fields ahead of properties whatever order Members() gives: property A, field
    // B, property C comes out as B, A, C.
    std::vector<DataMemberInfo> fields, properties;
    for (const engine::MemberInfo* m : type.Members()) {
        if (m->access != engine::Access::Public || m->isStatic || !m->GetAttribute<A>()) continue;
        if (m->kind == engine::MemberKind::Field) {
            fields.push_back(DataMemberInfo::ForField(m));
        } else {
            properties.push_back(DataMemberInfo::ForProperty(m));
        }
    }
    fields.insert(fields.end(), properties.begin(), properties.end());
    return fields;
}

}  // namespace

const std::vector<DataMemberInfo>& PrefsCache::DataMemberInfosField(const engine::TypeInfo& type) {
    auto it = DataMemberInfosFieldCache.find(type.CppType());
    if (it == DataMemberInfosFieldCache.end()) {
        // An empty result is stored too, so a class without saved members is not scanned again.
        // The returned reference survives later insertions, since unordered_map does not move its
        // elements, but not a Reset.
        it = DataMemberInfosFieldCache.emplace(type.CppType(), Collect<PrefsFieldAttribute>(type))
                 .first;
    }
    return it->second;
}

const std::vector<DataMemberInfo>& PrefsCache::DataMemberInfosEntityId(
    const engine::TypeInfo& type) {
    auto it = DataMemberInfosEntityIdCache.find(type.CppType());
    if (it == DataMemberInfosEntityIdCache.end()) {
        it = DataMemberInfosEntityIdCache
                 .emplace(type.CppType(), Collect<PrefsEntityIdAttribute>(type))
                 .first;
    }
    return it->second;
}

const std::string& PrefsCache::EntityName(const engine::TypeInfo& type) {
    auto it = EntityNameCache.find(type.CppType());
    if (it == EntityNameCache.end()) {
        auto* named = type.GetAttribute<PrefsEntityNameAttribute>(true);
        // Without the name attribute the entity is called by Name(), not by the full name.
        it = EntityNameCache.emplace(type.CppType(), named ? named->Name : type.Name()).first;
    }
    return it->second;
}

// Ends the life of every reference and DataMemberInfo pointer handed out from these maps.
void PrefsCache::Reset() {
    DataMemberInfosFieldCache.clear();
    DataMemberInfosEntityIdCache.clear();
    EntityNameCache.clear();
}

// Tries registered classes first, then enumerations, and falls back to the demangled C++ name, so
// a type in neither table still gets a text.
std::string FullTypeName(std::type_index type) {
    if (auto* info = engine::TypeRegistry::Global().Find(type)) return info->FullName();
    if (auto e = engine::EnumTable::Global().Find(type)) return e->fullName;
    return engine::DemangledName(type.name());
}

}  // namespace EntityToPrefs

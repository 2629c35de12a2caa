#pragma once
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/TypeRegistry.h"
#include "entity_to_prefs/DataMemberInfo.h"

namespace EntityToPrefs {

// The mapper's per-class cache: saved members, id members and entity name, filled the first
// time a class is met. Main thread only. Reset forgets everything (tests, after the type
// registry is reset).
class PrefsCache {
  public:
    static const std::vector<DataMemberInfo>& DataMemberInfosField(const engine::TypeInfo& type);
    static const std::vector<DataMemberInfo>& DataMemberInfosEntityId(const engine::TypeInfo& type);
    static const std::string& EntityName(const engine::TypeInfo& type);
    static void Reset();

    static std::unordered_map<std::type_index, std::vector<DataMemberInfo>>
        DataMemberInfosFieldCache;
    static std::unordered_map<std::type_index, std::vector<DataMemberInfo>>
        DataMemberInfosEntityIdCache;
    static std::unordered_map<std::type_index, std::string> EntityNameCache;
};

}  // namespace EntityToPrefs

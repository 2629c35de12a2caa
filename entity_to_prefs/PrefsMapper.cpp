/*
 * Copies the marked members of an entity to and from the preference store, one key per member. The
 * class supplies its member list and name through PrefsCache, the entity supplies its id, and from
 * these GetFieldKey builds the key. A handler chosen by the member's declared type then does the
 * reading or writing. Saving, loading, key queries and deletion share that key, so changing its
 * layout cuts off the values already stored.
 */
#include "entity_to_prefs/PrefsMapper.h"

#include "entity_to_prefs/PrefsCache.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "entity_to_prefs/field_handlers/PrefsFieldFactory.h"

namespace EntityToPrefs {

namespace {

// Returns null when the class has no id member; the callers decide what that means. The pointer
// leads into the PrefsCache map and is valid until PrefsCache::Reset.
const DataMemberInfo* SingleIdMember(const engine::TypeInfo& type) {
    const auto& ids = PrefsCache::DataMemberInfosEntityId(type);
    if (ids.size() > 1) {
        throw std::invalid_argument("Entity " + type.FullName() +
                                    " contains more than one EntityId attribute.");
    }
    return ids.empty() ? nullptr : &ids.front();
}

}  // namespace

const engine::TypeInfo& PrefsMapper::TypeOf(const engine::Object& entity) {
    auto* info = entity.GetType();
    if (!info)
        throw std::invalid_argument("Entity type is not registered: " + entity.GetTypeName());
    return *info;
}

std::string PrefsMapper::GetEntityName(const engine::TypeInfo& type) {
    return PrefsCache::EntityName(type);
}

// A class without an id member gets the constant kSingleId, so all its instances share one set of
// keys.
std::string PrefsMapper::GetEntityId(engine::Object& entity) {
    const auto& type = TypeOf(entity);
    const DataMemberInfo* id = SingleIdMember(type);
    if (!id) return kSingleId;
    std::any value = id->GetValue(entity);
    // The type must be exactly std::string; a number is rejected here, not converted.
    if (value.type() != typeid(std::string)) {
        throw std::invalid_argument("Entity " + type.FullName() +
                                    " has an EntityId member that is not text.");
    }
    return std::any_cast<std::string>(value);
}

// Unlike GetEntityId, a missing id member is an error here, as there is nowhere to store the
// value.
void PrefsMapper::SetEntityId(engine::Object& entity, const std::string& entityId) {
    const auto& type = TypeOf(entity);
    const DataMemberInfo* id = SingleIdMember(type);
    if (!id)
        throw std::invalid_argument("Entity " + type.FullName() +
                                    " doesn't contain EntityId attribute.");
    id->SetValue(entity, std::any(entityId));
}

// For entity name Player, id 7 and member Level, the key is kKeyPrefix followed by Player.7.Level.
std::string PrefsMapper::GetFieldKey(const std::string& entityId,
                                     const engine::TypeInfo& entityType,
                                     const std::string& memberName) {
    return std::string(kKeyPrefix) + GetEntityName(entityType) + "." + entityId + "." + memberName;
}

std::string PrefsMapper::GetFieldKey(engine::Object& entity, const std::string& memberName) {
    return GetFieldKey(GetEntityId(entity), TypeOf(entity), memberName);
}

void PrefsMapper::Save(engine::Object& entity) {
    // The id is read once, so all keys of this save carry the same id.
    const std::string id = GetEntityId(entity);
    const auto& type = TypeOf(entity);
    for (const auto& member : PrefsCache::DataMemberInfosField(type)) {
        auto& handler = PrefsFieldFactory::Get(member.GetMemberInfoType());
        handler.SetValue(GetFieldKey(id, type, member.GetName()), member, entity);
    }
    // Runs once after all members are written. If a handler throws, this line is not reached.
    PrefsProvider::Save();
}

void PrefsMapper::Load(engine::Object& entity) {
    Load(entity, GetEntityId(entity));
}

// The id given here selects the keys in place of the entity's own, and the entity's id member is
// not changed to match it.
void PrefsMapper::Load(engine::Object& entity, const std::string& entityId) {
    const auto& type = TypeOf(entity);
    SingleIdMember(type);  // id errors come before any key is touched
    for (const auto& member : PrefsCache::DataMemberInfosField(type)) {
        const std::string key = GetFieldKey(entityId, type, member.GetName());
        // A member without a stored key keeps its current value, so defaults set before loading
        // remain.
        if (!PrefsProvider::HasKey(key)) continue;
        auto& handler = PrefsFieldFactory::Get(member.GetMemberInfoType());
        // An empty result from the handler also leaves the member as it was.
        if (auto value = handler.GetValue(key)) member.SetValue(entity, *value);
    }
}

// Loads in list order. An exception stops the rest, while the entities before it stay loaded.
void PrefsMapper::Load(std::initializer_list<std::reference_wrapper<engine::Object>> entities) {
    for (auto& entity : entities) Load(entity.get());
}

// Keys come from the class description alone; whether they exist in the store is not checked.
std::vector<std::string> PrefsMapper::GetEntityKeys(const engine::TypeInfo& entityType,
                                                    const std::string& entityId) {
    std::vector<std::string> keys;
    for (const auto& member : PrefsCache::DataMemberInfosField(entityType)) {
        keys.push_back(GetFieldKey(entityId, entityType, member.GetName()));
    }
    return keys;
}

std::vector<std::string> PrefsMapper::GetEntityKeys(engine::Object& entity) {
    return GetEntityKeys(TypeOf(entity), GetEntityId(entity));
}

// The store is saved once for the whole batch, even when the list is empty.
void PrefsMapper::DeleteKeys(const std::vector<std::string>& keys) {
    for (const auto& key : keys) PrefsProvider::DeleteKey(key);
    PrefsProvider::Save();
}

// Stops at the first key found; an empty list gives false.
bool PrefsMapper::AnyKeyExists(const std::vector<std::string>& keys) {
    for (const auto& key : keys) {
        if (PrefsProvider::HasKey(key)) return true;
    }
    return false;
}

// Removes the stored values; the members of the entity itself keep theirs.
void PrefsMapper::Delete(engine::Object& entity) {
    DeleteKeys(GetEntityKeys(entity));
}

// The member name goes into the key as given and is not compared with the class's saved members,
// so a misspelt name just gives a different key.
bool PrefsMapper::HasKey(engine::Object& entity, const std::string& memberName) {
    return PrefsProvider::HasKey(GetFieldKey(entity, memberName));
}

void PrefsMapper::Delete(engine::Object& entity, const std::string& memberName) {
    PrefsProvider::DeleteKey(GetFieldKey(entity, memberName));
    PrefsProvider::Save();
}

}  // namespace EntityToPrefs

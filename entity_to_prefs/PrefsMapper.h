#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/TypeRegistry.h"

namespace EntityToPrefs {

// Keeps the members of an entity that carry PrefsFieldAttribute in the preference store, each
// under "__entity." + entity name + "." + entity id + "." + member name. The entity name is the
// short name of the registered run-time class (or its PrefsEntityNameAttribute); the id is the
// text of the one member marked PrefsEntityIdAttribute, or "__single" when there is none.
// Entities must be registered in the type registry with their members.
//
// Saving writes every marked member and flushes; loading reads only the members whose key
// exists, so the values an entity was created with stay until something was saved. A stored
// value that cannot be decoded is logged and leaves its member as it was (the other members
// still load). A member type no encoder serves throws NotSupportedFieldType; id errors throw
// std::invalid_argument before any key is touched. Main thread only.
class PrefsMapper {
  public:
    static constexpr const char* kKeyPrefix = "__entity.";
    static constexpr const char* kSingleId = "__single";

    static void Save(engine::Object& entity);
    static void Load(engine::Object& entity);
    static void Load(engine::Object& entity, const std::string& entityId);
    static void Load(std::initializer_list<std::reference_wrapper<engine::Object>> entities);
    template <class T>
    static std::shared_ptr<T> Load() {
        auto entity = std::make_shared<T>();
        Load(static_cast<engine::Object&>(*entity));
        return entity;
    }
    // Creates a T, loads it under the id and writes the id into its id member.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& entityId) {
        auto entity = std::make_shared<T>();
        Load(static_cast<engine::Object&>(*entity), entityId);
        SetEntityId(*entity, entityId);
        return entity;
    }

    static void SetEntityId(engine::Object& entity, const std::string& entityId);
    static std::string GetEntityId(engine::Object& entity);
    static std::string GetEntityName(const engine::TypeInfo& type);

    static std::vector<std::string> GetEntityKeys(engine::Object& entity);
    static std::vector<std::string> GetEntityKeys(const engine::TypeInfo& entityType,
                                                  const std::string& entityId);

    static void Delete(engine::Object& entity);
    template <class T>
    static void Delete(const std::string& entityId) {
        DeleteKeys(GetEntityKeys(TypeOf<T>(), entityId));
    }
    template <class T>
    static void DeleteSingle() {
        Delete<T>(kSingleId);
    }
    template <class T>
    static bool Exists(const std::string& entityId) {
        return AnyKeyExists(GetEntityKeys(TypeOf<T>(), entityId));
    }
    template <class T>
    static bool ExistsSingle() {
        return Exists<T>(kSingleId);
    }

    // One member's key under the entity's own id.
    static std::string GetFieldKey(engine::Object& entity, const std::string& memberName);
    static std::string GetFieldKey(const std::string& entityId, const engine::TypeInfo& entityType,
                                   const std::string& memberName);
    static bool HasKey(engine::Object& entity, const std::string& memberName);
    // Deletes one member's key, then flushes.
    static void Delete(engine::Object& entity, const std::string& memberName);

    // The registered run-time type of an entity; std::invalid_argument when it is not registered.
    static const engine::TypeInfo& TypeOf(const engine::Object& entity);
    template <class T>
    static const engine::TypeInfo& TypeOf() {
        auto* info = engine::TypeRegistry::Global().Find<T>();
        if (!info)
            throw std::invalid_argument("Entity type is not registered: " +
                                        engine::DemangledName(typeid(T).name()));
        return *info;
    }

  private:
    static void DeleteKeys(const std::vector<std::string>& keys);
    static bool AnyKeyExists(const std::vector<std::string>& keys);
};

}  // namespace EntityToPrefs

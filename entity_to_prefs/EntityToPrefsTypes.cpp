/*
 * Describes the preference state asset and two enumerations to the type registry, so that they can
 * be found by name.
 */
#include "entity_to_prefs/EntityToPrefsTypes.h"

#include "engine/EnumTable.h"
#include "engine/TypeRegistry.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "entity_to_prefs/PrefsState.h"

namespace EntityToPrefs {

void RegisterEntityToPrefsTypes(engine::TypeRegistry& registry) {
    const std::string ns = "EntityToPrefs.";
    // This enumeration and the next have the same four names but are distinct C++ types, so each
    // needs its own table, and a kind added to one is not added to the other.
    engine::RegisterEnum<PrefsState::ValueType>(registry, ns + "PrefsState+ValueType",
                                                {{"String", PrefsState::ValueType::String},
                                                 {"Int", PrefsState::ValueType::Int},
                                                 {"Float", PrefsState::ValueType::Float},
                                                 {"Bool", PrefsState::ValueType::Bool}});
    engine::RegisterEnum<PrefsProvider::KeyType>(registry, ns + "PrefsProvider+KeyType",
                                                 {{"Int", PrefsProvider::KeyType::Int},
                                                  {"String", PrefsProvider::KeyType::String},
                                                  {"Float", PrefsProvider::KeyType::Float},
                                                  {"Bool", PrefsProvider::KeyType::Bool}});
    // The field names equal the C++ member names, with no prefix. A further member of PrefsState
    // needs its own Field line to be known to the registry.
    registry.Class<PrefsState>(ns + "PrefsState")
        .Base<engine::DataAsset>()
        .Field("PPKeys", &PrefsState::PPKeys)
        .Field("ValueTypes", &PrefsState::ValueTypes)
        .Field("StringValues", &PrefsState::StringValues);
}

}  // namespace EntityToPrefs

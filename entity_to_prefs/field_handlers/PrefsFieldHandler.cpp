/*
 * Logs the shared warning for undecodable stored text; it changes nothing itself, so the calling
 * handler must return nothing for the member to keep its value.
 */
#include "entity_to_prefs/field_handlers/PrefsFieldHandler.h"

#include "engine/Log.h"

namespace EntityToPrefs {

void PrefsFieldHandler::LogUndecodable(const std::string& fieldKey, const std::string& storedText,
                                       const std::string& what) {
    engine::Log::Warning("Stored value of " + fieldKey + " is not " + what + ": \"" + storedText +
                         "\"; the member keeps its value and the stored text is left as it is");
}

}  // namespace EntityToPrefs

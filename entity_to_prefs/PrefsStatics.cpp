/*
 * Puts the process-wide state back by calling each part's own reset in turn; the facade lets go of
 * its provider before the default store is reset, and makes a new one on next use.
 */
#include "entity_to_prefs/PrefsStatics.h"

#include "engine/DataFolder.h"
#include "engine/EnumTable.h"
#include "engine/PreferenceStore.h"
#include "engine/WallClock.h"
#include "entity_to_prefs/PrefsCache.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "entity_to_prefs/field_handlers/PrefsFieldFactory.h"

namespace EntityToPrefs {

void PrefsStatics::Reset() {
    PrefsProvider::Reset();
    PrefsCache::Reset();
    PrefsFieldFactory::Reset();
    engine::PreferenceStore::ResetDefault();
    engine::DataFolder::Reset();
    engine::WallClock::Set(nullptr);
    engine::EnumTable::Global().Reset();
}

}  // namespace EntityToPrefs

/*
 * Forwards preference calls to an engine store that it holds by shared pointer. Keys, values and
 * defaults pass through unchanged, except that bools are kept as ints. Changes are written to the
 * device when Save is called on the store.
 */
#include "entity_to_prefs/providers/PrefsStoreProvider.h"

namespace EntityToPrefs {

PrefsStoreProvider::PrefsStoreProvider() : m_store(engine::PreferenceStore::Default()) {}

PrefsStoreProvider::PrefsStoreProvider(std::shared_ptr<engine::PreferenceStore> store)
    : m_store(std::move(store)) {
    // A null store is replaced by the default one, so the other methods can use the pointer
    // without a check.
    if (!m_store) m_store = engine::PreferenceStore::Default();
}

void PrefsStoreProvider::SetString(const std::string& key, const std::string& value) {
    m_store->SetString(key, value);
}
std::string PrefsStoreProvider::GetString(const std::string& key, const std::string& defaultValue) {
    return m_store->GetString(key, defaultValue);
}
void PrefsStoreProvider::SetInt(const std::string& key, int32_t value) {
    m_store->SetInt(key, value);
}
int32_t PrefsStoreProvider::GetInt(const std::string& key, int32_t defaultValue) {
    return m_store->GetInt(key, defaultValue);
}
void PrefsStoreProvider::SetFloat(const std::string& key, float value) {
    m_store->SetFloat(key, value);
}
float PrefsStoreProvider::GetFloat(const std::string& key, float defaultValue) {
    return m_store->GetFloat(key, defaultValue);
}
void PrefsStoreProvider::SetBool(const std::string& key, bool value) {
    // Bools share the int entries, so GetInt on the same key returns 1 or 0.
    m_store->SetInt(key, value ? 1 : 0);
}
bool PrefsStoreProvider::GetBool(const std::string& key, bool defaultValue) {
    // Only 1 counts as true; a stored 2 reads as false. The default takes the same route through 1
    // or 0.
    return m_store->GetInt(key, defaultValue ? 1 : 0) == 1;
}
bool PrefsStoreProvider::HasKey(const std::string& key) {
    return m_store->HasKey(key);
}
void PrefsStoreProvider::DeleteKey(const std::string& key) {
    m_store->DeleteKey(key);
}
void PrefsStoreProvider::DeleteAll() {
    m_store->DeleteAll();
}
void PrefsStoreProvider::Save() {
    m_store->Save();
}
std::optional<PrefsKeyValues> PrefsStoreProvider::GetAllKeysAndValues() {
    // Nothing here means that listing is not supported, which callers must tell apart from an
    // empty map.
    return std::nullopt;
}
engine::Result<void> PrefsStoreProvider::WriteInTransaction(const std::function<void()>& writes) {
    // The store runs the writes and its result is passed on, in place of the base class version
    // that just runs them and reports success.
    return m_store->WriteInTransaction(writes);
}

}  // namespace EntityToPrefs

#pragma once
#include <memory>

#include "engine/PreferenceStore.h"
#include "entity_to_prefs/providers/IPrefsProvider.h"

namespace EntityToPrefs {

// The provider the game uses: the platform's preference store. On/off values are kept as the
// int 1 (on) or 0 (off); a get answers on exactly when the stored int is 1.
class PrefsStoreProvider : public IPrefsProvider {
  public:
    // Over the process's store in the data folder.
    PrefsStoreProvider();
    explicit PrefsStoreProvider(std::shared_ptr<engine::PreferenceStore> store);

    void SetString(const std::string& key, const std::string& value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    void SetInt(const std::string& key, int32_t value) override;
    int32_t GetInt(const std::string& key, int32_t defaultValue) override;
    void SetFloat(const std::string& key, float value) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    void SetBool(const std::string& key, bool value) override;
    bool GetBool(const std::string& key, bool defaultValue) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void Save() override;
    // The platform's store does not list its keys: always nothing.
    std::optional<PrefsKeyValues> GetAllKeysAndValues() override;
    // One transaction of the platform's store.
    engine::Result<void> WriteInTransaction(const std::function<void()>& writes) override;

    const std::shared_ptr<engine::PreferenceStore>& Store() const { return m_store; }

  private:
    std::shared_ptr<engine::PreferenceStore> m_store;
};

}  // namespace EntityToPrefs

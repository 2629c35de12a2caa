#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/Result.h"

namespace EntityToPrefs {

// Every key with its value, for providers that can list their content.
using PrefsKeyValues = std::map<std::string, std::any>;

// A replaceable store behind the preference facade. Keys are exact, case-sensitive texts.
class IPrefsProvider {
  public:
    virtual ~IPrefsProvider() = default;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual int32_t GetInt(const std::string& key, int32_t defaultValue) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) = 0;
    virtual void SetBool(const std::string& key, bool value) = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Writes pending changes to the device.
    virtual void Save() = 0;
    // Every key and value, or nothing when the provider cannot list them.
    virtual std::optional<PrefsKeyValues> GetAllKeysAndValues() = 0;

    // Runs `writes` (this provider's setters) so that either all of them last or none does; the
    // reason when none did. A provider whose writes cannot fail (memory) just runs them.
    virtual engine::Result<void> WriteInTransaction(const std::function<void()>& writes) {
        writes();
        return {};
    }
};

}  // namespace EntityToPrefs

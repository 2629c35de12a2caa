#pragma once
#include <map>
#include <string>
#include <variant>

#include "entity_to_prefs/providers/IPrefsProvider.h"

namespace testing_support {

// A preference provider that keeps its entries in memory, with the platform store's rules:
// one value of one kind per key, on/off kept as the int 1 or 0, a typed read of another kind
// gives the default. It can list its entries. Counts flushes for tests.
class MemoryPrefsProvider : public EntityToPrefs::IPrefsProvider {
  public:
    using Value = std::variant<std::string, int32_t, float>;

    void SetString(const std::string& key, const std::string& value) override {
        entries[key] = value;
    }
    std::string GetString(const std::string& key, const std::string& defaultValue) override {
        return Read<std::string>(key, defaultValue);
    }
    void SetInt(const std::string& key, int32_t value) override { entries[key] = value; }
    int32_t GetInt(const std::string& key, int32_t defaultValue) override {
        return Read<int32_t>(key, defaultValue);
    }
    void SetFloat(const std::string& key, float value) override { entries[key] = value; }
    float GetFloat(const std::string& key, float defaultValue) override {
        return Read<float>(key, defaultValue);
    }
    void SetBool(const std::string& key, bool value) override {
        entries[key] = int32_t{value ? 1 : 0};
    }
    bool GetBool(const std::string& key, bool defaultValue) override {
        return Read<int32_t>(key, defaultValue ? 1 : 0) == 1;
    }
    bool HasKey(const std::string& key) override { return entries.count(key) > 0; }
    void DeleteKey(const std::string& key) override { entries.erase(key); }
    void DeleteAll() override { entries.clear(); }
    void Save() override { ++saves; }
    std::optional<EntityToPrefs::PrefsKeyValues> GetAllKeysAndValues() override {
        EntityToPrefs::PrefsKeyValues all;
        for (auto& [key, value] : entries) std::visit([&, k = key](auto& v) { all[k] = v; }, value);
        return all;
    }

    // What a key holds as text, or "<none>" / "<int N>" / "<float F>".
    std::string Describe(const std::string& key) const {
        auto it = entries.find(key);
        if (it == entries.end()) return "<none>";
        if (auto* s = std::get_if<std::string>(&it->second)) return *s;
        if (auto* i = std::get_if<int32_t>(&it->second)) return "<int " + std::to_string(*i) + ">";
        return "<float " + std::to_string(std::get<float>(it->second)) + ">";
    }

    std::map<std::string, Value> entries;
    int saves = 0;

  private:
    template <class T>
    T Read(const std::string& key, T defaultValue) const {
        auto it = entries.find(key);
        if (it == entries.end()) return defaultValue;
        if (auto* v = std::get_if<T>(&it->second)) return *v;
        return defaultValue;
    }
};

}  // namespace testing_support

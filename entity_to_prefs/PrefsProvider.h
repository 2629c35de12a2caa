#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "entity_to_prefs/providers/IPrefsProvider.h"

namespace EntityToPrefs {

// The one entry point for the game's lasting values. Every typed get and set records its key
// (in one list per value type) and forwards to the active provider. The cloud save takes a
// snapshot of exactly the recorded keys and later writes a downloaded snapshot over the store.
//
// All state is static and lasts for the process (a scene reload keeps it). Main thread only.
class PrefsProvider {
  public:
    enum class KeyType { Int = 0, String = 1, Float = 2, Bool = 3 };

    // A snapshot of recorded keys and their values. TimeStamp and VersionCode stay 0 in the
    // snapshots the game makes.
    struct SnapShotData {
        int32_t TimeStamp = 0;
        int32_t VersionCode = 0;
        std::map<std::string, int32_t> intData;
        std::map<std::string, std::string> stringData;
        std::map<std::string, float> floatData;
        std::map<std::string, bool> boolData;

        SnapShotData() = default;
        SnapShotData(std::map<std::string, int32_t> ints,
                     std::map<std::string, std::string> strings,
                     std::map<std::string, float> floats, std::map<std::string, bool> bools)
            : intData(std::move(ints)),
              stringData(std::move(strings)),
              floatData(std::move(floats)),
              boolData(std::move(bools)) {}
        bool operator==(const SnapShotData&) const = default;
    };

    struct ReturnResult {
        int32_t ReturnCode = 0;
        std::string ReturnMsg = "Success";
    };

    // Text to compressed bytes and back. Decompress throws on bytes it cannot read.
    struct SnapShotCodec {
        std::function<std::vector<uint8_t>(std::string_view)> compress;
        std::function<std::string(std::span<const uint8_t>)> decompress;
    };

    // The active provider; a store provider over the platform's store is made on first use.
    static std::shared_ptr<IPrefsProvider> Provider();
    // Makes the value the active provider, without a check (nothing means: make the store
    // provider again on next use).
    static void Provider(std::shared_ptr<IPrefsProvider> provider);
    // Replaces the active provider; a missing provider is refused with std::invalid_argument
    // and the active one stays.
    static void SetProvider(std::shared_ptr<IPrefsProvider> provider);

    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int32_t value);
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetBool(const std::string& key, bool value);
    static bool GetBool(const std::string& key, bool defaultValue = false);
    // These record nothing.
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();
    static std::optional<PrefsKeyValues> GetAllKeysAndValues();

    // A snapshot of every recorded key, read with the fixed defaults (0, 0.0, empty, off).
    static SnapShotData GetSnapShot();
    // Writes every value of the snapshot over the store (ints, floats, texts, then on/off
    // values) and raises OnApplySnapShot. Nothing is deleted; the store is not flushed.
    static void ApplySnapShot(const SnapShotData& snapshot);
    // The same writes as one transaction of the provider: every value of the snapshot lands, or
    // (a write or the commit failed) none does and the reason is returned. OnApplySnapShot is
    // raised only once the values have landed.
    static engine::Result<void> ApplySnapShotInTransaction(const SnapShotData& snapshot);
    // The snapshot as compressed UTF-8 JSON.
    static std::vector<uint8_t> GetCompressSnapShot(const SnapShotData& snapshot);
    // Reads compressed JSON back; throws (and writes nothing) on bytes that are not a
    // compressed snapshot.
    static SnapShotData DecompressSnapShot(std::span<const uint8_t> compressedSnapshot);

    // The JSON text of a snapshot and back (the form inside the compressed bytes). FromJson
    // throws std::invalid_argument on text that is not a snapshot; members missing from the
    // text leave their maps empty.
    static std::string ToJson(const SnapShotData& snapshot);
    static SnapShotData FromJson(std::string_view json);

    // The compressor of the snapshot bytes (gzip by default).
    static void SetSnapShotCodec(SnapShotCodec codec);
    static SnapShotCodec DefaultSnapShotCodec();
    // Largest uncompressed snapshot the default codec reads, in bytes (64 MiB unless set):
    // downloaded bytes that inflate past it are refused before the memory is taken.
    static void SetSnapShotSizeCap(size_t bytes);
    static size_t SnapShotSizeCap();

    // Records a key in the list of its type (a no-op when it is there already).
    static void UpdateKeyList(const std::string& key, KeyType type);
    // The recorded keys of one type, in first-use order.
    static const std::vector<std::string>& Keys(KeyType type);
    // Set whenever a key is recorded; nothing reads it.
    static bool hasKeyChange;

    // Raised when a snapshot has been applied.
    static engine::Event<> OnApplySnapShot;

    // Forgets the provider, the recorded keys, the listeners, the codec and the size cap (tests).
    static void Reset();
};

}  // namespace EntityToPrefs

/*
 * Records each key that a typed get or set touches and forwards the call to one replaceable
 * provider, so a snapshot can be gathered without asking the store what it holds. Going out, the
 * recorded keys are read into typed maps, turned into JSON and compressed. Coming back, the bytes
 * are unpacked, checked and returned as maps, and a separate apply call writes them through the
 * same typed setters. The provider, key lists, codec and size cap share one static state object;
 * the provider and the codec are made when first needed.
 */
#include "entity_to_prefs/PrefsProvider.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <unordered_set>

#include "engine/Log.h"
#include "entity_to_prefs/providers/PrefsStoreProvider.h"
#include "utility/utilitys/GzipCompressor.h"

namespace EntityToPrefs {

namespace {

// The vector keeps first-use order and the set answers whether a key is already there. Both must
// change together, or a key could be listed twice or not at all.
struct KeyList {
    std::vector<std::string> ordered;
    std::unordered_set<std::string> present;
};

struct State {
    std::shared_ptr<IPrefsProvider> provider;
    KeyList intKeys, stringKeys, floatKeys, boolKeys;
    std::optional<PrefsProvider::SnapShotCodec> codec;
    size_t snapShotSizeCap = QuillbeamGames::GzipCompressor::kDefaultMaxOutputBytes;
};

State& S() {
    static State state;
    return state;
}

// Gives null for a value outside the enumeration, such as a cast 7; UpdateKeyList then records
// nothing and Keys returns an empty list.
KeyList* ListOf(PrefsProvider::KeyType type) {
    switch (type) {
        case PrefsProvider::KeyType::Int:
            return &S().intKeys;
        case PrefsProvider::KeyType::String:
            return &S().stringKeys;
        case PrefsProvider::KeyType::Float:
            return &S().floatKeys;
        case PrefsProvider::KeyType::Bool:
            return &S().boolKeys;
    }
    return nullptr;
}

// The float as the double nearest its shortest decimal form, so that the JSON shows "0.1"
// for 0.1f and still reads back to the same float.
double FloatForJson(float value) {
    char buffer[32];
    // to_chars adds no terminator, so one byte of the buffer is held back for the one strtod
    // needs. For 0.1f the text is "0.1", where plain widening would give 0.10000000149011612.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
    if (ec != std::errc()) return static_cast<double>(value);
    *end = '\0';
    return std::strtod(buffer, nullptr);
}

[[noreturn]] void NotASnapshot(const std::string& why) {
    throw std::invalid_argument("Not a preference snapshot: " + why);
}

// Null means the member is absent and the caller keeps its default; a member of the wrong type
// throws instead. The whole-number test goes by JSON type, so 5.0 is refused. The pointer leads
// into root and must not outlive it.
const nlohmann::json* Member(const nlohmann::json& root, const char* name, bool object) {
    auto it = root.find(name);
    if (it == root.end()) return nullptr;
    if (object ? !it->is_object() : !it->is_number_integer()) {
        NotASnapshot(std::string("member ") + name +
                     (object ? " is not an object" : " is not a whole number"));
    }
    return &*it;
}

int32_t ReadInt32(const nlohmann::json& value, const std::string& where) {
    if (!value.is_number_integer()) NotASnapshot(where + " is not a whole number");
    // The parser holds non-negative whole numbers as unsigned, and they are checked before any
    // conversion to int64_t: 18446744073709551615 would turn into -1 there and pass the range test
    // below.
    if (value.is_number_unsigned()) {
        auto u = value.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            NotASnapshot(where + " is out of range");
        return static_cast<int32_t>(u);
    }
    auto v = value.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
        NotASnapshot(where + " is out of range");
    }
    return static_cast<int32_t>(v);
}

}  // namespace

bool PrefsProvider::hasKeyChange = false;
engine::Event<> PrefsProvider::OnApplySnapShot;

std::shared_ptr<IPrefsProvider> PrefsProvider::Provider() {
    if (!S().provider) S().provider = std::make_shared<PrefsStoreProvider>();
    return S().provider;
}

void PrefsProvider::Provider(std::shared_ptr<IPrefsProvider> provider) {
    S().provider = std::move(provider);
}

// Only the provider changes: the recorded keys stay, so the next snapshot reads the same keys from
// the new provider.
void PrefsProvider::SetProvider(std::shared_ptr<IPrefsProvider> provider) {
    if (!provider) throw std::invalid_argument("provider");
    S().provider = std::move(provider);
}

void PrefsProvider::UpdateKeyList(const std::string& key, KeyType type) {
    KeyList* list = ListOf(type);
    if (!list) return;
    // insert reports false for a duplicate, which then keeps its first position and leaves
    // hasKeyChange alone. Each type has its own list, so one key can stand in two of them:
    // BoolFieldHandler reads an int-form entry with GetString and then with GetBool.
    if (!list->present.insert(key).second) return;
    list->ordered.push_back(key);
    hasKeyChange = true;
}

// Hands out the live list, not a copy; a get or set of a new key of this type may grow it and
// invalidate iterators over it.
const std::vector<std::string>& PrefsProvider::Keys(KeyType type) {
    static const std::vector<std::string> kNone;
    KeyList* list = ListOf(type);
    return list ? list->ordered : kNone;
}

void PrefsProvider::SetString(const std::string& key, const std::string& value) {
    UpdateKeyList(key, KeyType::String);
    Provider()->SetString(key, value);
}
// A read records the key even when the default comes back, so the next snapshot covers values that
// were asked for but not yet written.
std::string PrefsProvider::GetString(const std::string& key, const std::string& defaultValue) {
    UpdateKeyList(key, KeyType::String);
    return Provider()->GetString(key, defaultValue);
}
void PrefsProvider::SetInt(const std::string& key, int32_t value) {
    UpdateKeyList(key, KeyType::Int);
    Provider()->SetInt(key, value);
}
int32_t PrefsProvider::GetInt(const std::string& key, int32_t defaultValue) {
    UpdateKeyList(key, KeyType::Int);
    return Provider()->GetInt(key, defaultValue);
}
void PrefsProvider::SetFloat(const std::string& key, float value) {
    UpdateKeyList(key, KeyType::Float);
    Provider()->SetFloat(key, value);
}
float PrefsProvider::GetFloat(const std::string& key, float defaultValue) {
    UpdateKeyList(key, KeyType::Float);
    return Provider()->GetFloat(key, defaultValue);
}
void PrefsProvider::SetBool(const std::string& key, bool value) {
    UpdateKeyList(key, KeyType::Bool);
    Provider()->SetBool(key, value);
}
bool PrefsProvider::GetBool(const std::string& key, bool defaultValue) {
    UpdateKeyList(key, KeyType::Bool);
    return Provider()->GetBool(key, defaultValue);
}
bool PrefsProvider::HasKey(const std::string& key) {
    return Provider()->HasKey(key);
}
// The key stays in its list. If "coins" was recorded as an int, a later snapshot still asks for
// it, with 0 as the default.
void PrefsProvider::DeleteKey(const std::string& key) {
    Provider()->DeleteKey(key);
}
void PrefsProvider::DeleteAll() {
    Provider()->DeleteAll();
}
void PrefsProvider::Save() {
    Provider()->Save();
}
std::optional<PrefsKeyValues> PrefsProvider::GetAllKeysAndValues() {
    return Provider()->GetAllKeysAndValues();
}

PrefsProvider::SnapShotData PrefsProvider::GetSnapShot() {
    std::map<std::string, int32_t> ints;
    std::map<std::string, std::string> strings;
    std::map<std::string, float> floats;
    std::map<std::string, bool> bools;
    // Copies: the reads below go through the facade (they record nothing new, but must not
    // walk a list that could grow under them).
    for (const auto& key : std::vector<std::string>(S().boolKeys.ordered))
        bools[key] = GetBool(key, false);
    for (const auto& key : std::vector<std::string>(S().floatKeys.ordered))
        floats[key] = GetFloat(key, 0.0f);
    for (const auto& key : std::vector<std::string>(S().intKeys.ordered))
        ints[key] = GetInt(key, 0);
    for (const auto& key : std::vector<std::string>(S().stringKeys.ordered))
        strings[key] = GetString(key, "");
    return SnapShotData(std::move(ints), std::move(strings), std::move(floats), std::move(bools));
}

namespace {
// On/off values last, so that a key in both the text and the on/off map ends as 1 or 0.
void WriteSnapShot(const PrefsProvider::SnapShotData& snapshot) {
    for (const auto& [key, value] : snapshot.intData) PrefsProvider::SetInt(key, value);
    for (const auto& [key, value] : snapshot.floatData) PrefsProvider::SetFloat(key, value);
    for (const auto& [key, value] : snapshot.stringData) PrefsProvider::SetString(key, value);
    for (const auto& [key, value] : snapshot.boolData) PrefsProvider::SetBool(key, value);
}
}  // namespace

// The setters record each key on the way, so values brought in by a snapshot are part of the next
// GetSnapShot. Listeners run after the last write and can read the complete new state.
void PrefsProvider::ApplySnapShot(const SnapShotData& snapshot) {
    WriteSnapShot(snapshot);
    if (OnApplySnapShot.HasListeners()) OnApplySnapShot.Invoke();
}

engine::Result<void> PrefsProvider::ApplySnapShotInTransaction(const SnapShotData& snapshot) {
    // The key lists belong to the facade, not to the provider, so keys recorded while the writes
    // ran stay recorded even when the transaction fails.
    auto written = Provider()->WriteInTransaction([&] { WriteSnapShot(snapshot); });
    if (!written) return written;
    if (OnApplySnapShot.HasListeners()) OnApplySnapShot.Invoke();
    return {};
}

std::string PrefsProvider::ToJson(const SnapShotData& snapshot) {
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    root["TimeStamp"] = snapshot.TimeStamp;
    root["VersionCode"] = snapshot.VersionCode;
    // ordered_json keeps its members in a vector, so adding one may move the earlier ones. Each
    // map is therefore filled through its reference before root gets its next member; using ints
    // after stringData is added could follow a dangling reference.
    auto& ints = root["intData"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : snapshot.intData) ints[key] = value;
    auto& strings = root["stringData"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : snapshot.stringData) strings[key] = value;
    auto& floats = root["floatData"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : snapshot.floatData) {
        if (std::isfinite(value)) {
            floats[key] = FloatForJson(value);
        } else {
            // JSON has no form for these; 0 keeps the snapshot readable.
            engine::Log::Warning("Snapshot float " + key + " is not a finite number; saved as 0");
            floats[key] = 0.0;
        }
    }
    auto& bools = root["boolData"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : snapshot.boolData) bools[key] = value;
    // Texts that are not valid UTF-8 are written with replacement characters rather than
    // failing the whole snapshot.
    return root.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Fills a local result and returns it only when each entry has passed its check, so bad text gives
// an exception and no partial snapshot. Members with other names are ignored.
PrefsProvider::SnapShotData PrefsProvider::FromJson(std::string_view json) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(json.begin(), json.end());
    } catch (const nlohmann::json::exception& e) {
        NotASnapshot(e.what());
    }
    if (!root.is_object()) NotASnapshot("not a JSON object");
    SnapShotData data;
    if (auto* v = Member(root, "TimeStamp", false)) data.TimeStamp = ReadInt32(*v, "TimeStamp");
    if (auto* v = Member(root, "VersionCode", false))
        data.VersionCode = ReadInt32(*v, "VersionCode");
    if (auto* m = Member(root, "intData", true)) {
        for (auto it = m->begin(); it != m->end(); ++it)
            data.intData[it.key()] = ReadInt32(*it, "intData." + it.key());
    }
    if (auto* m = Member(root, "stringData", true)) {
        for (auto it = m->begin(); it != m->end(); ++it) {
            if (!it->is_string()) NotASnapshot("stringData." + it.key() + " is not a text");
            data.stringData[it.key()] = it->get<std::string>();
        }
    }
    if (auto* m = Member(root, "floatData", true)) {
        for (auto it = m->begin(); it != m->end(); ++it) {
            if (!it->is_number()) NotASnapshot("floatData." + it.key() + " is not a number");
            data.floatData[it.key()] = static_cast<float>(it->get<double>());
        }
    }
    if (auto* m = Member(root, "boolData", true)) {
        for (auto it = m->begin(); it != m->end(); ++it) {
            if (!it->is_boolean()) NotASnapshot("boolData." + it.key() + " is not true or false");
            data.boolData[it.key()] = it->get<bool>();
        }
    }
    return data;
}

// The default codec reads the cap at each decompression; a codec set by the caller is bound by it
// only if it asks SnapShotSizeCap itself.
void PrefsProvider::SetSnapShotSizeCap(size_t bytes) {
    S().snapShotSizeCap = bytes;
}

size_t PrefsProvider::SnapShotSizeCap() {
    return S().snapShotSizeCap;
}

void PrefsProvider::SetSnapShotCodec(SnapShotCodec codec) {
    S().codec = std::move(codec);
}

std::vector<uint8_t> PrefsProvider::GetCompressSnapShot(const SnapShotData& snapshot) {
    if (!S().codec) S().codec = DefaultSnapShotCodec();
    return S().codec->compress(ToJson(snapshot));
}

PrefsProvider::SnapShotData PrefsProvider::DecompressSnapShot(
    std::span<const uint8_t> compressedSnapshot) {
    if (!S().codec) S().codec = DefaultSnapShotCodec();
    return FromJson(S().codec->decompress(compressedSnapshot));
}

// hasKeyChange and the event live outside State, so replacing the state does not clear them.
void PrefsProvider::Reset() {
    S() = State{};
    hasKeyChange = false;
    OnApplySnapShot.Clear();
}

}  // namespace EntityToPrefs

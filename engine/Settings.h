#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/JsonNode.h"
#include "engine/Result.h"

namespace engine {

// The deployment's settings: one JSON object read from a file (ad account and units, the
// attribution key, the outside links, the files the offline services read; the names are in
// SettingsKeys.h). Nothing of this is written in code: without the file every service runs
// offline. Entries are named by dotted keys into nested objects ("ads.appId" is the field
// "appId" of the object "ads").
//
// The file is, in order: the one set with SetFile (the program's --settings), the one named by
// the environment variable RIDER_SETTINGS (when not empty), kFileName in the data folder.
// Load() reads it into Current(); until then Current() is empty. Main thread; a loaded value is
// plain data and may be copied to other threads.
class Settings {
  public:
    static constexpr const char* kEnvironmentVariable = "RIDER_SETTINGS";
    static constexpr const char* kFileName = "settings.json";

    // Where the settings come from, and whether that file was asked for by name (SetFile or
    // the environment) rather than being the data folder's default.
    static std::filesystem::path File();
    static bool FileNamed();
    static void SetFile(std::filesystem::path file);

    // Reads File() into Current(). The data folder's default file may be missing (no settings);
    // a file asked for by name must exist. A file that cannot be read, is not JSON or is not an
    // object fails with a message naming the file, and Current() is left empty.
    static Result<void> Load();
    static const Settings& Current();
    // Installs settings directly (tests, tools).
    static void Install(Settings settings);
    // Forgets the loaded settings and a file set with SetFile.
    static void Reset();

    // Settings from one file or one text; `source` names them in messages.
    static Result<Settings> Read(const std::filesystem::path& file);
    static Result<Settings> FromText(std::string_view text, std::string source);

    Settings() = default;

    bool empty() const { return m_root.fields().empty(); }
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    // What the messages name: the file's path, or "settings" for none.
    const std::string& source() const { return m_source; }

    // Typed reads. A missing entry fails with kind NotFound, a value of another type or out of
    // range with Malformed; the message names the source and the key.
    Result<std::string> String(std::string_view key) const;
    Result<int64_t> Integer(std::string_view key) const;
    Result<double> Number(std::string_view key) const;
    Result<bool> Flag(std::string_view key) const;
    // An object's entries (its fields in order); an entry that is no object fails.
    Result<JsonNode> Object(std::string_view key) const;
    // A file named by an entry: a relative path is taken from the settings file's folder.
    Result<std::filesystem::path> Path(std::string_view key) const;

    // The text of an entry, or nothing when it is missing; a value of another type is logged
    // (source and key) and taken as missing.
    std::optional<std::string> OptionalString(std::string_view key) const;

  private:
    const JsonNode* Find(std::string_view key) const;
    template <class T>
    Result<T> Typed(std::string_view key, const char* wanted) const;
    Error Missing(std::string_view key) const;

    JsonNode m_root = JsonNode::Object();
    std::string m_source = "settings";
    std::filesystem::path m_folder;
};

}  // namespace engine

#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/EngineObject.h"

namespace Game {

// Where the song library's files come from and how they are fetched.
//
// Built-in records (packs, songs, covers, audio shipped with the game) live under the content
// root: the folder set with SetBuiltInRoot, else the environment variable RIDER_CONTENT, else
// the content folder of the build (compile definition RIDER_DEFAULT_CONTENT), else "content"
// under the working directory. Other records live in the player's data folder.
//
// Every relative path taken from a pack or song file goes through the engine's checked path
// resolver: absolute paths, "..", back-slashes, drive letters, schemes and NUL are refused and
// logged, and nothing outside the root is read. Main thread only.
class SongContent {
public:
    static std::filesystem::path BuiltInRoot();
    static void SetBuiltInRoot(std::filesystem::path root);
    // The root of built-in or of the player's records.
    static std::filesystem::path Root(bool isBuiltIn);

    // The checked full path of a relative path, or nothing (the refusal is logged with `what`,
    // e.g. "song file").
    static std::optional<std::filesystem::path> Resolve(std::string_view relative, bool isBuiltIn,
                                                        std::string_view what);
    // Whether a relative path from a file passes the resolver's checks (logged when not).
    static bool CheckRelative(std::string_view relative, std::string_view what);

    // The whole file as text, or nothing (refused, missing or unreadable: logged).
    static std::optional<std::string> FetchText(std::string_view relative, bool isBuiltIn);

    // Makes a texture or an audio clip from a file that exists; none when the file does not
    // decode. Set by the layers that own those types (the defaults make nothing).
    using AssetLoader = std::function<std::shared_ptr<engine::EngineObject>(const std::filesystem::path&)>;
    static AssetLoader TextureLoader;
    static AssetLoader AudioLoader;

    // Fetches and decodes; none on a refused path, a missing file or a failed decode (logged).
    static std::shared_ptr<engine::EngineObject> FetchTexture(std::string_view relative, bool isBuiltIn);
    static std::shared_ptr<engine::EngineObject> FetchAudio(std::string_view relative, bool isBuiltIn);

    // Forgets the root set with SetBuiltInRoot and the loaders. Test fixtures call it.
    static void Reset();

    static constexpr const char* kEnvironmentVariable = "RIDER_CONTENT";
    static constexpr const char* kPackFolder = "PackData";

private:
    static std::shared_ptr<engine::EngineObject> Fetch(const AssetLoader& loader, std::string_view relative,
                                                       bool isBuiltIn, std::string_view what);
    static std::optional<std::filesystem::path> s_root;
};

}  // namespace Game

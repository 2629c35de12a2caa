#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/AudioClip.h"
#include "engine/EngineObject.h"

namespace Game {

// Where the song library's files come from and how they are fetched.
//
// Built-in records (packs, songs, covers, audio shipped with the game) live under the content
// root: the folder set with SetBuiltInRoot, else the program's content root (the environment
// variable RIDER_CONTENT, the build tree's content or the install prefix's, see
// engine::ApplicationPaths). Other records live in the player's data folder.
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

    // Make a texture or an audio clip from a file that exists; none when the file does not
    // decode. The defaults decode covers into engine::Texture2D and stream Ogg Vorbis.
    using AssetLoader =
        std::function<std::shared_ptr<engine::EngineObject>(const std::filesystem::path&)>;
    using AudioClipLoader =
        std::function<std::shared_ptr<engine::AudioClip>(const std::filesystem::path&)>;
    static AssetLoader TextureLoader;
    // The default streams Ogg Vorbis from disk (engine::OggVorbisStream).
    static AudioClipLoader AudioLoader;

    // Fetches and decodes; none on a refused path, a missing file or a failed decode (logged).
    static std::shared_ptr<engine::EngineObject> FetchTexture(std::string_view relative,
                                                              bool isBuiltIn);
    static std::shared_ptr<engine::AudioClip> FetchAudio(std::string_view relative, bool isBuiltIn);

    // Forgets the root set with SetBuiltInRoot and puts the default loaders back. Test
    // fixtures call it.
    static void Reset();

    static constexpr const char* kPackFolder = "PackData";

  private:
    template <class T, class Loader>
    static std::shared_ptr<T> Fetch(const Loader& loader, std::string_view relative, bool isBuiltIn,
                                    std::string_view what);
    static std::optional<std::filesystem::path> s_root;
};

}  // namespace Game

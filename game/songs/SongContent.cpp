/*
 * Turns a relative path and a built-in flag into a file under the matching root, then reads it as
 * text, a texture or audio. Paths are resolved before anything is opened, and a failure is logged
 * where it happens and returned as an empty result, so callers need only test what they get.
 * Textures and audio share Fetch and differ in the loader they pass. The root and both loaders are
 * static, so replacing one affects all later calls until Reset.
 */
#include "game/songs/SongContent.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/ApplicationPaths.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/OggVorbisStream.h"
#include "engine/PathResolver.h"
#include "engine/Texture2D.h"

namespace Game {

namespace {

std::shared_ptr<engine::AudioClip> DefaultAudioLoader(const std::filesystem::path& path) {
    return engine::OggVorbisStream::LoadClip(path.string());
}

// A cover texture from a PNG (or another format the texture decodes); none when it does not.
std::shared_ptr<engine::EngineObject> DefaultTextureLoader(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    // The empty test also covers a file that could not be opened, since its stream yields no
    // bytes.
    if (bytes.empty() || !texture->LoadImage(bytes)) return nullptr;
    // The name is the file name without folder and extension: "covers/moon.png" gives "moon".
    texture->SetName(path.stem().string());
    return texture;
}

}  // namespace

std::optional<std::filesystem::path> SongContent::s_root;
SongContent::AssetLoader SongContent::TextureLoader = DefaultTextureLoader;
SongContent::AudioClipLoader SongContent::AudioLoader = DefaultAudioLoader;

std::filesystem::path SongContent::BuiltInRoot() {
    if (s_root) return *s_root;
    return engine::ApplicationPaths::contentRoot().path;
}

void SongContent::SetBuiltInRoot(std::filesystem::path root) {
    s_root = std::move(root);
}

// SetBuiltInRoot has no effect on the player's records, which resolve under the data folder.
std::filesystem::path SongContent::Root(bool isBuiltIn) {
    return isBuiltIn ? BuiltInRoot() : engine::DataFolder::Root();
}

// The check receives only the text and no root, so true does not mean that the file exists.
bool SongContent::CheckRelative(std::string_view relative, std::string_view what) {
    auto safe = engine::PathResolver::IsSafeRelative(relative);
    if (safe) return true;
    engine::Log::Error("Refused " + std::string(what) + " path \"" + std::string(relative) +
                       "\": " + safe.why());
    return false;
}

std::optional<std::filesystem::path> SongContent::Resolve(std::string_view relative, bool isBuiltIn,
                                                          std::string_view what) {
    auto path = engine::PathResolver(Root(isBuiltIn)).Resolve(relative);
    if (!path) {
        engine::Log::Error("Refused " + std::string(what) + " path \"" + std::string(relative) +
                           "\": " + path.why());
        return std::nullopt;
    }
    return std::move(path).value();
}

std::optional<std::string> SongContent::FetchText(std::string_view relative, bool isBuiltIn) {
    auto path = Resolve(relative, isBuiltIn, "content file");
    if (!path) return std::nullopt;
    // Opening at the end makes tellg return the file size. Binary mode keeps that size equal to
    // the number of characters read, where text mode could translate line ends.
    std::ifstream in(*path, std::ios::binary | std::ios::ate);
    if (!in) {
        engine::Log::Error("Cannot read content file " + path->string());
        return std::nullopt;
    }
    const std::streamoff size = in.tellg();
    // tellg returns -1 on failure; using 0 then avoids asking for a huge string, and the test
    // after the seek reports the error.
    std::string text(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    in.seekg(0);
    // A file that ends early fails the read and is not returned in part. An empty file succeeds
    // and gives an empty text, which differs from no result.
    if (size < 0 || !in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        engine::Log::Error("Cannot read content file " + path->string());
        return std::nullopt;
    }
    return text;
}

// The template can be defined in this source file because it is private and its two uses follow
// below.
template <class T, class Loader>
std::shared_ptr<T> SongContent::Fetch(const Loader& loader, std::string_view relative,
                                      bool isBuiltIn, std::string_view what) {
    auto path = Resolve(relative, isBuiltIn, what);
    if (!path) return nullptr;
    std::error_code ec;
    // With an error code the query returns false instead of throwing, so a folder, a missing file
    // or a path that cannot be queried stops here before the loader runs.
    if (!std::filesystem::is_regular_file(*path, ec)) {
        engine::Log::Error("Missing " + std::string(what) + " " + path->string());
        return nullptr;
    }
    std::shared_ptr<T> made;
    // Loaders can be replaced and may throw; the exception becomes a log entry and a null result,
    // so callers handle it like any other failed load.
    try {
        if (loader) made = loader(*path);
    } catch (...) {
        engine::Log::Error("Cannot load " + std::string(what) + " " + path->string() + ": " +
                           engine::DescribeException(std::current_exception()));
        return nullptr;
    }
    // Reached with null when the loader could not decode the file or when no loader is set.
    if (!made) engine::Log::Error("Cannot load " + std::string(what) + " " + path->string());
    return made;
}

std::shared_ptr<engine::EngineObject> SongContent::FetchTexture(std::string_view relative,
                                                                bool isBuiltIn) {
    return Fetch<engine::EngineObject>(TextureLoader, relative, isBuiltIn, "cover");
}

std::shared_ptr<engine::AudioClip> SongContent::FetchAudio(std::string_view relative,
                                                           bool isBuiltIn) {
    return Fetch<engine::AudioClip>(AudioLoader, relative, isBuiltIn, "song audio");
}

void SongContent::Reset() {
    s_root.reset();
    TextureLoader = DefaultTextureLoader;
    AudioLoader = DefaultAudioLoader;
}

}  // namespace Game

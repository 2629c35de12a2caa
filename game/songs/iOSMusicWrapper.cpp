/*
 * Passes the result of an iOS song pick on to the game through two static members, a completion
 * callback and a cover image. A finished pick reports a path and a cancelled one reports no value,
 * both through the same callback. The text details are only logged, while the artwork is read from
 * disk and kept as a texture.
 */
#include "game/songs/iOSMusicWrapper.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"

namespace Game {

std::function<void(std::optional<std::string>)> iOSMusicWrapper::OnAudioClipLoadComplete;
std::shared_ptr<engine::EngineObject> iOSMusicWrapper::Cover;

void iOSMusicWrapper::ResetStatics() {
    OnAudioClipLoadComplete = nullptr;
    Cover = nullptr;
}

// For "/a/App/Documents", dropping 5 characters leaves "/a/App/Docu", cutting at the last "/"
// leaves "/a/App", and the result is "/a/App/Documents/song.m4a". A path of 5 characters or fewer
// gives "/Documents/song.m4a"; the size test keeps the unsigned subtraction from wrapping.
std::string iOSMusicWrapper::ExportedSongPath(const std::string& persistentDataPath) {
    std::string rest = persistentDataPath.size() > 5
                           ? persistentDataPath.substr(0, persistentDataPath.size() - 5)
                           : std::string();
    const auto slash = rest.rfind('/');
    if (slash != std::string::npos) rest = rest.substr(0, slash);
    return rest + "/Documents/song.m4a";
}

void iOSMusicWrapper::LoadAudioClip() {
    const auto path = ExportedSongPath(engine::DataFolder::Root().string());
    if (OnAudioClipLoadComplete) OnAudioClipLoadComplete(path);
}

void iOSMusicWrapper::UserDidCancel() {
    engine::Log::Info("User has cancelled the song selection.");
    if (OnAudioClipLoadComplete) OnAudioClipLoadComplete(std::nullopt);
}

void iOSMusicWrapper::ExtractTitle(const std::string& title) {
    engine::Log::Info("Title: " + title);
}
void iOSMusicWrapper::ExtractArtist(const std::string& artist) {
    engine::Log::Info("Artist: " + artist);
}
void iOSMusicWrapper::ExtractAlbumTitle(const std::string& albumTitle) {
    engine::Log::Info("Album title: " + albumTitle);
}
void iOSMusicWrapper::ExtractBPM(const std::string& bpm) {
    engine::Log::Info("BPM: " + bpm);
}
void iOSMusicWrapper::ExtractGenre(const std::string& genre) {
    engine::Log::Info("Genre: " + genre);
}
void iOSMusicWrapper::ExtractLyrics(const std::string& lyrics) {
    engine::Log::Info("Lyrics: " + lyrics);
}
void iOSMusicWrapper::ExtractDuration(const std::string& duration) {
    engine::Log::Info("Duration: " + duration);
}

// Cover is replaced only after the image has decoded, so a missing file or unreadable data leaves
// the former value in place.
void iOSMusicWrapper::ExtractArtwork() {
    const auto file = engine::DataFolder::Root() / "songArtwork.png";
    // With an error code the check does not throw; a failed query simply counts as no file.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return;
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator make this a variable; without them it would
    // declare a function.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    if (!texture->LoadImage(bytes)) {
        engine::Log::Error("The song artwork " + file.string() + " is not a PNG image");
        return;
    }
    Cover = texture;
}

}  // namespace Game
